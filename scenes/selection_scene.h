// SelectionScene: the level selection, and the holder of the game-wide level record and the key
// of the stored progress. Forty-five level numbers on three sliding boards; an open number starts
// its level.
#pragma once

#include <array>
#include <memory>

#include "levels/level_info.h"
#include "scenes/scene_furniture.h"
#include "scenes/seaside_backdrop.h"
#include "scenes/settings_menu.h"
#include "services/state_contributor.h"

class SelectionScene : public FurnishedLayer, public StateContributor {
  public:
    // The current level record; never null while the program runs.
    static LevelInfo* levelInfo;
    // Key of the progress integer in the store.
    static const char* const UNLOCK_LEVEL_NUM;

    static constexpr int kBoards = 3;
    static constexpr int kLevelsPerBoard = 15;
    static constexpr float kBoardY = 254.11f;
    static constexpr float kFirstBoardX = 471.56f;

    static engine::Ref<SelectionScene> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "SelectionScene"; }
    bool init() override;

    // The settings menu with its home button, then the open level numbers.
    bool onTouchBegan(engine::Touch* touch) override;
    // Touch moved and ended do nothing here.
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // The right arrow: the next board slides in.
    void nextLevelWindow(engine::MenuItem* item);
    // The left arrow: the previous board slides back.
    void prevLevelWindow(engine::MenuItem* item);
    void hideMenuChild(float dt);

    // The `selection` and `menu` objects of the state dump.
    void writeState(engine::JsonWriter& out) const override;

    // Board b (1 to 3) and level n's number picture (1 to 45).
    engine::Sprite* levelWindow(int b) const { return levelWindows[static_cast<size_t>(b - 1)]; }
    engine::Sprite* levelButton(int n) const { return levelButtons[static_cast<size_t>(n - 1)]; }
    // The highest open level (1 to 45), from the store as the scene shows it.
    int getOpenLevels() const { return openLevels; }
    SettingsMenu* getSettingsMenu() const { return settingsMenu.get(); }

    // Null when the particle file can't be loaded.
    engine::ParticleSystem* particle = nullptr;
    std::array<engine::Sprite*, kBoards> levelWindows{};
    std::array<engine::Sprite*, kBoards * kLevelsPerBoard> levelButtons{};
    int currentWindow = 1;
    engine::MenuItem* nextArrow = nullptr;
    engine::MenuItem* prevArrow = nullptr;
    engine::Menu* arrowMenu = nullptr;
    engine::Sprite* titleText = nullptr;
    CookPieces cook;

  private:
    // Whether a child of the unfolded settings menu takes a touch at `world` before the arrows
    // drawn under it.
    bool menuChildTakes(engine::Vec2 world) const;
    void buildBoards();
    // Opens the numbers the stored progress allows and lights each tile's best stars; again
    // whenever progress stored elsewhere (another browser tab) comes in.
    void showProgress();
    void slideBoard(int b, float x);
    void burst();
    float boardWidth() const;

    int openLevels = 1;
    unsigned long storeChangesShown_ = 0;
    std::unique_ptr<SettingsMenu> settingsMenu;
};
