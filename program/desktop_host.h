// The host of the desktop program, standing in for the phone app around the game: the exit
// dialogue asks whether to quit; the advertising methods are missing unless the program is told
// to simulate an interstitial that closes some seconds after it shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/host.h"
#include "program/options.h"

// The simulated interstitial: shown once, reported closed `closeAfter` seconds later.
class InterstitialStub {
  public:
    explicit InterstitialStub(double closeAfter) : closeAfter_(closeAfter) {}
    void shown(double now) {
        if (!shownAt_) shownAt_ = now;
    }
    bool isShown() const { return shownAt_.has_value(); }
    bool isClosed(double now) const { return shownAt_ && now >= *shownAt_ + closeAfter_ - 1e-9; }

  private:
    double closeAfter_;
    std::optional<double> shownAt_;
};

class DesktopHost : public engine::Host {
  public:
    struct Hooks {
        std::function<double()> clock; // simulated seconds
        std::function<bool(const std::string& question)> askYesNo;
        std::function<void()> quit;
    };

    DesktopHost(const HostOptions& options, Hooks hooks);
    engine::HostAnswer callStaticMethod(const std::string& classPath, const std::string& method,
                                        const std::string& signature) override;

    // Every method asked for, in order.
    const std::vector<std::string>& calls() const { return calls_; }

    static constexpr const char* kExitQuestion = "Do you want to quit Tarvolin?";

  private:
    Hooks hooks_;
    std::optional<InterstitialStub> interstitial_;
    std::vector<std::string> calls_;
};

// The advertising methods the game may ask the host for.
const std::vector<std::string>& advertisingMethods();
