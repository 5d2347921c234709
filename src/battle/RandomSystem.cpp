#include "battle/RandomSystem.h"
