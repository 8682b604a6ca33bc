// The command line's part in starting the game.
#include "program/startup.h"

#include <system_error>

#include "app/scene_registry.h"
#include "engine/base/log.h"
#include "program/demo_scene.h"

#ifndef TARVOLIN_INSTALLED_ASSET_DIR
// Used when the build sets no folder of its own; findAssetRoot tries it last.
#define TARVOLIN_INSTALLED_ASSET_DIR "/usr/local/share/tarvolin/assets"
#endif
#ifndef TARVOLIN_ASSETS_FROM_BINDIR
// Relative to the program's folder: from /opt/game/bin it leads to
// /opt/game/share/tarvolin/assets.
#define TARVOLIN_ASSETS_FROM_BINDIR "../share/tarvolin/assets"
#endif

// The demo is added by hand because sessionSettings handles that name itself, through a builder.
std::vector<std::string> startSceneNames() {
    std::vector<std::string> names = sceneNames();
    names.emplace_back("demo");
    return names;
}

namespace {

// Follows the link to the running program, so the result doesn't depend on the working directory.
// An empty path means the link could not be read.
std::filesystem::path programFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

// The error_code form reports a failed lookup as false instead of throwing.
bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

} // namespace

std::filesystem::path findAssetRoot(const std::string& option) {
    if (!option.empty()) {
        if (!isFolder(option))
            engine::logWarning("the asset folder '%s' does not exist", option.c_str());
        // A folder named by the user is final: a missing one gets a warning, with no fallback to
        // the places below.
        return option;
    }
    const std::filesystem::path folder = programFolder();
    const std::filesystem::path beside = folder / "assets";
    if (isFolder(beside)) return beside;
    // An installation: the data folder next to the program's, wherever the prefix went.
    const std::filesystem::path relative =
        (folder / TARVOLIN_ASSETS_FROM_BINDIR).lexically_normal();
    // Without a known program folder this path would be resolved against the working directory, so
    // it is skipped.
    if (!folder.empty() && isFolder(relative)) return relative;
    const std::filesystem::path installed = TARVOLIN_INSTALLED_ASSET_DIR;
    if (isFolder(installed)) return installed;
    engine::logWarning(
        "no asset folder found (looked in '%s' and '%s'); pictures and sounds will be missing",
        beside.string().c_str(), installed.string().c_str());
    return beside;
}

SessionSettings sessionSettings(const ProgramOptions& options) {
    SessionSettings settings;
    settings.assetRoot = findAssetRoot(options.assetsDir).string();
    // Either the builder or the scene name is set here, never both.
    if (options.startScene == "demo")
        settings.buildFirstScene = createDemoScene;
    else
        settings.startScene = options.startScene;
    settings.level = options.level;
    settings.assetScale = options.assetScale;
    settings.stretch = options.stretch;
    settings.developerUrl = options.developerUrl;
    settings.storeUrl = options.storeUrl;
    settings.privacyUrl = options.privacyUrl;
    return settings;
}

SessionSettings headlessSettings(const ProgramOptions& options) {
    SessionSettings settings = sessionSettings(options);
    settings.frameSize = engine::Size(float(options.width), float(options.height));
    return settings;
}

HostSettings hostSettings(const ProgramOptions& options) {
    HostSettings settings;
    settings.interstitialClosedAfter = options.host.interstitialClosedAfter;
    return settings;
}

// Starts from the headless settings and then clears both ways of choosing a first scene, so
// --start has no effect on these runs.
SessionSettings botSettings(const ProgramOptions& options) {
    SessionSettings settings = headlessSettings(options);
    // The drivers choose the scenes.
    settings.startScene.clear();
    settings.buildFirstScene = nullptr;
    return settings;
}

// Takes the host's defaults, whatever the command line says about interstitials.
HostSettings botHostSettings() { return HostSettings{}; }
