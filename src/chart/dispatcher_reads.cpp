/*
 * Lets a case go on after its read, or restores the saved bar counters and then reports.
 */
#include "chart/dispatcher_reads.h"

namespace deriza {

bool AcceptOtherSecurityRead(BarStore& s, MessageBoxService& messages, const ReadResult& read,
                             const BarCounters& before) {
  // On success the reader's counters stay; the rollback below works only if `before` was taken
  // ahead of the read.
  if (!read.NothingRead()) return true;
  s.LastBar = before.LastBar;
  s.FirstBar = before.FirstBar;
  s.BarCount = before.BarCount;
  messages.Show(ReadResultText(read), "", MsgBoxStyle::OkOnly);
  return false;
}

}  // namespace deriza
