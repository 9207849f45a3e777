// The chart state is plain data with its defaults in the header; this unit checks that the header
// stands on its own.
#include "chart/chart_state.h"
