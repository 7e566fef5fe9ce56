#include "interface/lobby/ShopCharacter.h"
