// The desktop host's answers.
#include "app/desktop_host.h"

#include "engine/base/log.h"

// The list is built on the first call and lives until the process ends, so the returned reference
// stays valid.
const std::vector<std::string>& advertisingMethods() {
    static const std::vector<std::string> methods = {"requestNewInterstitial",
                                                     "showAdmobInterstitial", "showAddBanner",
                                                     "hideAddBanner", "isInterstialClosed"};
    return methods;
}

DesktopHost::DesktopHost(const HostSettings& settings, Hooks hooks)
    : hooks_(std::move(hooks)), exitDialogue_(settings.exitDialogue) {
    // With no closing delay set, interstitial_ stays empty, and callStaticMethod then answers
    // every advertising method with notFound.
    if (settings.interstitialClosedAfter) interstitial_.emplace(*settings.interstitialClosedAfter);
}

engine::HostAnswer DesktopHost::callStaticMethod(const std::string& classPath,
                                                 const std::string& method,
                                                 const std::string& signature) {
    (void)classPath;
    (void)signature;
    // Recorded before any answer is chosen, so a method that ends in notFound is listed too.
    calls_.push_back(method);
    // With the dialogue switched off, this name matches nothing further down and ends in notFound.
    if (method == "showExitDialogue" && exitDialogue_) {
        // A missing askYesNo hook counts as a no. Either way the call is answered as done; quit
        // runs only after a yes.
        if (hooks_.askYesNo && hooks_.askYesNo(kExitQuestion)) {
            engine::logInfo("the player chose to quit");
            if (hooks_.quit) hooks_.quit();
        }
        return engine::HostAnswer::done();
    }
    if (!interstitial_) return engine::HostAnswer::notFound();
    // Without a clock hook, the time handed on is 0.0 at every call.
    const double now = hooks_.clock ? hooks_.clock() : 0.0;
    if (method == "isInterstialClosed")
        return engine::HostAnswer::boolean(interstitial_->isClosed(now));
    if (method == "showAdmobInterstitial") {
        interstitial_->shown(now);
        return engine::HostAnswer::done();
    }
    if (method == "requestNewInterstitial") {
        interstitial_->requested();
        return engine::HostAnswer::done();
    }
    if (method == "showAddBanner" || method == "hideAddBanner") return engine::HostAnswer::done();
    return engine::HostAnswer::notFound();
}
