// Safe construction of the game's pictures: a picture that can't be loaded becomes an empty
// node (the engine has already logged why), so a scene with a missing asset still builds and
// plays.
#pragma once

#include <string>

#include "engine/action/action.h"
#include "engine/base/ref.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

// A picture from an image file, or an empty sprite. A backdrop (see backdropOverhang) keeps the
// size of its part inside the design area as its content size.
engine::Ref<engine::Sprite> makeSprite(const std::string& file);

// How far a backdrop picture is drawn past the design area's edges (design points), so that on
// a screen of another shape than 3:2 the scenery goes on into the bands beside (or above and
// below) the design area: as far as a 2.2:1 screen shows at the sides, a 4:3 one above and below.
struct Overhang {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
};
inline constexpr float kSideOverhang = 224, kEndOverhang = 40;
Overhang backdropOverhang(const std::string& file);

// Shows another image file in `sprite`, keeping a backdrop's overhang out of its content size as
// makeSprite does. False, with the picture unchanged, when the file can't be loaded.
bool setBackdropTexture(engine::Sprite* sprite, const std::string& file);

// A picture from a frame of a loaded sprite sheet, or an empty sprite.
engine::Ref<engine::Sprite> makeFrameSprite(const std::string& frameName);

// A game object class T (with `static Ref<T> createWithSpriteFrameName(const char*)`) from an
// image file, or an empty T with its default flags.
template <class T> engine::Ref<T> makeGameSprite(const std::string& file) {
    engine::Ref<T> object = T::createWithSpriteFrameName(file.c_str());
    if (object) return object;
    object = engine::makeRef<T>();
    object->initEmpty();
    return object;
}

// A text label in the given TrueType font; without the font, a label that shows nothing but
// still holds its text.
engine::Ref<engine::Label> makeLabel(const std::string& text, const std::string& fontFile,
                                     float fontSize);

// Loads a sprite sheet into the frame cache (again loading one already there is harmless).
void loadSpriteSheet(const std::string& plistFile);

// One pass over the frames named by `pattern` with its "%d" replaced by 1 to count, each shown
// for `delay` seconds. Frames missing from the cache are left out; with none found, the action
// still lasts count * delay, so a loop over it keeps its rhythm and never spins.
engine::Ref<engine::FiniteTimeAction> frameAnimation(const std::string& pattern, int count,
                                                     float delay);

// `pattern` with its first "%d" replaced by n.
std::string formatNumbered(const std::string& pattern, int n);
