#pragma once
// The level record's text form for logs: each field as its name, a colon, a blank and its
// value, in the record's order, separated by ", " (the track by name, booleans as True or
// False).
#include <string>

#include "core/data/DataLevel.h"

std::string ToString(const DataLevel& data);
