#pragma once
// The files the start program writes in its current folder: the two folder settings and the start
// mode of the analysis chart.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace deriza {

inline constexpr std::string_view kDriverFile = "Driver";    // the price-data folder
inline constexpr std::string_view kXDriverFile = "XDriver";  // the received-data folder
inline constexpr std::string_view kChartFlagFile = "QZTOTAL.FLG";

// Replaces `QZTOTAL.FLG` in `folder` by the one line: the mode, a comma and the title in double quotes.
// False when the file cannot be written.
bool WriteChartFlag(const std::filesystem::path& folder, int mode, std::string_view title);

// The folder as the suite's programs need it: they put it directly in front of file names, so a folder
// typed without its trailing "/" gets one ("/home/kabu/data" gives "/home/kabu/data/"). A field left
// empty (or blank) stays as it is: no folder is set.
std::string FolderWithSeparator(std::string_view folder);

// The line that stores `folder` so that reading its first field gives `folder` back: the text as typed,
// or the text in double quotes when a comma or blanks at either end would otherwise cut it. Empty when
// no line can hold it: a leading quote, a quote that would close the quoted form early, or a character
// that the file's code page lacks.
std::optional<std::string> FolderSettingLine(std::string_view folder);

}  // namespace deriza
