#include "weapons/PresetPositioner.h"
