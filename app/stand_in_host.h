// StandInHost: the host of the game outside the phone app, standing in for the app around it:
// the exit dialogue asks whether to quit (and is missing in a page, which has no dialogue). There
// is no advertising network: the interstitial the loading scene asks for "closes" a short, fixed
// time after it shows, so that the loading scene is seen but not waited on; a host can also be
// built with no advertising methods at all (the loading scene then runs its whole time). The
// window, the headless run, the bot and the page each build one and hand it to the session; a
// phone app's own host would take its place.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/host.h"

// What the host offers the game.
struct HostSettings {
    // The exit dialogue exists (asked through the askYesNo hook; declined without one).
    bool exitDialogue = true;
    // How long the loading scene shows before a host without adverts reports its interstitial
    // closed: long enough to see the scene, short enough not to wait on it.
    static constexpr double kLoadingShowing = 1.5;
    // Seconds of the host's clock after the first interstitial is shown until the host reports it
    // closed; unset: the host has no advertising methods at all.
    std::optional<double> interstitialClosedAfter = kLoadingShowing;
};

// The simulated interstitial: each one requested is shown once and reported closed `closeAfter`
// seconds later.
class InterstitialStub {
  public:
    explicit InterstitialStub(double closeAfter) : closeAfter_(closeAfter) {}
    void requested() { shownAt_.reset(); }
    void shown(double now) {
        if (!shownAt_) shownAt_ = now;
    }
    bool isShown() const { return shownAt_.has_value(); }
    bool isClosed(double now) const { return shownAt_ && now >= *shownAt_ + closeAfter_ - 1e-9; }

  private:
    double closeAfter_;
    std::optional<double> shownAt_;
};

class StandInHost : public engine::Host {
  public:
    struct Hooks {
        std::function<double()> clock; // seconds of the run (unset: the director's time)
        std::function<bool(const std::string& question)> askYesNo;
        std::function<void()> quit;
    };

    StandInHost(const HostSettings& settings, Hooks hooks);
    engine::HostAnswer callStaticMethod(const std::string& classPath, const std::string& method,
                                        const std::string& signature) override;
    // Forgets the calls and any interstitial shown.
    void newRun() override;

    // Every method asked for, in order.
    const std::vector<std::string>& calls() const { return calls_; }
    // A long run forgets them now and then, so that they do not count as the game's memory.
    void clearCalls() { calls_.clear(); }

    static constexpr const char* kExitQuestion = "Do you want to quit Tarvolin?";

  private:
    Hooks hooks_;
    HostSettings settings_;
    std::optional<InterstitialStub> interstitial_;
    std::vector<std::string> calls_;
};

// The advertising methods the game may ask the host for.
const std::vector<std::string>& advertisingMethods();
