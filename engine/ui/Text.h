#pragma once
// Text: a string drawn in a font at a size and colour, aligned in its rectangle, wrapped at
// its width when wrapping is on, with rich-text colour and size tags (see TextLayout.h).
// Layout is measured with the real font, so sizes are right without a window.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    bool richText() const { return richText_; }
    void setRichText(bool on);
    // true: lines wrap at the rectangle's width; false: they run past it.
    bool wrap() const { return wrap_; }
    void setWrap(bool on);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    // Content path of a font file; empty is DejaVu Sans.
    void setFont(std::string path);
    const Font& font() const;

    // The laid-out text for the current rectangle.
    const TextLayout& layout();
    // Size of the text unwrapped (width) and wrapped at the current width (height).
    float preferredWidth();
    float preferredHeight();

    void Populate(DrawList& list, float alpha) override;
    void Reflect(Reflector& r) override;

  private:
    std::string text_;
    std::string fontPath_;
    float fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    bool wrap_ = true;
    float lineSpacing_ = 1;

    const Font* font_ = nullptr;
    TextLayout layout_;
    bool dirty_ = true;
    float laidOutWidth_ = -1;  // the wrapping width the layout was made for
};

}  // namespace engine::ui
