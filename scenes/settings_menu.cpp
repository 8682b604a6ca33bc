// SettingsMenu: building, folding and unfolding, and the switches.
#include "scenes/settings_menu.h"

#include <vector>

#include "engine/scene/touch_area.h"
#include "services/game_nodes.h"
#include "services/web_addresses.h"

namespace {

// Runs a folding menu whose state lives partly in the nodes themselves: the toggle's tag says
// folded or unfolded, and a child's y position says whether it can be pressed yet. A touch goes
// through handleTouchBegan, which first decides which buttons it concerns and then lets them act:
// the toggle retags itself and slides its children, a switch sets a volume on the audio engine and
// swaps its picture. Folding leaves a timer on the layer that hides the children, and unfolding
// cancels it. The sprite pointers are plain references; the node tree keeps the sprites alive.
constexpr const char* kMenuPicture = "setting btns/menue/1.png";
constexpr const char* kVolumeOn = "setting btns/volume/1.png";
constexpr const char* kVolumeOff = "setting btns/volume/2.png";
constexpr const char* kSoundOn = "setting btns/sound/1.png";
constexpr const char* kSoundOff = "setting btns/sound/2.png";
constexpr const char* kMoreGamesPicture = "setting btns/1.png";
constexpr const char* kHomePicture = "setting btns/home/1.png";

engine::AudioEngine& audio() { return engine::Director::getInstance().getAudio(); }

} // namespace

SettingsMenu::SettingsMenu(engine::Layer* layer_, const SettingsMenuConfig& config_)
    : layer(layer_), config(config_) {
    engine::Ref<engine::Sprite> menu = makeSprite(kMenuPicture);
    menu->setPosition(config.position);
    menu->setTag(kFolded);
    if (layer) layer->addChild(menu, config.zOrder);
    menuButton = menu;

    // A switch counts as on only at exactly full volume. At 0.5 it would show the off picture, and
    // the next press would raise it to 1.0.
    volumeOn = audio().getEffectsVolume() == 1.0f;
    engine::Ref<engine::Sprite> volume = makeSprite(volumeOn ? kVolumeOn : kVolumeOff);
    volume->setPosition(kChildX, kFoldedY);
    if (config.switchTag != engine::Node::kInvalidTag) volume->setTag(config.switchTag);
    menuButton->addChild(volume, 0);
    volume->setVisible(false);
    volumeButton = volume;

    soundOn = audio().getBackgroundMusicVolume() == 1.0f;
    engine::Ref<engine::Sprite> sound = makeSprite(soundOn ? kSoundOn : kSoundOff);
    sound->setPosition(kChildX, kFoldedY);
    if (config.switchTag != engine::Node::kInvalidTag) sound->setTag(config.switchTag);
    menuButton->addChild(sound, 0);
    sound->setVisible(false);
    soundButton = sound;

    engine::Ref<engine::Sprite> third =
        makeSprite(config.third == ThirdButtonKind::Home ? kHomePicture : kMoreGamesPicture);
    third->setPosition(kChildX, kFoldedY);
    // While folded all three children share one position, so the higher z order puts the third
    // button in front of the two switches.
    menuButton->addChild(third, 1);
    third->setVisible(false);
    thirdButton = third;
}

// Sets no tags or positions, so the nodes must arrive ready: toggle() acts only on a toggle tagged
// kFolded or kUnfolded and ignores one with another tag.
SettingsMenu::SettingsMenu(engine::Layer* layer_, engine::Sprite* menuBtn,
                           engine::Sprite* volumeBtn, engine::Sprite* soundBtn,
                           engine::Sprite* thirdBtn, const SettingsMenuConfig& config_)
    : layer(layer_), config(config_), menuButton(menuBtn), volumeButton(volumeBtn),
      soundButton(soundBtn), thirdButton(thirdBtn) {
    volumeOn = audio().getEffectsVolume() == 1.0f;
    soundOn = audio().getBackgroundMusicVolume() == 1.0f;
}

// A missing toggle, or one with a tag other than kUnfolded, reads as folded. The tag changes as a
// slide starts, so this can differ from where the children are at that moment.
bool SettingsMenu::isFolded() const { return !menuButton || menuButton->getTag() != kUnfolded; }

