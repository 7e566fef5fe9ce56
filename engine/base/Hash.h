#pragma once
// The one text-to-key function for names that are looked up often (animator parameters, ids
// given by name). The same text always gives the same key, on every platform and run.
#include <cstdint>
#include <string_view>

namespace engine {

// 32-bit FNV-1a of the text's bytes, as a signed int.
int StringToHash(std::string_view text);

}  // namespace engine
