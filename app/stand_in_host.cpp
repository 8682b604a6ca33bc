// The stand-in host's answers.
#include "app/stand_in_host.h"

#include "engine/base/log.h"
#include "engine/director.h"

// The list is built once and kept until the process ends, so callers may hold the reference.
const std::vector<std::string>& advertisingMethods() {
    static const std::vector<std::string> methods = {"requestNewInterstitial",
                                                     "showAdmobInterstitial", "showAddBanner",
                                                     "hideAddBanner", "isInterstialClosed"};
    return methods;
}

StandInHost::StandInHost(const HostSettings& settings, Hooks hooks)
    : hooks_(std::move(hooks)), settings_(settings) {
    // Filling in the default here lets callStaticMethod call the clock without checking it.
    if (!hooks_.clock) hooks_.clock = [] { return engine::Director::getInstance().getTotalTime(); };
    newRun();
}

// Also called by GameSession::start before each launch. A new stub replaces the old one, so an
// interstitial shown in an earlier run can't count as closed in this one.
void StandInHost::newRun() {
    calls_.clear();
    interstitial_.reset();
    if (settings_.interstitialClosedAfter)
        interstitial_.emplace(*settings_.interstitialClosedAfter);
}

engine::HostAnswer StandInHost::callStaticMethod(const std::string& classPath,
                                                 const std::string& method,
                                                 const std::string& signature) {
    (void)classPath;
    (void)signature;
    // Comes before the answer, so calls() also lists methods the host turns out not to have.
    calls_.push_back(method);
    if (method == "showExitDialogue" && settings_.exitDialogue) {
        // Without an askYesNo hook the question counts as declined, and the game still gets done
        // as its answer.
        if (hooks_.askYesNo && hooks_.askYesNo(kExitQuestion)) {
            engine::logInfo("the player chose to quit");
            if (hooks_.quit) hooks_.quit();
        }
        return engine::HostAnswer::done();
    }
    // No stub means no advertising methods at all, the banner calls included.
    if (!interstitial_) return engine::HostAnswer::notFound();
    const double now = hooks_.clock();
    // With a delay of 1.5, an interstitial shown at 2.0 is reported closed from 3.5 on; before any
    // is shown the answer is false.
    if (method == "isInterstialClosed")
        return engine::HostAnswer::boolean(interstitial_->isClosed(now));
    if (method == "showAdmobInterstitial") {
        // Showing again without a new request keeps the first time, so repeated calls don't put
        // off the closing.
        interstitial_->shown(now);
        return engine::HostAnswer::done();
    }
    if (method == "requestNewInterstitial") {
        // Forgets the time of the last showing, so the answer to isInterstialClosed is false until
        // the next one is shown.
        interstitial_->requested();
        return engine::HostAnswer::done();
    }
    // Banners are only acknowledged; nothing about them is remembered.
    if (method == "showAddBanner" || method == "hideAddBanner") return engine::HostAnswer::done();
    return engine::HostAnswer::notFound();
}
