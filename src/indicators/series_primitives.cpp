#include "indicators/series_primitives.h"
