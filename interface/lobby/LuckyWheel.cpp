#include "interface/lobby/LuckyWheel.h"
