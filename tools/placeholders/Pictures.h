#pragma once
// Placeholder pictures: flat icons (circle, square, ring, diamond, star), role faces and
// tiling skin textures, as RGBA8 rows from the top (as PNG stores them).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace placeholders {

struct PictureRecipe {
    std::string shape = "circle";  // circle, square, ring, diamond, star, face, stripes, checker
    int size = 64;
    engine::Color color{1, 1, 1, 1};
    engine::Color accent{0, 0, 0, 1};  // eyes of a face, the second colour of a pattern
};

std::vector<uint8_t> Draw(const PictureRecipe& recipe);

}  // namespace placeholders
