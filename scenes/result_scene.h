// ResultScene: what the two result scenes after a level share: the seaside backdrop, a title,
// the pulsing replay, home and next buttons, the settings menu and the banner.
#pragma once

#include <memory>

#include "scenes/scene_furniture.h"
#include "scenes/settings_menu.h"
#include "services/state_contributor.h"

class ResultScene : public FurnishedLayer, public StateContributor {
  public:
    // Runs the settings menu and nothing else.
    bool onTouchBegan(engine::Touch* touch) override;
    // Replay: the same level again; next: the level selection; home: the main menu.
    void btnCallBack(engine::MenuItem* item);
    void hideMenuChild(float dt);

    // The `menu` object of the state dump.
    void writeState(engine::JsonWriter& out) const override;

    SettingsMenu* getSettingsMenu() const { return settingsMenu.get(); }

    engine::Sprite* titleSprite = nullptr;
    engine::MenuItem* replayItem = nullptr;
    engine::MenuItem* nextItem = nullptr;
    engine::MenuItem* homeItem = nullptr;
    engine::Menu* resultMenu = nullptr;

  protected:
    // Builds the scene with the given title; `beforeBackdrop` runs between the banner and the
    // backdrop (the level-completed scene's fanfare).
    bool initResult(const char* titleFile, const std::function<void()>& beforeBackdrop);

  private:
    std::unique_ptr<SettingsMenu> settingsMenu;
};
