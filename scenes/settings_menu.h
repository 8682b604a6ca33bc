// SettingsMenu: the folding settings menu of the menu scenes and the playing scene: a toggle
// button whose three children (effects switch, music switch, a third button) slide out below it.
// The scene creates it once, feeds it every touch that begins, and reacts to the third button.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"

enum class ThirdButtonKind { MoreGames, Home };

struct SettingsMenuConfig {
    engine::Vec2 position; // of the toggle button, in the layer
    int zOrder = 0;        // of the toggle button in the layer
    ThirdButtonKind third = ThirdButtonKind::MoreGames;
    std::string menuClick = "sound/click.mp3";   // the toggle button
    std::string switchClick = "sound/click.mp3"; // the music and effects switches
    std::string thirdClick = "sound/click.mp3";  // the third button
    // Tag given to the two switches when they are first built (the engine's default otherwise).
    int switchTag = engine::Node::kInvalidTag;
};

class SettingsMenu {
  public:
    // Positions of the children in the toggle button's own space. The y values are compared
    // exactly: a switch answers only once its move has ended on the unfolded y.
    static constexpr float kChildX = 24.72078f;
    static constexpr float kFoldedY = 26.529907f;
    static constexpr float kVolumeUnfoldedY = -40.883408f;
    static constexpr float kSoundUnfoldedY = -107.36911f;
    static constexpr float kThirdUnfoldedY = -171.44342f;
    static constexpr float kMoveSeconds = 0.7f;
    static constexpr float kElasticPeriod = 0.3f;
    static constexpr float kHideDelay = 0.5f;
    static constexpr int kFolded = 1;
    static constexpr int kUnfolded = 2;

    // Builds the toggle and its hidden children on `layer`, the switches showing the audio
    // engine's current volumes. The layer owns the nodes and runs the fold's timer; the menu must
    // not outlive the layer.
    SettingsMenu(engine::Layer* layer, const SettingsMenuConfig& config);
    // Takes over a menu whose nodes a scene has already built (the toggle in the layer, the three
    // children inside it, folded and hidden); the switches' states are read from the volumes.
    SettingsMenu(engine::Layer* layer, engine::Sprite* menuBtn, engine::Sprite* volumeBtn,
                 engine::Sprite* soundBtn, engine::Sprite* thirdBtn,
                 const SettingsMenuConfig& config);
    SettingsMenu(const SettingsMenu&) = delete;
    SettingsMenu& operator=(const SettingsMenu&) = delete;

    // Runs the menu's part of a touch that begins at `point` (layer coordinates): the toggle,
    // then the music switch, the effects switch and the third button, each tested in turn on its
    // picture; a touch beside them all works the one whose touch area holds it and whose centre is
    // nearest. The more-games button opens the developer page; the home button plays its click
    // and calls onHome. Returns true when one of them was hit.
    bool handleTouchBegan(engine::Vec2 point);

    // What the scene does when its home button is pressed (after the click).
    std::function<void()> onHome;

    // Hides the three children; runs once, 0.5 s after a fold starts.
    void hideMenuChild(float dt);

    bool isFolded() const;
    // Whether `point` (layer coordinates) lies on a child shown by the unfolded menu.
    bool unfoldedChildAt(engine::Vec2 point) const;
    // The child of the unfolded menu whose touch area takes a touch at `point` (layer
    // coordinates) that lies on no button's picture, or null.
    engine::Sprite* nearbyChildAt(engine::Vec2 point) const;
    bool isSoundOn() const { return soundOn; }
    bool isVolumeOn() const { return volumeOn; }
    engine::Sprite* menuBtn() const { return menuButton; }
    engine::Sprite* soundBtn() const { return soundButton; }
    engine::Sprite* volumeBtn() const { return volumeButton; }
    engine::Sprite* thirdBtn() const { return thirdButton; }

    // The `menu` object of the state dump: folded, soundOn, volumeOn.
    void writeState(engine::JsonWriter& out) const;

  private:
    void toggle();
    bool childHit(engine::Sprite* child, float unfoldedY, engine::Vec2 pointInMenu) const;
    // For a touch on none of the pictures: the button whose touch area takes it (0 the toggle,
    // 1 music, 2 effects, 3 the third button, as handleTouchBegan tests them), or -1.
    int nearbyButton(engine::Vec2 world) const;
    void slideChild(engine::Sprite* child, float y);
    engine::Sprite* replaceSwitch(engine::Sprite* old, const char* picture, float y);
    void playClick(const std::string& file);

    engine::Layer* layer;
    SettingsMenuConfig config;
    engine::Sprite* menuButton = nullptr;
    engine::Sprite* volumeButton = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* thirdButton = nullptr;
    bool soundOn = false;
    bool volumeOn = false;
};
