// SDL events to the game's input: the mouse as touch 0 (never twice for one finger), fingers as
// touches 1 and up, positions in design points on high-DPI and stretched windows, the back key,
// the fullscreen toggles, and the window going to the background and back.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/sdl/sdl_input.h"
#include "engine_test.h"

namespace {

using engine::Vec2;

// One touch callback, kept as values and not as a pointer to the touch, so later moves cannot
// change what was recorded.
struct Seen {
    std::string what;
    int id;
    Vec2 at;
};

class RecordingLayer : public engine::Layer {
  public:
    std::vector<Seen> seen;
    std::vector<engine::KeyCode> keys;
    // The comma records the touch first and then gives true as the result.
    bool onTouchBegan(engine::Touch* t) override { return record("began", t), true; }
    void onTouchMoved(engine::Touch* t) override { record("moved", t); }
    void onTouchEnded(engine::Touch* t) override { record("ended", t); }
    void onTouchCancelled(engine::Touch* t) override { record("cancelled", t); }
    // Releases alone are recorded, so a key pressed and let go leaves one entry in keys.
    void onKeyReleased(engine::KeyCode key) override { keys.push_back(key); }

  private:
    void record(const char* what, engine::Touch* t) {
        seen.push_back({what, t->id, t->getLocation()});
    }
};

// The position is in window points, not pixels. A which of SDL_TOUCH_MOUSEID marks an event that
// SDL made from a finger; the default 0 stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's points.
// All fingers share one touch device here, so the finger id alone tells them apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// The positions pass through several float scalings, so they are compared with a small tolerance.
void expectAt(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

class SdlInputTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Ref<RecordingLayer> layer = engine::makeRef<RecordingLayer>();
        layer->init();
        layer->enableTouchHandlers(true);
        layer->setKeypadEnabled(true);
        // The local Ref ends with this method. From then on layer_ relies on the running scene to
        // keep the layer alive, so a test that replaces the scene must not use it any more.
        layer_ = layer.get();
        director().runWithScene(engine::Scene::createWith(layer.get()));
        frames(1);
        // A high-DPI window: 1200 x 600 points, 2400 x 1200 pixels; the design area is stretched.
        director().setFrameSize(engine::Size(2400, 1200));
        // The handlers are given by position: quit, toggle fullscreen, background, foreground,
        // resize, expose. Background and foreground write letters into one string, because their
        // order matters and not just their number.
        input_ = std::make_unique<engine::SdlInput>(
            director().getEventDispatcher(),
            engine::SdlInput::Handlers{[this] { ++quits_; }, [this] { ++toggles_; },
                                       [this] { events_ += "B"; }, [this] { events_ += "F"; },
                                       [this] { ++resizes_; }, [this] { ++exposures_; }});
        // Points and pixels differ by a factor of 2 here, so mixing them up would put every touch
        // in the wrong place.
        input_->setSizes(engine::Size(1200, 600), engine::Size(2400, 1200));
    }

    // Events go straight to the input and not through SDL's queue, so their effect can be checked
    // right after the call.
    void send(const SDL_Event& e) { input_->handle(e); }

    RecordingLayer* layer_ = nullptr;
    std::unique_ptr<engine::SdlInput> input_;
    int quits_ = 0, toggles_ = 0, resizes_ = 0, exposures_ = 0;
    std::string events_;
};

TEST_F(SdlInputTest, TheMouseIsTouchZeroInDesignPoints) {
    send(mouseMotion(10, 10)); // moving without a button is not a touch
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 150));
    send(mouseMotion(600, 300));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 600, 300, 0,
                     SDL_BUTTON_RIGHT)); // other buttons do nothing
    send(mouseButton(SDL_MOUSEBUTTONUP, 1200, 600));
    // Five events but three callbacks: the move without a button and the right button leave no
    // trace, even with the left one held.
    ASSERT_EQ(layer_->seen.size(), 3u);
    EXPECT_EQ(layer_->seen[0].what, "began");
    EXPECT_EQ(layer_->seen[0].id, 0);
    // (300, 150) points -> (600, 300) pixels -> design (240, 640 - 160).
    expectAt(layer_->seen[0].at, Vec2(240, 480));
    EXPECT_EQ(layer_->seen[1].what, "moved");
    expectAt(layer_->seen[1].at, Vec2(480, 320));
    EXPECT_EQ(layer_->seen[2].what, "ended");
    // The bottom right corner of the window is the design point (960, 0), as y grows upwards in
    // the design and downwards in the window.
    expectAt(layer_->seen[2].at, Vec2(960, 0));
    EXPECT_FALSE(input_->isMouseDown());
}

