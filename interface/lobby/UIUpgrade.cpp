#include "interface/lobby/UIUpgrade.h"
