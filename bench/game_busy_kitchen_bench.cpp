// One frame of the busiest kitchen: level 45 with all four windows open, food on every pan and
// grill, and a dish on every plate. Measures update plus drawing, and counts the draw calls and
// the overdraw (the GL renderer's plan of the frame, worked out on the CPU), and the texture
// memory the frame keeps resident with each picture set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/allocation_count.h"

#include "app/game_application.h"
#include "engine/audio/null_audio.h"
#include "engine/engine.h"
#include "engine/platform/null/null_platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/atlas.h"
#include "engine/render/coverage.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_batch.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/renderer.h"
#include "kitchen/foods.h"
#include "kitchen/node_names.h"
#include "levels/level_table.h"
#include "scenes/level_start.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"

namespace {

// One frame of the game's animation interval.
constexpr float kFrameStep = float(GameApplication::kAnimationInterval);

struct NullServices {
    engine::NullPlatform platform;
    engine::NullRenderer renderer;
    engine::NullAudio audio;
    engine::MemoryStore store;
    engine::NullHost host;
};

// Puts a cooking food on a station the way a drop does: child of the station, listed in the
// scene, on its cooking timeline.
void cookOn(PlayingScene& scene, PaneAndGrill* station, const char* foodName, bool pane) {
    const TrayFood* kind = trayFoodNamed(foodName);
    if (!kind) return;
    engine::Ref<Food> food = Food::createWithSpriteFrameName(foodPicture(*kind, "1.png").c_str());
    if (!food || !station) return;
    food->setName(kind->foodName);
    const engine::Size size = station->getContentSize();
    food->setPosition(size.width / 2, size.height / 2 + 10);
    station->addChild(food, 1);
    station->setIsEmpty(false);
    (pane ? scene.paneFoodArr : scene.grillFoodArr)->pushBack(food);
    if (pane) scene.showWhiteSmoke(food);
    Food* raw = food;
    food->runAction(engine::Sequence::create(
        {engine::DelayTime::create(scene.timeToChangeColor),
         engine::CallFunc::create([&scene, raw] { scene.changeColor(raw); })}));
}

void addPart(engine::Node* dish, const char* file, const char* name, int tag, int z) {
    engine::Ref<engine::Sprite> part = engine::Sprite::create(file);
    if (!part) return;
    part->setName(name);
    part->setTag(tag);
    const engine::Size size = dish->getContentSize();
    part->setPosition(size.width / 2, size.height / 2);
    dish->addChild(part, z);
}

void fillBurgerPlate(PlayingScene& scene, Plate* plate) {
    engine::Ref<Burger> burger =
        Burger::createWithSpriteFrameName("playingScene/shelf/burger/2.png");
    engine::Vec2 spot;
    if (!burger || !plate || !kitchen_gesture::burgerSpotOnPlate(plate->getName(), spot)) return;
    burger->setPosition(spot);
    plate->addChild(burger);
    addPart(burger, "playingScene/shelf/burger/1.png", node_names::kDishBottom,
            kitchen_gesture::kDownLayerTag, -3);
    addPart(burger, "playingScene/salad/leaves/leave.png", "leave", kitchen_gesture::kSaladTag, -1);
    addPart(burger, "playingScene/cookingFood/chickenPiece/2.png", "chickenPiece",
            kitchen_gesture::kCookedFoodTag, -2);
    burger->setIsContainedSalad(true);
    burger->setIsContainedCookingFood(true);
    plate->setIsEmpty(false);
    scene.burgerOnPlateArr->pushBack(burger);
}

void fillHotDogPlate(PlayingScene& scene, Plate* plate) {
    engine::Ref<HotDog> hotDog =
        HotDog::createWithSpriteFrameName("playingScene/shelf/hotDog/1.png");
    engine::Vec2 spot;
    if (!hotDog || !plate || !kitchen_gesture::hotDogSpotOnPlate(plate->getName(), spot)) return;
    hotDog->setPosition(spot);
    plate->addChild(hotDog);
    addPart(hotDog, "playingScene/salad/leaves/leave.png", "leave", 3, 0);
    addPart(hotDog, "playingScene/cookingFood/hotDog/2.png", "hotDog", 2, 0);
    addPart(hotDog, "playingScene/ketchup/1/layer.png", node_names::kRedKetchup,
            kitchen_gesture::kKetchupTag, 0);
    hotDog->setIsContainedLeave(true);
    hotDog->setIsContainedHotDogCookingFood(true);
    hotDog->setIsContainedKetchup(true);
    plate->setIsEmpty(false);
    scene.hotDogOnPlateArr->pushBack(hotDog);
}

// The busiest kitchen, built and settled; `scene` is null when the playing scene did not build
// (the director is shut down again then).
struct BusyKitchen {
    NullServices services;
    PlayingScene* scene = nullptr;