TEST_F(SdlInputTest, AFingerCountsOnceNotAlsoAsTheMouseSdlMakesOfIt) {
    // A quarter of 1200 x 600 points is (300, 150), the very place of the mouse event that
    // follows. Both would land on the design point (240, 480).
    send(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 150, SDL_TOUCH_MOUSEID));
    send(finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
    send(mouseMotion(600, 300, SDL_TOUCH_MOUSEID));
    send(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    send(mouseButton(SDL_MOUSEBUTTONUP, 600, 300, SDL_TOUCH_MOUSEID));
    ASSERT_EQ(layer_->seen.size(), 3u);
    EXPECT_EQ(layer_->seen[0].what, "began");
    // Id 0 stays with the mouse, so the first finger gets 1. An id of 0 here would mean that SDL's
    // copy had been taken instead of the finger.
    EXPECT_EQ(layer_->seen[0].id, 1);
    expectAt(layer_->seen[0].at, Vec2(240, 480));
    expectAt(layer_->seen[1].at, Vec2(480, 320));
    EXPECT_EQ(layer_->seen[2].what, "ended");
    EXPECT_EQ(input_->fingersDown(), 0u);
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeIdsFromOne) {
    send(finger(SDL_FINGERDOWN, 500, 0.1f, 0.1f));
    send(finger(SDL_FINGERDOWN, 77, 0.2f, 0.2f));
    send(finger(SDL_FINGERUP, 500, 0.1f, 0.1f));
    // Fingers 500 and 77 took 1 and 2. Lifting 500 frees 1, and the new finger gets that, not 3,
    // whatever the size of SDL's own id.
    send(finger(SDL_FINGERDOWN, 123456789, 0.3f, 0.3f)); // reuses the id 500 had
    send(finger(SDL_FINGERMOTION, 31337, 0.3f, 0.3f));   // a finger never put down
    std::vector<std::pair<std::string, int>> seen;
    for (const Seen& s : layer_->seen)
        seen.emplace_back(s.what, s.id);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{
                        {"began", 1}, {"began", 2}, {"ended", 1}, {"began", 1}}));
}

TEST_F(SdlInputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    send(key(SDL_KEYUP, SDLK_AC_BACK));
    send(key(SDL_KEYUP, SDLK_a));
    // Four events give three entries, since the press of Escape is not recorded. A key without a
    // meaning of its own still arrives, as Other.
    EXPECT_EQ(layer_->keys,
              (std::vector<engine::KeyCode>{engine::KeyCode::Back, engine::KeyCode::Back,
                                            engine::KeyCode::Other}));
}

TEST_F(SdlInputTest, F11AndAltEnterToggleFullscreenWithoutReachingTheGame) {
    send(key(SDL_KEYDOWN, SDLK_F11));
    send(key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1)); // held: no second toggle
    send(key(SDL_KEYUP, SDLK_F11));
    send(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    // The release comes without Alt, as when Alt is let go first. It must still be held back
    // because its press was the shortcut; looking at the modifiers of the release would let an
    // Enter through to the game.
    send(key(SDL_KEYUP, SDLK_RETURN));
    send(key(SDL_KEYDOWN, SDLK_RETURN)); // Enter alone is a key for the game
    send(key(SDL_KEYUP, SDLK_RETURN));
    // Toggling happens on the press: one for F11 and one for Alt+Enter.
    EXPECT_EQ(toggles_, 2);
    EXPECT_EQ(layer_->keys, std::vector<engine::KeyCode>{engine::KeyCode::Enter});
}

TEST_F(SdlInputTest, LosingTheWindowEntersTheBackgroundOnceAndCancelsTheGesture) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 150));
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    // Getting the focus back is not enough while the window is minimised, so no "F" may follow
    // yet.
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED)); // still minimised
    EXPECT_EQ(events_, "B");
    send(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(events_, "BF");
    // The touch began and was cancelled on the way to the background; the second reason to be
    // there cancels nothing more.
    ASSERT_EQ(layer_->seen.size(), 2u);
    EXPECT_EQ(layer_->seen[1].what, "cancelled");
    send(mouseButton(SDL_MOUSEBUTTONUP, 300, 150)); // the cancelled touch does not end later
    EXPECT_EQ(layer_->seen.size(), 2u);

    // Hiding and showing make a second full round, which shows that the state was reset after the
    // first.
    send(window(SDL_WINDOWEVENT_HIDDEN));
    send(window(SDL_WINDOWEVENT_SHOWN));
    EXPECT_EQ(events_, "BFBF");
}

TEST_F(SdlInputTest, ClosingQuitsAndResizingAndUncoveringAreReported) {
    send(window(SDL_WINDOWEVENT_SIZE_CHANGED));
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    send(window(SDL_WINDOWEVENT_EXPOSED)); // uncovered while paused: to be drawn again
    // Exposure is reported even without the focus, so a paused game can still redraw its picture.
    EXPECT_EQ(exposures_, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send(quit);
    send(window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_EQ(resizes_, 1);
    // SDL_QUIT and the closing of the window each call the quit handler, and SDL sends both when
    // the last window is closed. The handler must therefore bear being called twice.
    EXPECT_EQ(quits_, 2);
}

// The translation is static, so it needs neither a window nor the fixture. Several SDL keys may
// share one game key, as the keypad's Enter does with the main one, and an unlisted key becomes
// Other.
TEST(SdlInputKeys, TranslatesTheKeysTheGameKnows) {
    EXPECT_EQ(engine::SdlInput::translateKey(SDLK_ESCAPE), engine::KeyCode::Back);
    EXPECT_EQ(engine::SdlInput::translateKey(SDLK_AC_BACK), engine::KeyCode::Back);
    EXPECT_EQ(engine::SdlInput::translateKey(SDLK_MENU), engine::KeyCode::Menu);
    EXPECT_EQ(engine::SdlInput::translateKey(SDLK_SPACE), engine::KeyCode::Space);
    EXPECT_EQ(engine::SdlInput::translateKey(SDLK_KP_ENTER), engine::KeyCode::Enter);
    EXPECT_EQ(engine::SdlInput::translateKey(SDLK_z), engine::KeyCode::Other);
}

} // namespace
