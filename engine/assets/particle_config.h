// ParticleConfig: an emitter's settings read from a particle property list (the usual emitter
// keys: maxParticles, duration, angle, speed, gravityx/y, emitterType, radii, colours, sizes,
// lifespans, blend functions, textureFileName, each with its variance).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/blend.h"

namespace engine {

namespace plist {
class Value;
}

struct ParticleConfig {
    enum class Mode { Gravity, Radius };
    Mode mode = Mode::Gravity;
    int maxParticles = 100;
    float duration = -1; // seconds of emission; -1 forever
    float lifespan = 1, lifespanVariance = 0;
    float angle = 90, angleVariance = 0; // degrees, counter-clockwise from +x
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    float startSize = 10, startSizeVariance = 0, finishSize = -1,
          finishSizeVariance = 0; // -1: same as start
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    Vec2 sourcePosition, sourcePositionVariance;
    // gravity mode
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    // radius mode
    float startRadius = 0, startRadiusVariance = 0, endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    BlendMode blend = BlendMode::Alpha;
    std::string textureFile; // relative to the particle file's folder
    float emissionRate() const {
        return lifespan > 0 ? maxParticles / lifespan : float(maxParticles);
    }
};

// Reads a parsed property list; nullopt with error filled for a value out of range or a missing
// texture name.
std::optional<ParticleConfig> readParticleConfig(const plist::Value& root, std::string& error);

class AssetRoot;

// Particle files by path, read and checked once. A file refused once stays refused with its one
// logged error, so that an effect started again and again reads nothing again.
class ParticleConfigCache {
  public:
    explicit ParticleConfigCache(AssetRoot& assets) : assets_(assets) {}
    // Null when the file is missing or refused (one logged error a path).
    const ParticleConfig* get(const std::string& path);
    // Logs why a file read well cannot be used after all (its texture, say) and remembers it.
    void refuse(const std::string& path, const std::string& error);
    void clear() {
        configs_.clear();
        refused_.clear();
    }

  private:
    AssetRoot& assets_;
    std::map<std::string, ParticleConfig> configs_;
    std::map<std::string, std::string> refused_; // path: the error it logged
};

} // namespace engine
