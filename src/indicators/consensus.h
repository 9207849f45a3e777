#pragma once
#include "marketdata/bar_store.h"

namespace deriza {}  // namespace deriza
