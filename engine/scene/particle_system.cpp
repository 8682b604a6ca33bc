/*
 * Emits, moves and draws short-lived particles as described by a ParticleConfig. Entering the
 * running scene schedules update, which first ages the living particles and then adds new ones, so
 * a new particle stands at its birth state for its first draw. emitOne rolls a particle's random
 * values once and stores them as rates per second, leaving advanceParticles with plain sums.
 * Positions are relative to the node, so moving the emitter carries its living particles along.
 */
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_root.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"
#include "engine/context/engine_context.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Each emitter gets its own sequence, so two bursts on screen do not move in lockstep, and the
// sequence is still the same on every run.
uint32_t nextEmitterSeed() {
    static uint32_t counter = 0;
    // The product wraps modulo 2^32; as the factor is odd, different counter values give different
    // seeds. The seed depends on how many emitters were made before, so creation order matters for
    // a repeatable run.
    return 0x9E3779B9u * ++counter;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F clampColor(Color4F c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }

} // namespace

ParticleSystem::ParticleSystem() : random_(nextEmitterSeed()) {}
ParticleSystem::~ParticleSystem() = default;

Ref<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    EngineContext& engine = EngineContext::get();
    const ParticleConfig* config = engine.particles().get(plistFile);
    if (!config) return nullptr; // logged once, when the file was first refused
    // The texture name is relative to the particle file's directory. The two are joined without a
    // separator, so directoryOf has to supply it.
    std::string texturePath = AssetRoot::directoryOf(plistFile) + config->textureFile;
    Ref<Texture> texture = engine.textures().get(texturePath);
    if (!texture) {
        engine.particles().refuse(plistFile, "its texture '" + texturePath + "' cannot be loaded");
        return nullptr;
    }
    Ref<ParticleSystem> system = createWithConfig(*config, texture.get());
    system->file_ = plistFile;
    return system;
}

// A null texture is allowed: the particles then draw as squares of their colour.
Ref<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config,
                                                     Texture* texture) {
    Ref<ParticleSystem> system = makeRef<ParticleSystem>();
    // A copy, so the clamp below does not alter the configuration the caller holds.
    system->config_ = config;
    // At least one particle and at most 10000: a file asking for 0 gets 1, one asking for 50000
    // gets 10000.
    system->config_.maxParticles = std::clamp(config.maxParticles, 1, 10000);
    system->texture_ = texture;
    system->particles_.reserve(size_t(system->config_.maxParticles));
    // The file's source position is where the emitter stands; callers usually move it anyway.
    system->setPosition(config.sourcePosition);
    return system;
}

// Starts over and drops the living particles at once. The random sequence is not rewound, so the
// second burst differs from the first.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Ends emission only; update keeps ageing the living particles until they run out.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    // Must set running_ before the timer is added, because schedule passes the paused state worked
    // out from it.
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    // With base 2 and variance 0.5, a random value of -0.4 gives 1.8. Each call takes one number
    // from the sequence, so reordering the calls changes how a seeded emitter looks.
    auto vary = [this](float base, float variance) {
        return base + variance * random_.signedUnit();
    };
    Particle p;
    // A negative roll becomes zero life: the particle still joins the pool and is removed by the
    // next update.
    float life = std::max(0.0f, vary(c.lifespan, c.lifespanVariance));
    p.timeToLive = life;
    // Everything below changes linearly from birth to death; a particle without life has no
    // change at all.
    float perSecond = life > 0 ? 1.0f / life : 0.0f;

    p.position = {c.sourcePositionVariance.x * random_.signedUnit(),
                  c.sourcePositionVariance.y * random_.signedUnit()};

    // Braced lists evaluate from left to right, which fixes the order of the random draws.
    Color4F start = clampColor({vary(c.startColor.r, c.startColorVariance.r),
                                vary(c.startColor.g, c.startColorVariance.g),
                                vary(c.startColor.b, c.startColorVariance.b),
                                vary(c.startColor.a, c.startColorVariance.a)});
    Color4F end = clampColor({vary(c.finishColor.r, c.finishColorVariance.r),
                              vary(c.finishColor.g, c.finishColorVariance.g),
                              vary(c.finishColor.b, c.finishColorVariance.b),
                              vary(c.finishColor.a, c.finishColorVariance.a)});
    p.color = start;
    // Both ends are clamped first, so the rate spans the visible range: alpha from 1 to 0 over 2
    // seconds is -0.5 per second.
    p.colorPerSecond = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                        (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};

    float startSize = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    // A finish size of exactly -1 means "same as the start" and takes no random number.
    float endSize =
        c.finishSize == -1 ? startSize : std::max(0.0f, vary(c.finishSize, c.finishSizeVariance));
    p.size = startSize;
    p.sizePerSecond = (endSize - startSize) * perSecond;

    float startRotation = vary(c.rotationStart, c.rotationStartVariance);
    float endRotation = vary(c.rotationEnd, c.rotationEndVariance);
    p.rotation = startRotation;
    p.rotationPerSecond = (endRotation - startRotation) * perSecond;

    float angle = vary(c.angle, c.angleVariance);
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float speed = vary(c.speed, c.speedVariance);
        float a = angle * kDegreesToRadians;
        // The angle is measured from the x axis towards y: 90 degrees at speed 100 gives (0, 100),
        // apart from rounding.
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        p.radialAcceleration = vary(c.radialAcceleration, c.radialAccelerationVariance);
        p.tangentialAcceleration = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    } else {
        float startRadius = vary(c.startRadius, c.startRadiusVariance);
        // As with the size, -1 keeps the starting radius for the whole life.
        float endRadius = c.endRadius == -1 ? startRadius : vary(c.endRadius, c.endRadiusVariance);
        p.radius = startRadius;
        p.radiusPerSecond = (endRadius - startRadius) * perSecond;
        p.angle = angle;
        p.degreesPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVariance);
        float a = angle * kDegreesToRadians;
        // Replaces the position rolled above, so the source position variance has no effect in
        // this mode.
        p.position = {std::cos(a) * p.radius, std::sin(a) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleSystem::advanceParticles(float dt) {
    const bool gravityMode = config_.mode == ParticleConfig::Mode::Gravity;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order among particles does not matter, so the last one fills the gap.
            p = particles_.back();
            // i stays where it is, so the particle moved into the gap is aged in this same pass. p
            // must not be used after this line, as it may refer to the removed slot.
            particles_.pop_back();
            continue;
        }
        if (gravityMode) {
            Vec2 radial;
            float length = p.position.length();
            // At the emitter's exact origin there is no outward direction, and dividing by the
            // length would give NaN.
            if (length > 0) radial = p.position / length;
            Vec2 tangential(-radial.y, radial.x);
            Vec2 acceleration = radial * p.radialAcceleration +
                                tangential * p.tangentialAcceleration + config_.gravity;
            // Velocity changes first and the position then uses the new value; swapping the two
            // lines would alter the paths.
            p.velocity += acceleration * dt;
            p.position += p.velocity * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.radiusPerSecond * dt;
            float a = p.angle * kDegreesToRadians;
            // Rebuilt from angle and radius each step, so rounding errors do not pile up in the
            // position.
            p.position = {std::cos(a) * p.radius, std::sin(a) * p.radius};
        }
        p.color =
            clampColor({p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
                        p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt});
        // A shrinking size stops at zero, and draw skips such a particle while it lives on.
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        p.rotation += p.rotationPerSecond * dt;
        ++i;
    }
}

