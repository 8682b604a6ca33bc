// TutorialScene: four full-screen tutorial pages, each faded in, held and faded out in turn, then
// the main menu; a pulsing skip button goes to the main menu at once.
#pragma once

#include <array>

#include "scenes/scene_furniture.h"
#include "services/state_contributor.h"

class TutorialScene : public FurnishedLayer, public StateContributor {
  public:
    static engine::Ref<TutorialScene> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "TutorialScene"; }
    bool init() override;

    bool onTouchBegan(engine::Touch* touch) override;

    void showT1(float dt);
    void showT2();
    void showT3();
    void showT4();
    void goToMainScene();

    // The `tutorial` object of the state dump: the page showing and its opacity.
    void writeState(engine::JsonWriter& out) const override;
    int getPageShowing() const { return pageShowing; }

    std::array<engine::Sprite*, 4> tutorialPages{};
    engine::Sprite* skipBtn = nullptr;
    float displayTime = 6;
    float fadeTime = 0.5f;

  private:
    // Fade in, hold, fade out, then `next`.
    void showPage(int page, std::function<void()> next);
    int pageShowing = 1;
};
