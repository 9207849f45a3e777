#pragma once
// Indicator cases that read another security's price file into arrays of their own. The reader sets
// the store's bar counters from that file; a file that is not there at all (or a bar period without
// files) would leave them describing empty bars, so such a read is reported and the counters go back
// to what they were before the case. A short file is read as it is.
#include "marketdata/bar_store.h"
#include "platform/ui/message_box.h"

namespace deriza {

struct BarCounters {
  float LastBar, FirstBar, BarCount;
  explicit BarCounters(const BarStore& s) : LastBar(s.LastBar), FirstBar(s.FirstBar), BarCount(s.BarCount) {}
};

// True when the case may go on with what `read` found.
bool AcceptOtherSecurityRead(BarStore& s, MessageBoxService& messages, const ReadResult& read,
                             const BarCounters& before);

}  // namespace deriza
