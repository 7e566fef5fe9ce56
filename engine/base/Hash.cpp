/*
 * Hashes text one byte at a time in wrapping unsigned arithmetic.
 */
#include "engine/base/Hash.h"

namespace engine {

int StringToHash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (char c : text) {
        // The cast keeps bytes above 127 from sign-extending where char is signed.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