    // With the picture set of `assetScale` pixels a point, on a frame of as many pixels a point;
    // drawn with `renderer` when one is given, with the null renderer otherwise.
    explicit BusyKitchen(int assetScale = 1, engine::Renderer* renderer = nullptr);
    ~BusyKitchen() {
        if (scene) engine::Director::getInstance().shutdown();
    }
    BusyKitchen(const BusyKitchen&) = delete;
    BusyKitchen& operator=(const BusyKitchen&) = delete;
};

BusyKitchen::BusyKitchen(int assetScale, engine::Renderer* renderer) {
    engine::Services wiring;
    wiring.platform = &services.platform;
    wiring.renderer = renderer ? renderer : &services.renderer;
    wiring.audio = &services.audio;
    wiring.store = &services.store;
    wiring.host = &services.host;
    wiring.assetRoot = TARVOLIN_TEST_ASSET_DIR;
    wiring.assetScale = assetScale;
    engine::Director& director = engine::Director::getInstance();
    director.boot(wiring);
    GameApplication::prepareFreshGame();
    const engine::Size design = GameApplication::designFrame();
    director.setFrameSize(
        engine::Size(design.width * float(assetScale), design.height * float(assetScale)));
    engine::setMinimumLogLevel(engine::LogLevel::Warning);

    resetLevelRecordFromTable(45);
    director.runWithScene(PlayingScene::createScene());
    // All four windows up and settled.
    for (int i = 0; i < 300; ++i)
        director.frame(kFrameStep);
    scene = dynamic_cast<PlayingScene*>(director.getRunningScene()->getChildren().front().get());
    if (!scene) {
        director.shutdown();
        return;
    }

    // Every food of the tray once, so that every food's pictures are drawn.
    const char* paneFoods[] = {"chickenPiece", "fishPeice", "fish", "chickenLeg"};
    const char* grillFoods[] = {"hotDog", "seaFood1", "chickenFull", "seaFood2"};
    PaneAndGrill* panes[] = {scene->pane1, scene->pane2, scene->pane3, scene->pane4};
    PaneAndGrill* grills[] = {scene->grill1, scene->grill2, scene->grill3, scene->grill4};
    for (int i = 0; i < 4; ++i) {
        cookOn(*scene, panes[i], paneFoods[i], true);
        cookOn(*scene, grills[i], grillFoods[i], false);
    }
    Plate* burgerPlates[] = {scene->unlockBurgerPlate1, scene->unlockBurgerPlate2,
                             scene->unlockBurgerPlate3};
    Plate* hotDogPlates[] = {scene->unlockHotDogPlate1, scene->unlockHotDogPlate2,
                             scene->unlockHotDogPlate3};
    for (int i = 0; i < 3; ++i) {
        fillBurgerPlate(*scene, burgerPlates[i]);
        fillHotDogPlate(*scene, hotDogPlates[i]);
    }
    // Into the cooked stage, where the food bounces under its smoke.
    for (int i = 0; i < 600; ++i)
        director.frame(kFrameStep);
}

void BM_BusyKitchen45(benchmark::State& state) {
    BusyKitchen kitchen;
    if (!kitchen.scene) {
        state.SkipWithError("the playing scene did not build");
        return;
    }
    PlayingScene* scene = kitchen.scene;
    NullServices& services = kitchen.services;
    engine::Director& director = engine::Director::getInstance();

    // Overdraw of this frame (the same frame every run): the area it paints per point of the screen
    // (1.0 is the floor), as the GL renderer will draw it (pictures trimmed to what can show and to
    // what is not hidden), and as the draw list asks for it.
    engine::DrawList list;
    director.buildDrawList(list);
    engine::BatchPlan plan;
    const engine::Size screen = GameApplication::designFrame();
    engine::planBatches(list, services.renderer.atlas(), screen, screen, plan);
    const double overdraw = engine::planCoverage(plan, screen, screen);
    const double untrimmed = engine::drawListCoverage(list, screen);
    const double plannedQuads = double(plan.vertices.size() / 4);

    // Each iteration is a frame of simulated time; keep the clock from ending the level while
    // the benchmark runs far past its 900 seconds.
    for (auto _ : state) {
        scene->remainingTime = 600;
        director.frame(kFrameStep);
    }
    if (director.getRunningScene()->getChildren().front().get() != scene)
        state.SkipWithError("the playing scene was replaced during the run");
    state.counters["overdraw"] = overdraw;
    state.counters["overdraw_untrimmed"] = untrimmed;
    state.counters["planned_quads"] = plannedQuads;
    state.counters["draw_calls"] = services.renderer.lastFrameStats().drawCalls;
    state.counters["quads"] = services.renderer.lastFrameStats().quads;
}

// The texture memory of the busiest kitchen's frame with each picture set (the argument: its
// pixels a point): the atlas pages the renderer keeps for it (at the bytes a pixel each page is
// stored with), and the pixels of the pictures the frame draws at four bytes (what perfect
// packing at full depth would need). The two-pixel set has four times the pixels;
// its pages should not grow by more than three times, pages shared well and nothing resident
// that the frame does not use.
void BM_BusyKitchen45Textures(benchmark::State& state) {
    BusyKitchen kitchen(int(state.range(0)));
    if (!kitchen.scene) {
        state.SkipWithError("the playing scene did not build");
        return;
    }
    // Measured on the settled frame (the same frame every run), before the runs move it on.
    engine::Director& director = engine::Director::getInstance();
    director.frame(kFrameStep);
    const engine::TextureAtlas& atlas = kitchen.services.renderer.atlas();
    double pageBytes = 0;
    for (int page = 0; page < atlas.pageCount(); ++page) {
        const engine::Size size = atlas.pageDimensions(page);
        pageBytes += double(size.width) * double(size.height) * atlas.pageBytesPerPixel(page);
    }
    engine::DrawList list;
    director.buildDrawList(list);
    std::set<const engine::Texture*> drawn;
    double pictureBytes = 0;
    for (const engine::DrawCommand& cmd : list.commands())
        if (cmd.texture && drawn.insert(cmd.texture).second)
            pictureBytes += double(cmd.texture->getWidth()) * double(cmd.texture->getHeight()) * 4;
    const int pages = atlas.pageCount();
    // The time of a frame with the set's textures (the drawing itself is the null renderer's).
    for (auto _ : state) {
        kitchen.scene->remainingTime = 600;
        director.frame(kFrameStep);
    }
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["texture_MiB"] = pageBytes / kMiB;
    state.counters["pictures_MiB"] = pictureBytes / kMiB;
    state.counters["pages"] = pages;
}

// The GL renderer's planning of the busiest kitchen's frames as they come, into one plan kept from
// frame to frame as the renderer keeps its own: the time a frame's plan takes (manual time, the
// frame's update and walk left out), its allocations, and how many quads it trimmed afresh.
void BM_BusyKitchen45Plan(benchmark::State& state) {
    BusyKitchen kitchen;
    if (!kitchen.scene) {
        state.SkipWithError("the playing scene did not build");
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    engine::DrawList list;
    engine::BatchPlan plan;
    const engine::Size screen = GameApplication::designFrame();
    uint64_t allocations = 0, worked = 0, kept = 0;
    for (auto _ : state) {
        kitchen.scene->remainingTime = 600;
        director.frame(kFrameStep);
        director.buildDrawList(list);
        const uint64_t before = bench::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        engine::planBatches(list, kitchen.services.renderer.atlas(), screen, screen, plan);
        const auto end = std::chrono::steady_clock::now();
        allocations += bench::allocationCount() - before;
        worked += plan.trimsWorked;
        kept += plan.trimsKept;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double frames = double(state.iterations());
    state.counters["allocations"] = double(allocations) / frames;
    state.counters["trims_worked"] = double(worked) / frames;
    state.counters["trims_kept"] = double(kept) / frames;
    state.counters["planned_quads"] = double(plan.vertices.size() / 4);
}

// The fragments shaded a frame, in screens, as Mesa's software rasteriser counts them (its HUD's
// ps-invocations, written to a file each tenth of a second): the median of the periods after the
// first, or a negative number when there is no such file (another driver, or no HUD).
double shadedScreens(const std::filesystem::path& dump, double screenPixels) {
    std::ifstream in(dump / "ps_invocations");
    std::vector<double> values;
    for (double v; in >> v;)
        values.push_back(v);
    if (values.size() < 2) return -1;
    values.erase(values.begin());
    std::sort(values.begin(), values.end());
    return values[values.size() / 2] / screenPixels;
}

// The busiest kitchen drawn by the GL renderer into a 960 x 640 window, frame after frame: the
// frame's time with the GPU's work, and the fragments it shades a frame (`fragments`, screens)
// beside the area its plan covers (`overdraw`, what drawing the frame whole paints) and the area
// the renderer painted (`painted`, the median frame: its plan where the frame changed, and the
// copy of the kept picture to the window). The rasteriser's counter needs Mesa and a window
// it presents (run under xvfb-run without a display).
void BM_BusyKitchen45Gl(benchmark::State& state) {
    const std::filesystem::path dump =
        std::filesystem::temp_directory_path() /
        ("tarvolin-hud-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dump);
    // Read by Mesa when the context is made; gone again before any other benchmark makes one.
    setenv("GALLIUM_HUD", "ps-invocations", 1);
    setenv("GALLIUM_HUD_PERIOD", "0.1", 1);
    setenv("GALLIUM_HUD_DUMP_DIR", dump.c_str(), 1);
    if (!std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "offscreen", 1);
    engine::SdlPlatform platform(engine::SdlWindowOptions{960, 640, false, false, false});
    const bool made = platform.createView("busy kitchen", engine::ContextAttributes{});
    unsetenv("GALLIUM_HUD");
    unsetenv("GALLIUM_HUD_PERIOD");
    unsetenv("GALLIUM_HUD_DUMP_DIR");
    if (!made) {
        state.SkipWithError(("no GL ES 2 context: " + platform.lastError()).c_str());
        std::filesystem::remove_all(dump);
        return;
    }
    double fragments = -1, overdraw = 0, painted = 0;
    {
        engine::GlRenderer renderer;
        BusyKitchen kitchen(1, &renderer);
        if (!kitchen.scene) {
            state.SkipWithError("the playing scene did not build");
        } else {
            engine::Director& director = engine::Director::getInstance();
            std::vector<double> paintedAreas;
            auto frame = [&] {
                kitchen.scene->remainingTime = 600;
                director.frame(0.01f);
                platform.present();
                paintedAreas.push_back(renderer.lastPaintedCoverage());
            };
            for (auto _ : state)
                frame();
            // At least a few of the counter's periods, whatever the benchmark's own run was.
            const double start = platform.now();
            while (platform.now() - start < 0.6)
                frame();
            overdraw = renderer.lastFrameStats().quads > 0 ? renderer.lastPlanCoverage() : 0;
            std::sort(paintedAreas.begin(), paintedAreas.end());
            painted = paintedAreas[paintedAreas.size() / 2];
        }
        renderer.releaseGl();
    }
    platform.destroyView();
    fragments = shadedScreens(dump, 960.0 * 640.0);
    std::filesystem::remove_all(dump);
    state.counters["overdraw"] = overdraw;
    state.counters["painted"] = painted;
    if (fragments >= 0)
        state.counters["fragments"] = fragments;
    else
        state.SetLabel("no fragment count: Mesa's HUD wrote none");
}

} // namespace

BENCHMARK(BM_BusyKitchen45Gl)->Name("game/busyKitchen45Gl")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyKitchen45Plan)
    ->Name("game/busyKitchen45Plan")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyKitchen45)->Name("game/busyKitchen45")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyKitchen45Textures)
    ->Name("game/busyKitchen45Textures")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);
