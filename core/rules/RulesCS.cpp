#include "core/rules/RulesCS.h"
