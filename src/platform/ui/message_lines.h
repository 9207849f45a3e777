#pragma once
// The lines in which a message box shows its text on the screen. The text that the windows give (and
// that tests record) stays whole; only what the box shows is fitted to the room the screen leaves.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/picture_box.h"

namespace deriza {

// The room for a message box's text, in the units of the metrics (pixels on screen).
struct MessageRoom {
  double Width = 0;     // lines wrap within this width, or within the widest path or word when wider
  double MaxWidth = 0;  // no line is wider: a wider path or word is shortened in its middle with "…"
  int MaxLines = 1;     // at most this many lines: when more would follow, the last one is "…"
};

// `text` (lines separated by CR LF, LF CR, CR or LF) as the lines a box with `room` shows. A line
// that fits stays as it is. A longer one wraps in the Japanese way: not before closing brackets,
// punctuation, small kana or the prolonged sound mark, not after an opening bracket (unless nothing
// else fits), ASCII words only at blanks. A path (from a "/" at the start of a line, after a blank,
// "：", "=" or an opening bracket or quote, to the end of the line or the closing bracket) is one
// unit, as is an ASCII word, each with the brackets and punctuation around it. Of the layouts with
// the fewest lines it takes the one whose lines are fullest, end after "、", "。", "：" (and the like),
// a blank or a path, and do not leave a short last line.
std::vector<std::string> MessageLines(std::string_view text, const TextMetrics& metrics, const Font& font,
                                      const MessageRoom& room);

}  // namespace deriza
