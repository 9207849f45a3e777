// Bar data store readers.
#include "marketdata/bar_store.h"
