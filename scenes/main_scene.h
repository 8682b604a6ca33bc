// MainScene: the title screen: the restaurant front by the sea, the cook, the wobbling logo with
// its spinning ring, the play, more-fun and rate-us buttons and the settings menu.
#pragma once

#include <memory>

#include "scenes/scene_furniture.h"
#include "scenes/seaside_backdrop.h"
#include "scenes/settings_menu.h"
#include "services/state_contributor.h"

class MainScene : public FurnishedLayer, public StateContributor {
  public:
    static engine::Ref<MainScene> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "MainScene"; }
    bool init() override;

    // Runs the settings menu; the positioning aid moves the ring.
    bool onTouchBegan(engine::Touch* touch) override;
    void btnCallBack(engine::MenuItem* item);
    void hideMenuChild(float dt);

    // The `menu` object of the state dump.
    void writeState(engine::JsonWriter& out) const override;

    SettingsMenu* getSettingsMenu() const { return settingsMenu.get(); }

    engine::MenuItem* playItem = nullptr;
    engine::MenuItem* moreFunItem = nullptr;
    engine::MenuItem* rateUsItem = nullptr;
    engine::Menu* buttonMenu = nullptr;
    engine::Sprite* logoSprite = nullptr;
    engine::Sprite* ringSprite = nullptr;
    CookPieces cook;
    // Play was tapped before the loading scene's files were in (the browser fetches them after
    // the first frame): the button stays pressed and the loading scene opens when they land.
    bool playWaiting = false;

  private:
    void openLoadingScene();

    std::unique_ptr<SettingsMenu> settingsMenu;
};
