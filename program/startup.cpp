// Program start-up shared by the desktop and headless runs.
#include "program/startup.h"

#include <system_error>

#include "app/game_application.h"
#include "app/scene_registry.h"
#include "engine/base/log.h"
#include "program/demo_scene.h"
#include "services/web_addresses.h"

#ifndef TARVOLIN_INSTALLED_ASSET_DIR
#define TARVOLIN_INSTALLED_ASSET_DIR "/usr/local/share/tarvolin/assets"
#endif
#ifndef TARVOLIN_ASSETS_FROM_BINDIR
#define TARVOLIN_ASSETS_FROM_BINDIR "../share/tarvolin/assets"
#endif

std::vector<std::string> startSceneNames() {
    std::vector<std::string> names = sceneNames();
    names.emplace_back("demo");
    return names;
}

namespace {

std::filesystem::path programFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

} // namespace

std::filesystem::path findAssetRoot(const std::string& option) {
    if (!option.empty()) {
        if (!isFolder(option))
            engine::logWarning("the asset folder '%s' does not exist", option.c_str());
        return option;
    }
    const std::filesystem::path folder = programFolder();
    const std::filesystem::path beside = folder / "assets";
    if (isFolder(beside)) return beside;
    // An installation: the data folder next to the program's, wherever the prefix went.
    const std::filesystem::path relative =
        (folder / TARVOLIN_ASSETS_FROM_BINDIR).lexically_normal();
    if (!folder.empty() && isFolder(relative)) return relative;
    const std::filesystem::path installed = TARVOLIN_INSTALLED_ASSET_DIR;
    if (isFolder(installed)) return installed;
    engine::logWarning(
        "no asset folder found (looked in '%s' and '%s'); pictures and sounds will be missing",
        beside.string().c_str(), installed.string().c_str());
    return beside;
}

void configureFirstScene(const ProgramOptions& options, std::shared_ptr<StartReport> report) {
    if (options.startScene.empty()) {
        GameApplication::firstSceneFactory = nullptr;
        return;
    }
    const std::string name = options.startScene;
    const int level = options.level;
    GameApplication::firstSceneFactory = [name, level, report]() -> engine::Ref<engine::Scene> {
        if (name == "demo") return createDemoScene();
        std::string error;
        engine::Ref<engine::Scene> scene = createSceneByName(name, level, error);
        if (!scene && report)
            report->error = error.empty() ? "the scene could not be built" : error;
        return scene;
    };
}

void applyWebAddresses(const ProgramOptions& options) {
    WebAddresses::resetToDefaults();
    if (!options.developerUrl.empty()) WebAddresses::setDeveloperUrl(options.developerUrl);
    if (!options.storeUrl.empty()) WebAddresses::setStoreUrl(options.storeUrl);
    if (!options.privacyUrl.empty()) WebAddresses::setPrivacyUrl(options.privacyUrl);
}
