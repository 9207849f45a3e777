#include "indicators/oscillators.h"
