// HostBridge: the game's calls into the host activity's static methods (advertising, the exit
// dialogue). A method the host lacks is skipped without a word.
#pragma once

#include <string>

#include "engine/input/key_code.h"

class HostBridge {
  public:
    // The class that holds the host's static methods; a setting, with a default.
    static constexpr const char* kDefaultClassPath = "org/tarvolin/game/TarvolinActivity";
    static void setClassPath(const std::string& classPath);
    static const std::string& getClassPath();

    // Calls a method without arguments or result ("()V"). False when the host lacks it.
    static bool callVoid(const char* method);
    // Calls a method answering a bool ("()Z"); false when the host lacks it or answers false.
    static bool callBool(const char* method);

    static void showExitDialogue() { callVoid("showExitDialogue"); }
    static void showAddBanner() { callVoid("showAddBanner"); }
    static void hideAddBanner() { callVoid("hideAddBanner"); }
    static void requestNewInterstitial() { callVoid("requestNewInterstitial"); }
    static void showAdmobInterstitial() { callVoid("showAdmobInterstitial"); }
    static bool isInterstialClosed() { return callBool("isInterstialClosed"); }

    // What every scene does when a key is released: the back key asks the host for its exit
    // dialogue; every key is logged.
    static void onKeyReleased(engine::KeyCode key);
};
