// KitchenBot: plays a running level through touches as a player would: reads each window's
// order, cooks and builds the dish, drags it onto the window. Knows the dishes of the first
// levels (burgers, hot dogs, fries, coffee, ice cream).
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"

class PlayingScene;

class KitchenBot {
  public:
    // `frames(n)` lets n frames of the animation interval pass (the test's clock).
    explicit KitchenBot(std::function<void(int)> frames);

    // Serves orders until the playing scene is left or `maxSeconds` of play have passed. True when
    // the scene was left with the level won (the routing number names the level-completed scene).
    bool winLevel(double maxSeconds);

    // What the bot did, one line per dish, for a failure message.
    const std::string& journal() const { return journal_; }

  private:
    PlayingScene* scene() const;
    bool stillPlaying() const { return scene() != nullptr; }
    void wait(double seconds);
    bool waitUntil(const std::function<bool()>& ready, double maxSeconds);

    // A gesture from one point to another; `to` is where the carried item should end up, which
    // is 35 points above the finger.
    void carry(engine::Vec2 from, engine::Vec2 itemTo);
    void tapAt(engine::Vec2 p);

    bool serveOne(int window, int id);
    bool makeBurger(const char* salad, const char* food, engine::Node*& dish);
    bool makeHotDog(const char* ketchup, engine::Node*& dish);
    engine::Node* cookOn(bool grill, const char* trayItem);
    bool takeFromMachine(engine::Node* machine, const char* cup, const char* full,
                         engine::Node* window);
    void binIfStillThere(engine::Node* dish);
    void scrollTrayToShow(engine::Node* item);
    // Writes why a dish failed into the journal; false.
    bool note(const std::string& what);

    std::function<void(int)> frames_;
    double played_ = 0;
    std::string journal_;
};
