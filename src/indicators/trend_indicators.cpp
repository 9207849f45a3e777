#include "indicators/trend_indicators.h"