// Tests the children where they are now, so one still sliding counts here although childHit would
// not yet let it be pressed.
bool SettingsMenu::unfoldedChildAt(engine::Vec2 point) const {
    if (isFolded()) return false;
    const engine::Vec2 world = layer ? layer->convertToWorldSpace(point) : point;
    // The children's boxes are in the toggle's own space, so the point goes from layer to world to
    // toggle before it is compared.
    const engine::Vec2 inMenu = menuButton->convertToNodeSpace(world);
    for (const engine::Sprite* child : {volumeButton, soundButton, thirdButton})
        if (child && child->isVisible() && child->getBoundingBox().containsPoint(inMenu))
            return true;
    return false;
}

// Doesn't check that the point misses the pictures; the caller has to know that already. A touch
// nearest to the toggle gives null as well, since the toggle is not a child.
engine::Sprite* SettingsMenu::nearbyChildAt(engine::Vec2 point) const {
    if (isFolded()) return nullptr;
    const engine::Vec2 world = layer ? layer->convertToWorldSpace(point) : point;
    switch (nearbyButton(world)) {
    case 1:
        return soundButton;
    case 2:
        return volumeButton;
    case 3:
        return thirdButton;
    default:
        return nullptr;
    }
}

int SettingsMenu::nearbyButton(engine::Vec2 world) const {
    // In the order handleTouchBegan tests them; a child counts where it would be hit, unfolded.
    struct Candidate {
        const engine::Sprite* button;
        bool live;
    };
    // The position in this list is the number returned, so its order must match the cases in
    // nearbyChildAt and the tests in handleTouchBegan.
    const Candidate candidates[] = {
        {menuButton, menuButton && menuButton->isVisible()},
        {soundButton, soundButton && soundButton->getPositionY() == kSoundUnfoldedY},
        {volumeButton, volumeButton && volumeButton->getPositionY() == kVolumeUnfoldedY},
        {thirdButton, thirdButton && thirdButton->getPositionY() == kThirdUnfoldedY},
    };
    std::vector<engine::Rect> boxes;
    // Maps a box back to its button, because skipped buttons shift the indices. With only the
    // toggle and the third button live, this holds 0 and 3, so a pick of 1 returns 3.
    std::vector<int> which;
    for (size_t i = 0; i < std::size(candidates); ++i) {
        if (!candidates[i].live) continue;
        boxes.push_back(engine::worldBoxOf(candidates[i].button));
        which.push_back(int(i));
    }
    const int picked = engine::pickTouchTarget(boxes, world);
    return picked < 0 ? -1 : which[size_t(picked)];
}

void SettingsMenu::playClick(const std::string& file) { audio().playEffect(file); }

bool SettingsMenu::childHit(engine::Sprite* child, float unfoldedY,
                            engine::Vec2 pointInMenu) const {
    // Hidden children are not excluded: a child still folded fails the exact y test instead.
    return child && child->getBoundingBox().containsPoint(pointInMenu) &&
           child->getPositionY() == unfoldedY;
}

// Stops the running move first; otherwise toggling in mid-slide would leave two moves pulling the
// same child to different heights. The new move starts from wherever the child is.
void SettingsMenu::slideChild(engine::Sprite* child, float y) {
    if (!child) return;
    child->stopAllActions();
    child->runAction(engine::EaseElasticInOut::create(
        engine::MoveTo::create(kMoveSeconds, engine::Vec2(child->getPositionX(), y)),
        kElasticPeriod));
}

// The tag flips at once while the children take 0.7 s to arrive, so a second press during the
// slide simply reverses it.
void SettingsMenu::toggle() {
    if (menuButton->getTag() == kUnfolded) {
        playClick(config.menuClick);
        menuButton->setTag(kFolded);
        slideChild(volumeButton, kFoldedY);
        slideChild(soundButton, kFoldedY);
        slideChild(thirdButton, kFoldedY);
        // The hide comes at 0.5 s, before the 0.7 s slide ends, so the last 0.2 s are not seen.
        // The callback holds this, so the menu must still exist when it fires, and its key must
        // match the one unscheduled below.
        if (layer)
            layer->scheduleOnce([this](float dt) { hideMenuChild(dt); }, kHideDelay,
                                "hideMenuChild");
    } else if (menuButton->getTag() == kFolded) {
        playClick(config.menuClick);
        menuButton->setTag(kUnfolded);
        // A fold less than 0.5 s ago has its hide still pending: the unfolded menu shows.
        if (layer) layer->unschedule("hideMenuChild");
        for (engine::Sprite* child : {volumeButton, soundButton, thirdButton})
            if (child) child->setVisible(true);
        slideChild(volumeButton, kVolumeUnfoldedY);
        slideChild(soundButton, kSoundUnfoldedY);
        slideChild(thirdButton, kThirdUnfoldedY);
    }
}

