// Label: a line (or lines) of TrueType text rendered to a texture at the frame's pixels a point.
// Anchored at its centre.
#pragma once

#include <string>

#include "engine/scene/sprite.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Sprite {
  public:
    // dimensions (0, 0) sizes the label to its text. Null, with a logged error, when the font
    // file can't be loaded.
    static Ref<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                    float fontSize, const Size& dimensions = Size(0, 0),
                                    TextHAlignment hAlign = TextHAlignment::Left,
                                    TextVAlignment vAlign = TextVAlignment::Top);
    Label();
    ~Label() override;
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    // Thickens every stroke of the text by `pixels` on each side (0 to 4), for numbers that must
    // read at a glance with a regular-weight font. The picture grows by as much on each side.
    void setBoldness(int pixels);
    int getBoldness() const { return boldness_; }
    float getFontSize() const { return fontSize_; }
    const std::string& getFontFile() const { return fontFile_; }

    // Rasterises again first when the frame's pixels a point changed since the last time.
    void draw(DrawList& list, const Affine& nodeToWorld, uint8_t displayedOpacity) override;

  private:
    static float frameScale();
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment h, TextVAlignment v);
    void rebuild();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B textColor_ = Color4B::white();
    int boldness_ = 0;
    float rasterScale_ = 1; // the pixels a point the texture was drawn at
};

} // namespace engine
