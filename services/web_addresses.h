// The three web pages the game opens: the store's developer page, this app's store page and the
// privacy policy. Settings with defaults here; the program's options may replace them.
#pragma once

#include <string>

class WebAddresses {
  public:
    static constexpr const char* kDefaultDeveloperUrl =
        "https://store.example.org/store/apps/developer?id=TarvolinStudio";
    static constexpr const char* kDefaultStoreUrl =
        "https://store.example.org/store/apps/details?id=org.tarvolin.game";
    static constexpr const char* kDefaultPrivacyUrl =
        "https://www.example.org/tarvolin/privacy-policy.html";

    // The developer's page in the app store (more games, more fun).
    static const std::string& developerUrl();
    // This app's own page in the app store (rate us).
    static const std::string& storeUrl();
    // The privacy-policy page.
    static const std::string& privacyUrl();

    static void setDeveloperUrl(const std::string& url);
    static void setStoreUrl(const std::string& url);
    static void setPrivacyUrl(const std::string& url);
    // Back to the defaults (a fresh game: resetGameState).
    static void resetToDefaults();
};
