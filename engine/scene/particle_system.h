// ParticleSystem: an emitter configured from a particle property list (gravity or radius mode),
// drawing textured quads. Uses the engine's effect generator, never the game's.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/particle_config.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

class ParticleSystem : public Node {
  public:
    // Null, with one logged error naming the file and the cause, when the file or its texture
    // can't be loaded or parsed.
    static Ref<ParticleSystem> create(const std::string& plistFile);
    static Ref<ParticleSystem> createWithConfig(const ParticleConfig& config, Texture* texture);
    ParticleSystem();
    ~ParticleSystem() override;
    const char* typeName() const override { return "ParticleSystem"; }

    // Seconds of emission; -1 emits without end.
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    // Starts emitting afresh (clears living particles).
    void resetSystem();
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    const ParticleConfig& getConfig() const { return config_; }
    const std::string& getFile() const { return file_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& list, const Affine& nodeToWorld, uint8_t displayedOpacity) override;

  private:
    // Positions are in the emitter's own space, so particles move with the node.
    struct Particle {
        Vec2 position;
        Vec2 velocity; // gravity mode
        float radialAcceleration = 0, tangentialAcceleration = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, radiusPerSecond = 0; // radius mode
        Color4F color, colorPerSecond{0, 0, 0, 0};
        float size = 0, sizePerSecond = 0;
        float rotation = 0, rotationPerSecond = 0;
        float timeToLive = 0;
    };
    void emitOne();
    void advanceParticles(float dt);

    ParticleConfig config_;
    Ref<Texture> texture_;
    std::string file_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    EffectRandom random_;
};

} // namespace engine