void ParticleSystem::update(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    advanceParticles(dt);
    // Comes after the ageing, so a stopped emitter lets its last particles finish.
    if (!active_) return;

    const size_t capacity = size_t(config_.maxParticles);
    const float rate = config_.emissionRate();
    if (rate > 0) {
        const float interval = 1.0f / rate;
        emitCounter_ += dt;
        // emitCounter_ holds time not yet spent on emissions. At 50 per second the interval is
        // 0.02 s, so a 0.05 s frame emits two and carries about 0.01 s over.
        while (particles_.size() < capacity && emitCounter_ >= interval) {
            emitOne();
            emitCounter_ -= interval;
        }
        // A full pool does not bank emissions for later: that would release a burst the moment a
        // particle dies.
        emitCounter_ = std::min(emitCounter_, interval);
    }
    elapsed_ += dt;
    // Frame times summed in float fall a hair short of round durations (100 x 0.01 s is not
    // quite 1 s); the emission ends on the frame that reaches the duration.
    constexpr float kTimeEpsilon = 1e-4f;
    // A negative duration runs without end. Zero stops on the first update, after that frame's
    // emissions.
    if (config_.duration >= 0 && elapsed_ + kTimeEpsilon >= config_.duration) stopSystem();
}

void ParticleSystem::draw(DrawList& list, const Affine& nodeToWorld, uint8_t displayedOpacity) {
    if (particles_.empty() || displayedOpacity == 0) return;
    const float tw = texture_ ? texture_->getSize().width : 0.0f;
    const float th = texture_ ? texture_->getSize().height : 0.0f;
    const Color3B tint = getColor();
    const float opacity = float(displayedOpacity) / 255.0f;
    // Texture points for the corners bottom-left, bottom-right, top-right, top-left.
    const float us[4] = {0, tw, tw, 0};
    // Texture v grows downwards, so the bottom corners take the full height and the top ones 0.
    const float vs[4] = {th, th, 0, 0};
    const float cornerX[4] = {-1, 1, 1, -1};
    const float cornerY[4] = {-1, -1, 1, 1};

    for (const Particle& p : particles_) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        float half = p.size * 0.5f;
        // Positive rotation turns clockwise on screen, as for nodes.
        float a = p.rotation * kDegreesToRadians;
        // Worked out once per particle and shared by its four corners.
        float cs = std::cos(a), sn = std::sin(a);
        // The node's tint scales the colour channels, while the displayed opacity scales alpha
        // alone.
        Color4B color =
            Color4F{p.color.r * float(tint.r) / 255.0f, p.color.g * float(tint.g) / 255.0f,
                    p.color.b * float(tint.b) / 255.0f, p.color.a * opacity}
                .toBytes();
        Vertex v[4];
        for (int k = 0; k < 4; ++k) {
            float x = cornerX[k] * half, y = cornerY[k] * half;
            Vec2 local(p.position.x + x * cs + y * sn, p.position.y - x * sn + y * cs);
            // The rotation about the particle's centre is already in local, so the node's own
            // transform comes on top of it.
            Vec2 world = nodeToWorld.apply(local);
            v[k] = {world.x, world.y, us[k], vs[k], color};
        }
        list.addQuad(texture_.get(), config_.blend, v);
    }
}

} // namespace engine
