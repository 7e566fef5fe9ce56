#pragma once
// Reads a preference given on the command line (--set KEY=VALUE) or by a test script:
//   KEY=int:5   KEY=float:0.5   KEY=str:any text (may be empty, may hold '=')
//   KEY=5 (a bare integer is an int)   KEY=0.5 or KEY=1e3 (a bare decimal is a float)
// The key ends at the first '=', so keys holding '=' cannot be given this way.
#include <string>
#include <string_view>

#include "engine/store/PrefValue.h"

namespace engine {

struct PrefArgument {
    std::string key;
    PrefValue value;
};

// Answers false with a message naming the problem when the text is not such an argument.
bool ParsePrefArgument(std::string_view text, PrefArgument& out, std::string& error);

}  // namespace engine
