// Fuzzes particle files: the property list read into an emitter's settings, and an emitter with
// accepted settings run and drawn for a few seconds. Accepted settings are within their ranges,
// the emitter never holds more particles than allowed, and every quad it draws is finite.
#include <cmath>
#include <cstdint>

#include "engine/assets/particle_config.h"
#include "engine/assets/plist.h"
#include "engine/base/affine.h"
#include "engine/render/draw_list.h"
#include "engine/scene/particle_system.h"
#include "fuzz_support.h"

namespace {

bool finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

void checkConfig(const engine::ParticleConfig& c) {
    FUZZ_CHECK(c.maxParticles >= 1 && c.maxParticles <= 10000);
    FUZZ_CHECK(c.lifespan >= 0);
    FUZZ_CHECK(c.duration == -1 || c.duration >= 0);
    FUZZ_CHECK(!c.textureFile.empty());
    FUZZ_CHECK(
        finite({c.duration, c.lifespan, c.lifespanVariance, c.angle, c.angleVariance, c.startSize,
                c.startSizeVariance, c.finishSize, c.finishSizeVariance, c.speed, c.speedVariance,
                c.gravity.x, c.gravity.y, c.startRadius, c.endRadius, c.rotatePerSecond}));
    // A lifespan too short for a float to divide by gives an endless rate: the emitter then fills
    // up to its maximum every frame, which is the right limit.
    FUZZ_CHECK(c.emissionRate() > 0);
}

// Two seconds in uneven frames, drawing each one.
void run(const engine::ParticleConfig& config) {
    engine::Ref<engine::ParticleSystem> system =
        engine::ParticleSystem::createWithConfig(config, nullptr);
    FUZZ_CHECK(system);
    engine::DrawList list;
    const float frames[] = {0.016f, 0.033f, 0.25f, 0.001f, 0.5f, 0.1f, 1.0f};
    for (float dt : frames) {
        system->update(dt);
        FUZZ_CHECK(system->getParticleCount() <= size_t(config.maxParticles));
        list.clear();
        system->draw(list, engine::Affine(), 255);
        for (const engine::DrawCommand& command : list.commands())
            for (const engine::Vertex& v : command.v)
                FUZZ_CHECK(finite({v.x, v.y, v.u, v.v}));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::plist::ParseError parseError;
    auto root = engine::plist::parse(fuzz::text(data, size), parseError);
    if (!root) return 0;
    std::string error;
    auto config = engine::readParticleConfig(*root, error);
    if (!config) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(error.empty());
    checkConfig(*config);
    run(*config);
    return 0;
}
