// LoadingScene: stands between the menus and the game, gives the host room for an interstitial,
// then routes to the scene that sceneNum names.
#pragma once

#include "scenes/scene_furniture.h"
#include "services/state_contributor.h"

class LoadingScene : public FurnishedLayer, public StateContributor {
  public:
    // 1 level selection, 2 level completed, 3 game over.
    static int sceneNum;
    // Loading time left, in seconds.
    static float currentTime;

    static engine::Ref<LoadingScene> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "LoadingScene"; }
    bool init() override;

    // A finger on the screen pauses the whole engine (the timer, the bar and every animation);
    // lifting it resumes. A cancelled touch resumes too, so a lost touch can't freeze the game.
    // Once the scene has asked for the next one a touch no longer pauses, and leaving undoes a
    // pause still standing: the release of a finger held across the change reaches no one.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // The timer: fills the bar, asks the host to show its interstitial and leaves when the time
    // has run out, or when the host reports the interstitial closed: then the bar first runs on
    // to full in kFillSeconds, so that the player sees the loading finish.
    void changeTime(float dt);
    static constexpr float kFillSeconds = 0.3f;
    // Replaces the scene by the one sceneNum names; any other value leaves this scene standing.
    // While the assets have not all arrived it waits for them first, its bar full and a line
    // under it saying what it waits for.
    void goToNextScene();
    // Leaving, it lets the picture cache drop its random background and bar: each visit draws
    // new ones, and kept, all six full-screen backgrounds would stay in memory for good.
    void onExit() override;

    // The `loading` object of the state dump.
    void writeState(engine::JsonWriter& out) const override;

    engine::Sprite* loadingBar = nullptr;
    engine::Label* waitingLine = nullptr; // shown while the assets are still on their way
    bool isInterstitialClosed = false;
    float loadingProgress = 0;
    float timeStep = 0.01f;
    float totalTime = 12;
    bool leaving = false; // the next scene has been asked for
};
