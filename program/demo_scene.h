// The engine's own demo: sprites (pictures of the game when its assets are there, generated ones
// otherwise), a label, a particle burst, running actions, and a cross-fade to a second scene.
// `tarvolin --start demo` shows it; the picture tests check its fixed parts pixel by pixel.
#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/scene.h"

struct DemoLayout {
    // Solid backgrounds of the two scenes.
    static constexpr engine::Color3B kFirstBackground{24, 96, 140};
    static constexpr engine::Color3B kSecondBackground{220, 140, 40};
    // The first scene hands over to the second with a cross-fade.
    static constexpr float kFadeStart = 2.0f;
    static constexpr float kFadeSeconds = 1.0f;

    // Still squares along the bottom, so that pictures can be checked at fixed places.
    static constexpr float kMarkerSize = 80;
    static constexpr float kMarkerY = 100;
    static constexpr engine::Vec2 kOpaqueMarker{120, kMarkerY}; // opaque, kOpaqueColor
    static constexpr engine::Color3B kOpaqueColor{220, 40, 40};
    static constexpr engine::Vec2 kTranslucentMarker{280, kMarkerY}; // white at kTranslucentOpacity
    static constexpr uint8_t kTranslucentOpacity = 128;
    static constexpr engine::Vec2 kAdditiveMarker{440, kMarkerY}; // kAdditiveColor added
    static constexpr engine::Color3B kAdditiveColor{0, 160, 0};
    static constexpr engine::Vec2 kCheckerMarker{600, kMarkerY}; // 2 x 2 cells, generated texture
    static constexpr engine::Color3B kCheckerLight{250, 250,
                                                   250}; // top-left and bottom-right cells
    static constexpr engine::Color3B kCheckerDark{20, 20, 20};
    // The second scene's square where the first one had its opaque marker.
    static constexpr engine::Color3B kSecondMarkerColor{40, 40, 200};
    // A corner where neither scene draws anything but its background.
    static constexpr engine::Rect kEmptyCorner{880, 10, 60, 40};
};

engine::Ref<engine::Scene> createDemoScene();
engine::Ref<engine::Scene> createDemoSecondScene();
