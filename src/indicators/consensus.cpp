#include "indicators/consensus.h"
