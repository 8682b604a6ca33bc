// Cost of one engine frame: 500 animated sprites under ten group nodes, each with a running action;
// the director's update (timers, actions) plus building the frame's draw list. Beside it, the same
// interpolation and quad building written as a flat loop over plain structs, as the floor that the
// engine's bookkeeping is measured against. engine/sprites1k and engine/sprites20k run the same
// frame with 1,000 and 20,000 sprites and report the time per sprite: what a sprite costs once its
// data no longer fits the caches.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace {

using namespace engine;

constexpr int kGroups = 10; // of engine/frame500
constexpr int kSpritesPerGroup = 50;
constexpr float kFrame = 1.0f / 60.0f;

// The four kinds of motion the game's scenes use most: a ping-pong move, a spin, a pulse, and an
// eased ping-pong move.
Ref<Action> motionFor(int i, Vec2 at) {
    switch (i % 4) {
    case 0:
        return RepeatForever::create(Sequence::create(
            {MoveBy::create(1.5f, Vec2(40, 0)), MoveBy::create(1.5f, Vec2(-40, 0))}));
    case 1:
        return RepeatForever::create(RotateBy::create(2.0f, 360));
    case 2:
        return RepeatForever::create(
            Sequence::create({ScaleTo::create(0.8f, 1.3f), ScaleTo::create(0.8f, 1.0f)}));
    default:
        return RepeatForever::create(
            Sequence::create({EaseQuadInOut::create(MoveTo::create(0.2f, at + Vec2(0, 3))),
                              EaseQuadInOut::create(MoveTo::create(0.1f, at))}));
    }
}

Vec2 placeFor(int i) {
    return Vec2(float(i % kSpritesPerGroup) * 18.0f, float(i / kSpritesPerGroup) * 3.0f);
}

class EngineFrame {
  public:
    explicit EngineFrame(int groups = kGroups) {
        Director& d = Director::getInstance();
        if (d.isBooted()) d.shutdown();
        Services services; // null back-ends; no renderer, so frame() only updates
        d.boot(services);
        d.setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);

        Image image;
        image.width = image.height = 32;
        image.rgba.assign(size_t(32 * 32 * 4), 200);
        texture_ = Texture::create(std::move(image), "bench-sprite");

        scene_ = Scene::create();
        for (int g = 0; g < groups; ++g) {
            Ref<Node> group = Node::create();
            // Rows of groups over the frame, ten to a column of rows.
            group->setPosition(20.0f + float(g % kGroups) * 4.0f + float(g / kGroups % 8) * 2.0f,
                               40.0f + float(g % kGroups) * 55.0f);
            scene_->addChild(group);
            for (int k = 0; k < kSpritesPerGroup; ++k) {
                const int i = g * kSpritesPerGroup + k;
                Ref<Sprite> sprite = Sprite::create();
                sprite->setTexture(texture_.get());
                sprite->setPosition(placeFor(i));
                group->addChild(sprite);
                sprite->runAction(motionFor(i, placeFor(i)));
            }
        }
        d.runWithScene(scene_);
        d.frame(0);
    }
    ~EngineFrame() { Director::getInstance().shutdown(); }

    void frame() {
        Director& d = Director::getInstance();
        d.frame(kFrame);
        d.buildDrawList(list_);
    }
    // Timers and actions alone, without the draw list: the update's share of frame().
    void updateOnly() { Director::getInstance().frame(kFrame); }
    size_t quads() const { return list_.quadCount(); }

  private:
    Ref<Texture> texture_;
    Ref<Scene> scene_;
    DrawList list_;
};

