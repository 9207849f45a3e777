#include "indicators/volume_structure.h"
