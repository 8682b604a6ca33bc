/*
 * Turns a parsed plist into a checked ParticleConfig and caches the result by path.
 * readParticleConfig pulls the numbers through a KeyReader, which holds on to the first error,
 * then checks ranges, emitter type, blending and texture name. ParticleConfigCache::get reads and
 * parses the file, calls it, and remembers either the config or the refusal. A file that is
 * damaged therefore costs one parse and one logged error, however often it is asked for.
 */
#include "engine/assets/particle_config.h"

#include <cmath>

#include "engine/assets/asset_root.h"
#include "engine/assets/plist.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Numbers beyond this are damage, not a design: they would only overflow the simulation.
constexpr double kMaxMagnitude = 1e6;
// A larger count refuses the file; it is not cut down to fit.
constexpr int kMaxParticles = 10000;

// GL blend factors as the files write them.
constexpr int64_t kGlOne = 1;

// Reads typed values from one dict. The error string belongs to the caller and doubles as the
// failure flag, so it must be empty when reading starts.
class KeyReader {
  public:
    KeyReader(const plist::Value& root, std::string& error) : root_(root), error_(error) {}

    // Missing keys keep the default; a present key must hold a finite number of sane size.
    void number(const char* key, float& out) {
        const plist::Value* v = root_.get(key);
        // After a first failure the remaining calls do nothing, so the message names the first bad
        // key and callers need not check after each read.
        if (!v || failed()) return;
        // NAN as the fallback makes a value without a number fail the test below instead of
        // passing as some default.
        double d = v->asDouble(NAN);
        // The limit itself is allowed: 1e6 passes, while 2e6 or -2e6 is refused.
        if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) {
            error_ = std::string("key '") + key + "' is not a usable number ('" + v->asString("?") +
                     "')";
            return;
        }
        out = float(d);
    }
    // The component name is appended to the prefix, so "startColor" reads "startColorRed" and so
    // on. A missing component keeps its own default while the others are still read.
    void color(const char* prefix, Color4F& out) {
        std::string p = prefix;
        number((p + "Red").c_str(), out.r);
        number((p + "Green").c_str(), out.g);
        number((p + "Blue").c_str(), out.b);
        number((p + "Alpha").c_str(), out.a);
    }
    // The suffix is lower case: "gravity" reads "gravityx" and "gravityy".
    void point(const char* prefix, Vec2& out) {
        std::string p = prefix;
        number((p + "x").c_str(), out.x);
        number((p + "y").c_str(), out.y);
    }
    // Unlike number, this never sets the error; the caller has to judge the value it gets back.
    int64_t integer(const char* key, int64_t fallback) {
        const plist::Value* v = root_.get(key);
        return v ? v->asInteger(fallback) : fallback;
    }
    bool failed() const { return !error_.empty(); }

  private:
    const plist::Value& root_;
    std::string& error_;
};

} // namespace