void engineFrame500(benchmark::State& state) {
    EngineFrame world;
    for (auto _ : state) {
        world.frame();
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = double(world.quads());
    if (world.quads() != size_t(kGroups * kSpritesPerGroup))
        state.SkipWithError("not every sprite was drawn");
}
BENCHMARK(engineFrame500)->Name("engine/frame500");

void engineUpdate500(benchmark::State& state) {
    EngineFrame world;
    for (auto _ : state) {
        world.updateOnly();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(engineUpdate500)->Name("engine/frame500/update-only");

// The frame500 frame at another number of sprites; `per_sprite` is the frame's time over its
// sprites (seconds), so that the two sizes compare directly.
void engineSprites(benchmark::State& state, int sprites) {
    EngineFrame world(sprites / kSpritesPerGroup);
    for (auto _ : state) {
        world.frame();
        benchmark::ClobberMemory();
    }
    state.counters["per_sprite"] =
        benchmark::Counter(double(sprites), benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
    if (world.quads() != size_t(sprites)) state.SkipWithError("not every sprite was drawn");
}
BENCHMARK_CAPTURE(engineSprites, sprites1k, 1000)->Name("engine/sprites1k");
BENCHMARK_CAPTURE(engineSprites, sprites20k, 20000)->Name("engine/sprites20k");

// --- the same work by hand ---

struct FlatSprite {
    int kind;
    float x, y, scale, rotation;
    float fromX, fromY, toX, toY, fromScale, toScale, fromRotation, toRotation;
    double elapsed;
    float duration;
    int leg;
};

struct FlatQuad {
    Vertex v[4];
};

float quadInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

class FlatFrame {
  public:
    FlatFrame() {
        for (int i = 0; i < kGroups * kSpritesPerGroup; ++i) {
            const Vec2 p = placeFor(i);
            FlatSprite s{};
            s.kind = i % 4;
            s.x = s.fromX = s.toX = p.x;
            s.y = s.fromY = s.toY = p.y;
            s.scale = s.fromScale = s.toScale = 1;
            s.duration = s.kind == 0 ? 1.5f : s.kind == 1 ? 2.0f : s.kind == 2 ? 0.8f : 0.2f;
            startLeg(s);
            sprites_.push_back(s);
        }
        for (int g = 0; g < kGroups; ++g)
            groups_.push_back(
                Affine::translation(20.0f + float(g) * 4.0f, 40.0f + float(g) * 55.0f));
        quads_.reserve(sprites_.size());
    }

    void frame() {
        quads_.clear();
        for (size_t i = 0; i < sprites_.size(); ++i) {
            FlatSprite& s = sprites_[i];
            float dt = kFrame;
            s.elapsed += dt;
            while (s.elapsed >= s.duration) { // leg done: hand the rest to the next leg
                s.elapsed -= s.duration;
                finishLeg(s);
                ++s.leg;
                startLeg(s);
            }
            float t = static_cast<float>(s.elapsed / s.duration);
            if (s.kind == 3) t = quadInOut(t);
            s.x = s.fromX + (s.toX - s.fromX) * t;
            s.y = s.fromY + (s.toY - s.fromY) * t;
            s.scale = s.fromScale + (s.toScale - s.fromScale) * t;
            s.rotation = s.fromRotation + (s.toRotation - s.fromRotation) * t;
            emit(s, groups_[i / kSpritesPerGroup]);
        }
        benchmark::DoNotOptimize(quads_.data());
    }
    size_t quads() const { return quads_.size(); }

  private:
    static void finishLeg(FlatSprite& s) {
        s.x = s.toX;
        s.y = s.toY;
        s.scale = s.toScale;
        s.rotation = s.toRotation;
    }
    static void startLeg(FlatSprite& s) {
        s.fromX = s.toX = s.x;
        s.fromY = s.toY = s.y;
        s.fromScale = s.toScale = s.scale;
        s.fromRotation = s.toRotation = s.rotation;
        const bool out = s.leg % 2 == 0;
        switch (s.kind) {
        case 0:
            s.toX = s.x + (out ? 40.0f : -40.0f);
            s.duration = 1.5f;
            break;
        case 1:
            s.toRotation = s.rotation + 360;
            s.duration = 2.0f;
            break;
        case 2:
            s.toScale = out ? 1.3f : 1.0f;
            s.duration = 0.8f;
            break;
        default:
            s.toY = s.y + (out ? 3.0f : -3.0f);
            s.duration = out ? 0.2f : 0.1f;
            break;
        }
    }
    void emit(const FlatSprite& s, const Affine& parent) {
        float c = 1, sn = 0;
        if (s.rotation != 0) {
            const float radians = s.rotation * 3.14159265f / 180.0f;
            c = std::cos(radians);
            sn = std::sin(radians);
        }
        Affine local{c * s.scale, -sn * s.scale, sn * s.scale, c * s.scale, 0, 0};
        local.tx = s.x - (local.a * 16 + local.c * 16);
        local.ty = s.y - (local.b * 16 + local.d * 16);
        const Affine world = parent * local;
        FlatQuad q;
        const Vec2 corners[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
        for (int k = 0; k < 4; ++k) {
            const Vec2 p = world.apply(corners[k]);
            q.v[k] = Vertex{p.x, p.y, corners[k].x, 32 - corners[k].y, Color4B{255, 255, 255, 255}};
        }
        quads_.push_back(q);
    }

    std::vector<FlatSprite> sprites_;
    std::vector<Affine> groups_;
    std::vector<FlatQuad> quads_;
};

void flatLoop500(benchmark::State& state) {
    FlatFrame world;
    for (auto _ : state) {
        world.frame();
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = double(world.quads());
}
BENCHMARK(flatLoop500)->Name("engine/flatloop500");

} // namespace
