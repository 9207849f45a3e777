// The chart, tool and screen cases of the indicator dispatcher.
#include "chart/chart_cases.h"

#include <gtest/gtest.h>

#include "chart_host.h"

namespace deriza {
namespace {

}  // namespace
}  // namespace deriza
