/*
 * Keeps a cached layout of the string and turns it into draw commands, one per run of a single
 * style. Setters that affect the layout only mark it dirty; layout() rebuilds it on the next
 * request, or when the wrapping width has changed. Populate takes that layout, finds the block's
 * top and each line's left edge from the alignment, and moves the result into world space.
 */
#include "engine/ui/Text.h"

#include "engine/base/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}
void Text::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size > 0 ? size : 1.f;
    dirty_ = true;
}
void Text::setRichText(bool on) {
    richText_ = on;
    dirty_ = true;
}
void Text::setWrap(bool on) {
    wrap_ = on;
    dirty_ = true;
}
void Text::setLineSpacing(float s) {
    lineSpacing_ = s;
    dirty_ = true;
}
void Text::setFont(std::string path) {
    fontPath_ = std::move(path);
    // Dropping font_ must go together with dirty_: the rebuild in layout() looks the font up
    // again, and Populate uses font_ right after that call.
    font_ = nullptr;
    dirty_ = true;
}
const Font& Text::font() const {
    return font_ ? *font_ : Font::Get(fontPath_);
}

const TextLayout& Text::layout() {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 1e30f;
    // With wrapping off the width is a constant, so resizing the rectangle does not cause a
    // rebuild.
    if (!wrap_) width = 1e30f;
    if (dirty_ || width != laidOutWidth_) {
        if (!font_) font_ = &Font::Get(fontPath_);
        TextSettings s;
        s.fontSize = fontSize_;
        s.richText = richText_;
        s.wrap = wrap_;
        s.maxWidth = width;
        s.lineSpacing = lineSpacing_;
        layout_.Build(*font_, text_, s);
        laidOutWidth_ = width;
        dirty_ = false;
    }
    return layout_;
}

float Text::preferredWidth() {
    if (!font_) font_ = &Font::Get(fontPath_);
    // A separate layout keeps this measurement from replacing layout_, which may be wrapped.
    TextLayout unwrapped;
    TextSettings s;
    s.fontSize = fontSize_;
    s.richText = richText_;
    s.wrap = false;
    s.lineSpacing = lineSpacing_;
    unwrapped.Build(*font_, text_, s);
    return unwrapped.width();
}

float Text::preferredHeight() {
    return layout().height();
}

void Text::Populate(DrawList& list, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const TextLayout& l = layout();
    Rect r = rt->rect();
    // TextAnchor runs row by row with three columns: MiddleRight is 5, so 5 % 3 = 2 (right) and 5
    // / 3 = 1 (middle). Reordering the enum would break this.
    int col = static_cast<int>(alignment_) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(alignment_) / 3;  // 0 upper, 1 middle, 2 lower
    // y grows upward and lines are placed down from top: in a rectangle from 0 to 100, a block 40
    // high starts at 100, 70 or 40.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + l.height() * 0.5f : r.yMin() + l.height();
    const Mat4& m = transform()->localToWorldMatrix();
    // The zero w leaves out translation, so this is the local x axis in world space and its length
    // is the horizontal scale. A zero scale falls back to the plain x axis instead of dividing by
    // zero.
    Vec3 right = Vec3(m * Vec4(1, 0, 0, 0));
    float pixelsPerUnit = glm::length(right);
    right = pixelsPerUnit > 0 ? right / pixelsPerUnit : Vec3(1, 0, 0);
    Color own = FinalColor(alpha);
    for (const TextLine& line : l.lines()) {
        float left = col == 0   ? r.xMin()
                     : col == 1 ? r.center().x - line.width * 0.5f
                                : r.xMax() - line.width;
        float baseline = top - line.baseline;
        for (uint32_t k = 0; k < line.runCount; ++k) {
            const TextRun& run = l.runs()[line.firstRun + k];
            DrawCommand& c = list.Add(DrawKind::Text);
            c.text = std::string_view(l.plain()).substr(run.begin, run.end - run.begin);
            c.font = font_;
            c.fontSize = run.size;
            c.pixelsPerUnit = pixelsPerUnit;
            // A colour from a tag replaces the text's own colour but still takes the tint, and its
            // alpha is also scaled by the text's alpha and the inherited one.
            c.color = run.baseColor ? own
                                    : Color(run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b,
                                            run.color.a * tint.a * color.a * alpha);
            c.origin = Vec3(m * Vec4(left + run.x, baseline, 0, 1));
            c.right = right;
            float w = run.width, asc = font_->Ascent(run.size), desc = font_->Descent(run.size);
            Vec2 lo(left + run.x, baseline + desc), hi(left + run.x + w, baseline + asc);
            c.corners[0] = Vec3(m * Vec4(lo.x, lo.y, 0, 1));
            c.corners[1] = Vec3(m * Vec4(lo.x, hi.y, 0, 1));
            c.corners[2] = Vec3(m * Vec4(hi.x, hi.y, 0, 1));
            c.corners[3] = Vec3(m * Vec4(hi.x, lo.y, 0, 1));
        }
    }
}

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("text", text_);
    r.Field("font", fontPath_);
    r.Field("fontSize", fontSize_);
    r.Field("alignment", alignment_);
    r.Field("richText", richText_);
    r.Field("wrap", wrap_);
    r.Field("lineSpacing", lineSpacing_);
    if (!r.loading()) return;
    if (fontSize_ <= 0) {
        Log::Warning(r.context(), ": fontSize must be positive; using 14");
        fontSize_ = 14;
    }
    if (static_cast<int>(alignment_) < 0 || static_cast<int>(alignment_) > 8) {
        Log::Warning(r.context(), ": unknown text alignment ", static_cast<int>(alignment_),
                     "; using UpperLeft (0)");
        alignment_ = TextAnchor::UpperLeft;
    }
    // Loading fills the fields without the setters, so the font and layout are invalidated here.
    font_ = nullptr;
    dirty_ = true;
}

}  // namespace engine::ui
