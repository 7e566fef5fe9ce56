#include "interface/match/PopupChooseRole.h"