// Returns the new switch, which the caller must store: childHit ignores visibility, so a pointer
// left on the hidden one would keep answering. The new picture is placed directly on the given y
// and can be pressed again without a slide.
engine::Sprite* SettingsMenu::replaceSwitch(engine::Sprite* old, const char* picture, float y) {
    // The old button stays in the tree, hidden; only the new one answers from now on.
    if (old) old->setVisible(false);
    engine::Ref<engine::Sprite> button = makeSprite(picture);
    button->setPosition(kChildX, y);
    menuButton->addChild(button);
    button->setVisible(true);
    return button;
}

bool SettingsMenu::handleTouchBegan(engine::Vec2 point) {
    if (!menuButton) return false;
    bool hit = false;

    // The toggle's box is in layer coordinates and is tested with the point as given; only the
    // children need the converted one.
    engine::Vec2 world = layer ? layer->convertToWorldSpace(point) : point;
    engine::Vec2 inMenu = menuButton->convertToNodeSpace(world);
    // Which pictures the touch is on, before any of them acts (none moves at once); a touch on
    // none is taken by the nearest button whose touch area holds it.
    const bool onToggle =
        menuButton->isVisible() && menuButton->getBoundingBox().containsPoint(point);
    bool onSound = childHit(soundButton, kSoundUnfoldedY, inMenu);
    bool onVolume = childHit(volumeButton, kVolumeUnfoldedY, inMenu);
    bool onThird = childHit(thirdButton, kThirdUnfoldedY, inMenu);
    bool nearToggle = false;
    // Touch areas count only when no picture was hit, so a direct hit beats a neighbour's margin.
    // This path picks at most one button.
    if (!onToggle && !onSound && !onVolume && !onThird) {
        const int nearby = nearbyButton(world);
        nearToggle = nearby == 0;
        onSound = nearby == 1;
        onVolume = nearby == 2;
        onThird = nearby == 3;
    }

    if (onToggle || nearToggle) {
        toggle();
        hit = true;
    }

    if (onSound) {
        hit = true;
        // The click is played as an effect, so the music volume has no say in whether it is heard
        // and the order of these calls matters less than in the effects switch below.
        if (soundOn) {
            playClick(config.switchClick);
            audio().setBackgroundMusicVolume(0.0f);
            soundButton = replaceSwitch(soundButton, kSoundOff, kSoundUnfoldedY);
            soundOn = false;
        } else {
            audio().setBackgroundMusicVolume(1.0f);
            playClick(config.switchClick);
            soundButton = replaceSwitch(soundButton, kSoundOn, kSoundUnfoldedY);
            soundOn = true;
        }
    }

    if (onVolume) {
        hit = true;
        // The click is heard both ways: before the volume drops, after it rises.
        if (volumeOn) {
            playClick(config.switchClick);
            audio().setEffectsVolume(0.0f);
            volumeButton = replaceSwitch(volumeButton, kVolumeOff, kVolumeUnfoldedY);
            volumeOn = false;
        } else {
            audio().setEffectsVolume(1.0f);
            playClick(config.switchClick);
            volumeButton = replaceSwitch(volumeButton, kVolumeOn, kVolumeUnfoldedY);
            volumeOn = true;
        }
    }

    // The touch counts as hit even if no onHome is set. The callback is tested before the call
    // because calling an empty std::function throws.
    if (onThird) {
        hit = true;
        playClick(config.thirdClick);
        if (config.third == ThirdButtonKind::MoreGames) {
            engine::Director::getInstance().openURL(WebAddresses::developerUrl());
        } else if (onHome) {
            onHome();
        }
    }
    return hit;
}

// Doesn't look at the fold state; toggle() keeps it from blanking an open menu by cancelling the
// timer.
void SettingsMenu::hideMenuChild(float dt) {
    (void)dt;
    for (engine::Sprite* child : {volumeButton, soundButton, thirdButton})
        if (child) child->setVisible(false);
}

// Writes a key first, so the caller must have a JSON object open.
void SettingsMenu::writeState(engine::JsonWriter& out) const {
    out.key("menu").beginObject();
    out.key("folded").value(isFolded());
    out.key("soundOn").value(soundOn);
    out.key("volumeOn").value(volumeOn);
    out.endObject();
}
