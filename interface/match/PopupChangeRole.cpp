#include "interface/match/PopupChangeRole.h"
