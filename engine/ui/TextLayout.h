#pragma once
// Lays out a text: rich-text tags, line breaks, word wrapping, and the size of the result.
//
// Rich text: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red> ... </color>, and
// <size=40> ... </size>; <b> and <i> are accepted and drawn plain. Anything else in angle
// brackets is shown as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine::ui {

class Font;

struct TextSettings {
    float fontSize = 14;
    bool richText = true;
    bool wrap = true;
    float maxWidth = 1e30f;  // wrapping width, canvas units
    float lineSpacing = 1;
};

// Characters of one line in one style. begin/end are byte offsets into plain().
struct TextRun {
    uint32_t begin = 0, end = 0;
    float x = 0;  // from the line's left end
    float width = 0;
    float size = 0;
    bool baseColor = true;  // drawn in the text's own colour, else in `color`
    Color color;
};

struct TextLine {
    uint32_t firstRun = 0, runCount = 0;
    float width = 0;
    float ascent = 0;
    float height = 0;
    float baseline = 0;  // distance down from the top of the block
};

class TextLayout {
  public:
    void Build(const Font& font, std::string_view source, const TextSettings& settings);

    // The text without its tags.
    const std::string& plain() const { return plain_; }
    const std::vector<TextRun>& runs() const { return runs_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    float width() const { return width_; }
    float height() const { return height_; }

  private:
    struct Style {
        float size;
        bool baseColor;
        Color color;
    };
    struct Glyph {
        uint32_t begin, end;  // bytes in plain_
        uint32_t codepoint;
        uint16_t style;
        float x, advance;
    };
    void Parse(std::string_view source, const TextSettings& settings);
    bool ParseTag(std::string_view tag, std::vector<Style>& stack);
    void AddLine(const Font& font, size_t first, size_t last, const TextSettings& settings);

    std::string plain_;
    std::vector<Style> styles_;
    std::vector<Glyph> glyphs_;
    std::vector<TextRun> runs_;
    std::vector<TextLine> lines_;
    float width_ = 0, height_ = 0;
};

// Reads "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow,
// cyan, magenta, grey/gray, orange).
bool ParseColor(std::string_view text, Color& out);

}  // namespace engine::ui
