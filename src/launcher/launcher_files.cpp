#include "launcher/launcher_files.h"

#include "platform/files.h"
#include "platform/text.h"

namespace deriza {
namespace {

// What a reader of the first field gets from `line`.
std::string FirstField(std::string_view line) {
  // The line passes through code page 932 as it would in a file, so a character lost there makes
  // the field differ.
  auto reader = FieldReader::FromBytes(Utf8ToCp932(line) + "\r\n");
  std::string field;
  return reader.ReadText(field) ? field : std::string();
}

}  // namespace

bool WriteChartFlag(const std::filesystem::path& folder, int mode, std::string_view title) {
  return WriteTextLines(folder / kChartFlagFile, {std::to_string(mode) + "," + Quoted(title)});
}

std::string FolderWithSeparator(std::string_view folder) {
  std::string withSeparator(folder);
  if (!TrimBlanks(folder).empty() && !folder.ends_with('/')) withSeparator += '/';
  return withSeparator;
}

std::optional<std::string> FolderSettingLine(std::string_view folder) {
  // The plain text goes first: /data/a,b reads back as /data/a and is refused, so the quoted form
  // is tried.
  for (std::string line : {std::string(folder), Quoted(folder)})
    if (FirstField(line) == folder) return line;
  return std::nullopt;
}

}  // namespace deriza