std::optional<ParticleConfig> readParticleConfig(const plist::Value& root, std::string& error) {
    // A message left from an earlier call would count as a failure in KeyReader and make it skip
    // every number.
    error.clear();
    if (!root.isDict()) {
        error = "the root is not a dict";
        return std::nullopt;
    }
    ParticleConfig c;
    KeyReader r(root, error);

    // Read through a float because number() writes only floats; starting from the config's own
    // value keeps the default when the key is missing.
    float maxParticles = float(c.maxParticles);
    r.number("maxParticles", maxParticles);
    r.number("duration", c.duration);
    r.number("particleLifespan", c.lifespan);
    r.number("particleLifespanVariance", c.lifespanVariance);
    r.number("angle", c.angle);
    r.number("angleVariance", c.angleVariance);
    r.color("startColor", c.startColor);
    r.color("startColorVariance", c.startColorVariance);
    r.color("finishColor", c.finishColor);
    r.color("finishColorVariance", c.finishColorVariance);
    r.number("startParticleSize", c.startSize);
    r.number("startParticleSizeVariance", c.startSizeVariance);
    r.number("finishParticleSize", c.finishSize);
    r.number("finishParticleSizeVariance", c.finishSizeVariance);
    r.number("rotationStart", c.rotationStart);
    r.number("rotationStartVariance", c.rotationStartVariance);
    r.number("rotationEnd", c.rotationEnd);
    r.number("rotationEndVariance", c.rotationEndVariance);
    r.point("sourcePosition", c.sourcePosition);
    r.point("sourcePositionVariance", c.sourcePositionVariance);
    r.point("gravity", c.gravity);
    r.number("speed", c.speed);
    r.number("speedVariance", c.speedVariance);
    r.number("radialAcceleration", c.radialAcceleration);
    r.number("radialAccelVariance", c.radialAccelerationVariance);
    r.number("tangentialAcceleration", c.tangentialAcceleration);
    r.number("tangentialAccelVariance", c.tangentialAccelerationVariance);
    // Radius mode: particles start on the outer circle and move to the inner one.
    r.number("maxRadius", c.startRadius);
    r.number("maxRadiusVariance", c.startRadiusVariance);
    r.number("minRadius", c.endRadius);
    r.number("minRadiusVariance", c.endRadiusVariance);
    r.number("rotatePerSecond", c.rotatePerSecond);
    r.number("rotatePerSecondVariance", c.rotatePerSecondVariance);
    // One check covers all the reads above, since a failure stays set. It must come before the
    // values are used.
    if (r.failed()) return std::nullopt;

    // Tested before the conversion to int, so 0.5 is refused and does not become a count of 0.
    if (maxParticles < 1 || maxParticles > kMaxParticles) {
        error = "maxParticles " + std::to_string(static_cast<long long>(maxParticles)) +
                " is out of range (1 to " + std::to_string(kMaxParticles) + ")";
        return std::nullopt;
    }
    // The fraction is dropped: 250.7 becomes 250.
    c.maxParticles = int(maxParticles);
    // Zero is accepted here; only a negative lifespan is refused.
    if (c.lifespan < 0) {
        error = "particleLifespan is negative";
        return std::nullopt;
    }
    // Any negative duration means "without end", as the files write -1.
    if (c.duration < 0) c.duration = -1;

    // A file without the key is taken as gravity mode.
    int64_t type = r.integer("emitterType", 0);
    if (type != 0 && type != 1) {
        error = "emitterType " + std::to_string(type) + " is neither 0 (gravity) nor 1 (radius)";
        return std::nullopt;
    }
    c.mode = type == 1 ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity;

    // A destination factor of GL_ONE adds the particle's light to what is under it.
    int64_t destination = r.integer("blendFuncDestination", 771);
    // Every factor other than kGlOne, including the default for a missing key, selects alpha
    // blending.
    c.blend = destination == kGlOne ? BlendMode::Additive : BlendMode::Alpha;

    if (const plist::Value* t = root.get("textureFileName")) c.textureFile = t->asString();
    // A missing name and an empty one end the same way. The message depends on whether the file
    // has a textureImageData key, to tell an embedded picture from a forgotten name.
    if (c.textureFile.empty()) {
        error = root.get("textureImageData")
                    ? "embedded texture data (textureImageData) is not supported and "
                      "no textureFileName is given"
                    : "no textureFileName";
        return std::nullopt;
    }
    return c;
}

// Null means the file is unusable or not readable yet. Both tables are asked before the disk, so a
// path already settled is neither read nor parsed again.
const ParticleConfig* ParticleConfigCache::get(const std::string& path) {
    if (auto found = configs_.find(path); found != configs_.end()) return &found->second;
    if (refused_.count(path)) return nullptr;
    auto text = assets_.readText(path);
    if (!text) {
        // The asset root has logged why. A file of a pack still on its way may come later.
        if (assets_.allArrived()) refused_[path] = "cannot be read";
        // When files are still due, nothing has been recorded and the next get reads again.
        // refuse() is not used for a failed read, as it would log a second error.
        return nullptr;
    }
    plist::ParseError parseError;
    auto root = plist::parse(*text, parseError);
    if (!root) {
        refuse(path, parseError.message);
        return nullptr;
    }
    std::string error;
    auto config = readParticleConfig(*root, error);
    if (!config) {
        refuse(path, error);
        return nullptr;
    }
    // Only a warning, because readParticleConfig has already made sure of a texture name to use
    // instead. The config is cached right after, so later calls do not repeat it.
    if (root->get("textureImageData") && !root->get("textureImageData")->asString().empty()) {
        logWarning("particle file '%s': embedded texture data (textureImageData) is not supported; "
                   "using '%s'",
                   path.c_str(), config->textureFile.c_str());
    }
    // The lookup at the top found no entry for this path, so emplace inserts and the pointer is to
    // the stored config, not to the local one.
    return &configs_.emplace(path, std::move(*config)).first->second;
}

// Logs the error and records it under the path, which is what keeps later calls quiet. Erasing
// from configs_ ensures that a path is never both loaded and refused.
void ParticleConfigCache::refuse(const std::string& path, const std::string& error) {
    logError("particle file '%s': %s", path.c_str(), error.c_str());
    configs_.erase(path);
    refused_[path] = error;
}

} // namespace engine
