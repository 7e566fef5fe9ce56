/*
 * Turns tagged source text into positioned lines and runs. Build clears the old result, then Parse
 * strips the tags and makes one glyph per character, with its byte range in plain_ and an index
 * into styles_. Build walks the glyphs, sets their x and advance and picks the breaks, and AddLine
 * turns each finished range of glyphs into a line and its runs. AddLine stacks lines by adding to
 * height_, so they have to be added from top to bottom.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/ui/Font.h"

namespace engine::ui {
namespace {

// Decodes one UTF-8 character at s[i] and steps past it; a broken sequence reads as its
// first byte.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The first byte tells how many bytes follow. ASCII and stray continuation bytes give 0 and
    // leave through the !ok branch as a single byte.
    size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    bool ok = extra > 0 && i + extra < s.size();
    for (size_t k = 1; ok && k <= extra; ++k)
        ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (!ok) {
        ++i;
        return c;
    }
    // The mask drops the length bits of the first byte. For the bytes C3 A9, extra is 1, C3 & 1F
    // is 3, and (3 << 6) | 29 gives E9, all in hex.
    uint32_t cp = c & (0x3Fu >> extra);
    for (size_t k = 1; k <= extra; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    i += extra + 1;
    return cp;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ParseColor(std::string_view t, Color& out) {
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
        t = t.substr(1, t.size() - 2);
    if (!t.empty() && t[0] == '#') {
        // A '#' and three or four pairs of digits; without the fourth pair alpha keeps its 1 from
        // the line below.
        if (t.size() != 7 && t.size() != 9) return false;
        float v[4] = {1, 1, 1, 1};
        for (size_t k = 0; k < (t.size() - 1) / 2; ++k) {
            int hi = Hex(t[1 + 2 * k]), lo = Hex(t[2 + 2 * k]);
            if (hi < 0 || lo < 0) return false;
            v[k] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {
        {"red", {1, 0, 0}},           {"green", {0, 0.5f, 0}},      {"lime", {0, 1, 0}},
        {"blue", {0, 0, 1}},          {"white", {1, 1, 1}},         {"black", {0, 0, 0}},
        {"yellow", {1, 1, 0}},        {"cyan", {0, 1, 1}},          {"magenta", {1, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}}, {"orange", {1, 0.65f, 0}}};
    for (const Named& n : names)
        if (t == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

bool TextLayout::ParseTag(std::string_view tag, std::vector<Style>& stack) {
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") return true;
    if (tag == "/color" || tag == "/size") {
        // The base style at the bottom is never popped, so stack.back() stays valid after surplus
        // closing tags.
        if (stack.size() > 1) stack.pop_back();
        return true;
    }
    // The new style starts as a copy of the current one, so a size tag inside a colour tag keeps
    // the colour. It is pushed only once its value has parsed; on false Parse shows the tag as
    // text.
    Style s = stack.back();
    if (tag.starts_with("color=")) {
        if (!ParseColor(tag.substr(6), s.color)) return false;
        s.baseColor = false;
    } else if (tag.starts_with("size=")) {
        std::string_view v = tag.substr(5);
        if (v.ends_with("px")) v.remove_suffix(2);
        float size = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The whole value has to be a positive number: "40" and "40px" pass, while "40em" leaves
        // characters unread and fails.
        if (ec != std::errc() || p != v.data() + v.size() || size <= 0) return false;
        s.size = size;
    } else {
        return false;
    }
    stack.push_back(s);
    return true;
}

void TextLayout::Parse(std::string_view src, const TextSettings& settings) {
    plain_.clear();
    styles_.clear();
    glyphs_.clear();
    std::vector<Style> stack{{settings.fontSize, true, Color::White()}};
    auto styleIndex = [&]() -> uint16_t {
        const Style& s = stack.back();
        // Only the newest entry is compared, so neighbouring glyphs of equal style share an index,
        // which AddLine needs to join them into one run.
        if (!styles_.empty()) {
            const Style& b = styles_.back();
            if (b.size == s.size && b.baseColor == s.baseColor && b.color == s.color)
                return static_cast<uint16_t>(styles_.size() - 1);
        }
        styles_.push_back(s);
        return static_cast<uint16_t>(styles_.size() - 1);
    };
    size_t i = 0;
    while (i < src.size()) {
        if (settings.richText && src[i] == '<') {
            size_t close = src.find('>', i + 1);
            // When the tag is refused, only the '<' is taken as a character and scanning goes on
            // right after it, so a valid tag further on is still found.
            if (close != std::string_view::npos && ParseTag(src.substr(i + 1, close - i - 1), stack)) {
                i = close + 1;
                continue;
            }
        }
        size_t start = i;
        uint32_t cp = DecodeUtf8(src, i);
        uint32_t begin = static_cast<uint32_t>(plain_.size());
        plain_.append(src.substr(start, i - start));
        glyphs_.push_back({begin, static_cast<uint32_t>(plain_.size()), cp, styleIndex(), 0, 0});
    }
}

void TextLayout::AddLine(const Font& font, size_t first, size_t last, const TextSettings& settings) {
    TextLine line;
    line.firstRun = static_cast<uint32_t>(runs_.size());
    float maxSize = 0;
    // Trailing spaces take no room at the end of a line.
    size_t end = last;
    while (end > first && glyphs_[end - 1].codepoint == ' ')
        --end;
    for (size_t g = first; g < last; ++g) {
        const Glyph& gl = glyphs_[g];
        if (gl.codepoint == '\n') continue;
        const Style& st = styles_[gl.style];
        maxSize = std::max(maxSize, st.size);
        // Trailing spaces have already counted towards the line's height above, but they get no
        // run and no width.
        if (g >= end) continue;
        // A run grows while the style index stays the same and the bytes adjoin. The line having a
        // run already means that g - 1 is on this line too.
        if (!runs_.empty() && runs_.size() > line.firstRun && glyphs_[g - 1].style == gl.style &&
            runs_.back().end == gl.begin) {
            runs_.back().end = gl.end;
            // Taken from positions and not from summed advances, so kerning inside the run is
            // included.
            runs_.back().width = gl.x + gl.advance - runs_.back().x;
        } else {
            runs_.push_back({gl.begin, gl.end, gl.x, gl.advance, st.size, st.baseColor, st.color});
        }
        line.width = gl.x + gl.advance;
    }
    // A blank line has no glyph to take a size from, so it gets the height of the base font size.
    if (maxSize <= 0) maxSize = settings.fontSize;
    line.runCount = static_cast<uint32_t>(runs_.size()) - line.firstRun;
    line.ascent = font.Ascent(maxSize);
    line.height = font.LineHeight(maxSize) * settings.lineSpacing;
    // Uses height_ before this line is added to it: with ascent 10 and line height 14 the first
    // two baselines are 10 and 24.
    line.baseline = height_ + line.ascent;
    height_ += line.height;
    width_ = std::max(width_, line.width);
    lines_.push_back(line);
}

void TextLayout::Build(const Font& font, std::string_view source, const TextSettings& settings) {
    runs_.clear();
    lines_.clear();
    width_ = height_ = 0;
    Parse(source, settings);
    size_t lineStart = 0;
    size_t lastSpace = SIZE_MAX;  // a space on the current line to break after
    float x = 0;
    for (size_t g = 0; g < glyphs_.size(); ++g) {
        Glyph& gl = glyphs_[g];
        if (gl.codepoint == '\n') {
            gl.x = x;
            AddLine(font, lineStart, g + 1, settings);
            lineStart = g + 1;
            lastSpace = SIZE_MAX;
            x = 0;
            continue;
        }
        float size = styles_[gl.style].size;
        gl.advance = font.Advance(gl.codepoint, size);
        // Kerning applies between neighbours on the same line and of the same size.
        if (g > lineStart && styles_[glyphs_[g - 1].style].size == size)
            x += font.Kerning(glyphs_[g - 1].codepoint, gl.codepoint, size);
        gl.x = x;
        // A space never causes a wrap. A character wider than maxWidth stays where it is at the
        // start of a line; without g > lineStart an empty line would be added before it.
        if (settings.wrap && gl.codepoint != ' ' && x + gl.advance > settings.maxWidth && g > lineStart) {
            // Break after the last space of the line, or before this character if there is none.
            size_t next = lastSpace != SIZE_MAX ? lastSpace + 1 : g;
            AddLine(font, lineStart, next, settings);
            // Glyphs past the break move left so that the new line starts at 0. With maxWidth 50
            // and characters 10 wide, "ab cdef" overflows at e (x 50): the line ends after the
            // space, shift is 30, and c, d and e move to 0, 10 and 20.
            float shift = next < glyphs_.size() ? glyphs_[next].x : 0;
            for (size_t k = next; k <= g; ++k)
                glyphs_[k].x -= shift;
            lineStart = next;
            lastSpace = SIZE_MAX;
            for (size_t k = next; k < g; ++k)
                if (glyphs_[k].codepoint == ' ') lastSpace = k;
            x = glyphs_[g].x;
        }
        if (gl.codepoint == ' ') lastSpace = g;
        x += gl.advance;
    }
    // Empty text still gets one line, and text ending in a newline gets a blank last line.
    // lines_.empty() has to be tested before glyphs_.back(), which needs at least one glyph.
    if (lineStart < glyphs_.size() || lines_.empty() || glyphs_.back().codepoint == '\n')
        AddLine(font, lineStart, glyphs_.size(), settings);
}

}  // namespace engine::ui
