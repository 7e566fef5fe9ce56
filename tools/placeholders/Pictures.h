#pragma once
// Placeholder pictures: flat icons (circle, square, ring, diamond, star, triangle, hexagon,
// hat, paw, key, rounded buttons and panels, a spinner), faces and tiling skin textures, as
// RGBA8 rows from the top (as PNG stores them).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace placeholders {

struct PictureRecipe {
    // circle, square, ring, diamond, star, starOutline, triangle, hexagon, hat, paw, key, keyOutline,
    // rounded (a filled rounded square), panel (rounded with a border), spinner, face,
    // stripes, checker
    std::string shape = "circle";
    int size = 64;
    engine::Color color{1, 1, 1, 1};
    engine::Color accent{0, 0, 0, 1};  // eyes of a face, marks, borders, the second colour of a pattern
    // Faces: eyes "round", "angry", "wide", "sleepy", "cross"; mouth "smile", "frown", "open",
    // "flat", "teeth", "grin".
    std::string eyes = "round";
    std::string mouth = "smile";
    // A mark drawn over a flat icon in the accent colour: none, dot, bar, cross, ring,
    // triangle, chevron, dots, star, slash.
    std::string mark = "none";
    // A capital letter A to Z drawn big over the icon in the accent colour (none when empty).
    std::string glyph;
};

std::vector<uint8_t> Draw(const PictureRecipe& recipe);

}  // namespace placeholders
