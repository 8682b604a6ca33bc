// Particle files and the emitter: the keys read from a file, the limits on them, emission over a
// duration, motion in both modes, and drawing relative to the emitter node.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/particle_config.h"
#include "engine/assets/plist.h"
#include "engine/render/draw_list.h"
#include "engine/scene/particle_system.h"
#include "engine_test.h"
#include "test_images.h"

namespace engine {
namespace {

using testing::solidImage;
using testing::TempDir;

// The keys an emitter file carries (the shape the art generator writes for the star burst).
std::string emitterFile(const std::string& extraKeys = "",
                        const std::string& texture = "stars.png") {
    // The optional texture line comes after the fixed keys, and `extraKeys` goes last, just before
    // the dict closes. An empty `texture` leaves the textureFileName key out altogether instead of
    // writing an empty string, which is how the missing-name cases are built.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "<key>maxParticles</key><real>90</real>\n<key>angle</key><real>90</real>\n"
           "<key>angleVariance</key><real>180</real>\n<key>duration</key><real>1</real>\n"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.84</real>\n"
           "<key>startColorBlue</key><real>0.25</real><key>startColorAlpha</key><real>1</real>\n"
           "<key>startColorVarianceGreen</key><real>0.12</real>\n"
           "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.55</real>\n"
           "<key>finishColorBlue</key><real>0.1</real><key>finishColorAlpha</key><real>0</real>\n"
           "<key>startParticleSize</key><real>14</real><key>startParticleSizeVariance</"
           "key><real>6</real>\n"
           "<key>finishParticleSize</key><real>5</real><key>finishParticleSizeVariance</"
           "key><real>2</real>\n"
           "<key>sourcePositionVariancex</key><real>4</real><key>sourcePositionVariancey</"
           "key><real>3</real>\n"
           "<key>rotationStart</key><real>0</real><key>rotationEnd</key><real>180</real>\n"
           "<key>gravityx</key><real>0</real><key>gravityy</key><real>-40</real>\n"
           "<key>speed</key><real>130</real><key>speedVariance</key><real>55</real>\n"
           "<key>radialAcceleration</key><real>-20</real><key>radialAccelVariance</key><real>10</"
           "real>\n"
           "<key>tangentialAccelVariance</key><real>20</real>\n"
           "<key>particleLifespan</key><real>0.55</real><key>particleLifespanVariance</"
           "key><real>0.2</real>\n"
           "<key>blendFuncSource</key><integer>770</integer>\n"
           "<key>blendFuncDestination</key><integer>1</integer>\n"
           "<key>emitterType</key><integer>0</integer>\n" +
           (texture.empty() ? "" : "<key>textureFileName</key><string>" + texture + "</string>\n") +
           extraKeys + "</dict>\n</plist>\n";
}

// The emitter file with one key's line replaced (or the key added).
std::string withKey(const std::string& key, const std::string& value) {
    // Start from the default file, so a case differs from a good one in a single place.
    std::string text = emitterFile();
    // Searching for the whole `<key>...</key>` element keeps "speed" from matching
    // "speedVariance", or "angle" from matching "angleVariance".
    size_t at = text.find("<key>" + key + "</key>");
    if (at == std::string::npos) return emitterFile("<key>" + key + "</key>" + value + "\n");
    // The cut runs to the end of the line, so whatever shares that line goes too: replacing
    // "speed" also drops speedVariance, and replacing "particleLifespan" drops its variance. Keep
    // a key on a line of its own if its neighbours matter to a test.
    size_t end = text.find('\n', at);
    return text.replace(at, end - at, "<key>" + key + "</key>" + value);
}

// Two kinds of failure are kept apart. Text that does not parse fails the test here and leaves
// `error` untouched, while a parsed file the reader refuses returns empty with the cause in
// `error`. The check is an EXPECT because gtest's ASSERT macros return without a value and cannot
// be used in a function that returns one.
std::optional<ParticleConfig> readConfig(const std::string& text, std::string& error) {
    plist::ParseError parseError;
    auto root = plist::parse(text, parseError);
    EXPECT_TRUE(root) << parseError.message;
    if (!root) return std::nullopt;
    return readParticleConfig(*root, error);
}

TEST(ParticleConfigReader, ReadsTheEmitterKeys) {
    std::string error;
    auto c = readConfig(emitterFile(), error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c->maxParticles, 90);
    EXPECT_EQ(c->duration, 1.0f);
    EXPECT_EQ(c->lifespan, 0.55f);
    EXPECT_EQ(c->lifespanVariance, 0.2f);
    EXPECT_EQ(c->angleVariance, 180.0f);
    EXPECT_EQ(c->startColor, (Color4F{1, 0.84f, 0.25f, 1}));
    // The file names just the green variance, so the other three channels show that an absent
    // variance key reads as 0.
    EXPECT_EQ(c->startColorVariance, (Color4F{0, 0.12f, 0, 0}));
    EXPECT_EQ(c->finishColor.a, 0.0f);
    EXPECT_EQ(c->startSize, 14.0f);
    EXPECT_EQ(c->finishSizeVariance, 2.0f);
    EXPECT_EQ(c->sourcePositionVariance, Vec2(4, 3));
    EXPECT_EQ(c->rotationEnd, 180.0f);
    EXPECT_EQ(c->gravity, Vec2(0, -40));
    EXPECT_EQ(c->speedVariance, 55.0f);
    EXPECT_EQ(c->radialAcceleration, -20.0f);
    EXPECT_EQ(c->radialAccelerationVariance, 10.0f);
    EXPECT_EQ(c->tangentialAccelerationVariance, 20.0f);
    EXPECT_EQ(c->blend, BlendMode::Additive);
    EXPECT_EQ(c->textureFile, "stars.png");
    // The rate is derived, not read: maxParticles / lifespan = 90 / 0.55, about 163.6 particles a
    // second, which is what keeps the pool full in a steady state.
    EXPECT_FLOAT_EQ(c->emissionRate(), 90 / 0.55f);

    // Just the emitterType changes. The gravity keys stay in the file and no radius keys are
    // added, so the mode hangs on this one value and the radius keys are optional.
    auto radius = readConfig(withKey("emitterType", "<integer>1</integer>"), error);
    ASSERT_TRUE(radius) << error;
    EXPECT_EQ(radius->mode, ParticleConfig::Mode::Radius);
}

TEST(ParticleConfigReader, RefusesValuesOutOfRange) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        // clang-format off
        {withKey("maxParticles", "<real>0</real>"), "maxParticles 0 is out of range (1 to 10000)"},
        {withKey("maxParticles", "<integer>10001</integer>"), "maxParticles 10001 is out of range (1 to 10000)"},
        {withKey("speed", "<real>1e300</real>"), "key 'speed' is not a usable number ('1e+300')"},
        {withKey("duration", "<string>soon</string>"), "key 'duration' is not a usable number ('soon')"},
        {withKey("particleLifespan", "<real>-1</real>"), "particleLifespan is negative"},
        {withKey("emitterType", "<integer>2</integer>"), "emitterType 2 is neither 0 (gravity) nor 1 (radius)"},
        {emitterFile("", ""), "no textureFileName"},
        // clang-format on
        {emitterFile("<key>textureImageData</key><string>H4sI</string>", ""),
         "embedded texture data (textureImageData) is not supported and no textureFileName is "
         "given"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a message left by the one before cannot satisfy
        // the comparison. The whole text is compared, which ties these cases to the exact wording
        // and number format, such as 1e300 being reported as '1e+300'.
        std::string error;
        EXPECT_FALSE(readConfig(c.text, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    plist::ParseError parseError;
    // The parser accepts a bare array as a root, so the refusal has to come from the config reader
    // itself.
    EXPECT_FALSE(readParticleConfig(*plist::parse("<array/>", parseError), error));
    EXPECT_EQ(error, "the root is not a dict");
    // A negative duration is a legal value, unlike a negative lifespan: -1 is kept as it is and
    // makes the emitter run without end.
    auto forever = readConfig(withKey("duration", "<real>-1</real>"), error);
    ASSERT_TRUE(forever);
    EXPECT_EQ(forever->duration, -1.0f);
}

// A config without randomness, so that motion can be checked exactly.
ParticleConfig still(int maxParticles, float lifespan) {
    // Fields not set here keep the defaults of ParticleConfig. The exact positions expected below
    // depend on the variances among them being zero, so a changed default shows up as failures in
    // the motion tests.
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.lifespan = lifespan;
    c.startColor = c.finishColor = Color4F{1, 1, 1, 1};
    c.startSize = c.finishSize = 8;
    // Angle 0 points along +x, so a speed of 100 gives the velocity (100, 0).
    c.angle = 0;
    c.textureFile = "unused.png";
    return c;
}

TEST(ParticleEmitter, EmitsForItsDurationWithinItsMaximumThenStopsAndRestarts) {
    // The rate follows from the two arguments: 20 particles / 0.5 s = 40 a second, one every 0.025
    // s.
    ParticleConfig c = still(20, 0.5f); // 40 a second
    c.duration = 1.0f;
    Ref<ParticleSystem> ps = ParticleSystem::createWithConfig(c, nullptr);
    size_t most = 0;
    for (int i = 0; i < 100; ++i) { // 1 s of 10 ms frames
        ps->update(0.01f);
        most = std::max(most, ps->getParticleCount());
        ASSERT_LE(ps->getParticleCount(), 20u);
    }
    EXPECT_GE(most, 19u); // the pool fills: 40 a second living half a second
    // Being active refers to emission, not to living particles: the emitter is already inactive
    // here, and the loop below gives the last ones time to die.
    EXPECT_FALSE(ps->isActive());
    // 60 frames of 10 ms are 0.6 s, a little more than the 0.5 s a particle lives.
    for (int i = 0; i < 60; ++i)
        ps->update(0.01f);
    EXPECT_EQ(ps->getParticleCount(), 0u); // the last ones lived out their half second

    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    ps->update(0.1f);
    EXPECT_EQ(ps->getParticleCount(), 4u); // 0.1 s at 40 a second

    // A frame longer than everything still respects the maximum.
    ps->update(5.0f);
    // 5 s at 40 a second would ask for 200 births. The check is an upper bound because the same
    // step also carries the emitter past its duration of 1 s.
    EXPECT_LE(ps->getParticleCount(), 20u);

    // The emitter ran out of time in the long step above, so the new duration is followed by a
    // reset to set it emitting again.
    ps->setDuration(-1);
    ps->resetSystem();
    for (int i = 0; i < 500; ++i)
        ps->update(0.01f);
    EXPECT_TRUE(ps->isActive()); // -1 emits without end
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0u); // living particles finish their lives
}

// The centre of each drawn quad, in world space.
std::vector<Vec2> quadCentres(ParticleSystem& ps, const Affine& toWorld, BlendMode* blend = nullptr,
                              float* side = nullptr, Color4B* color = nullptr) {
    DrawList list;
    // The opacity passed is full, so the colours read back are those of the particles themselves.
    ps.draw(list, toWorld, 255);
    std::vector<Vec2> centres;
    for (const DrawCommand& cmd : list.commands()) {
        // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even for a
        // turned quad.
        centres.push_back(Vec2((cmd.v[0].x + cmd.v[2].x) * 0.5f, (cmd.v[0].y + cmd.v[2].y) * 0.5f));
        if (blend) *blend = cmd.blend;
        // The difference in x equals the side just for quads that are not rotated. Each optional
        // output is overwritten per command, so with several particles the caller gets the values
        // of the last one drawn.
        if (side) *side = cmd.v[1].x - cmd.v[0].x;
        if (color) *color = cmd.v[0].color;
    }
    return centres;
}

TEST(ParticleEmitter, GravityModeMovesByVelocityAndAccelerationRelativeToTheNode) {
    ParticleConfig c = still(10, 1.0f); // one particle every 0.1 s
    c.speed = 100;
    c.gravity = Vec2(0, -50);
    c.blend = BlendMode::Additive;
    Ref<ParticleSystem> ps = ParticleSystem::createWithConfig(c, nullptr);
    ps->update(0.1f); // born at the emitter
    ps->update(0.1f); // moved once; a second one is born
    // The scale applies first and the translation after it: a particle at (10, -0.5) lands at (100
    // + 30, 200 - 1.5) = (130, 198.5).
    Affine toWorld = Affine::translation(100, 200) * Affine{3, 0, 0, 3, 0, 0};
    // Starts as a different mode, so the Additive checked below must have come from the draw
    // command.
    BlendMode blend = BlendMode::Alpha;
    float side = 0;
    auto centres = quadCentres(*ps, toWorld, &blend, &side);
    ASSERT_EQ(centres.size(), 2u);
    // velocity (100, 0) + gravity * 0.1 = (100, -5); position = velocity * 0.1 = (10, -0.5).
    EXPECT_NEAR(centres[0].x, 100 + 3 * 10.0f, 1e-3);
    // Gravity changes the velocity before the position is moved. With the order swapped, y would
    // still be 200 after this first step instead of 198.5.
    EXPECT_NEAR(centres[0].y, 200 + 3 * -0.5f, 1e-3);
    // The second particle was born in the last update and has not moved, so a newborn is left at
    // the emitter in its first frame. It also follows the older one in the draw list.
    EXPECT_NEAR(centres[1].x, 100, 1e-3);
    EXPECT_NEAR(centres[1].y, 200, 1e-3);
    EXPECT_EQ(blend, BlendMode::Additive);
    EXPECT_NEAR(side, 3 * 8.0f, 1e-3);
}

TEST(ParticleEmitter, RadiusModeTurnsAndShrinksTheOrbitOverTheLife) {
    // One particle living one second gives a rate of 1 a second, so a full second must pass before
    // the first birth.
    ParticleConfig c = still(1, 1.0f);
    c.mode = ParticleConfig::Mode::Radius;
    c.startRadius = 50;
    c.endRadius = 10;
    c.rotatePerSecond = 90;
    Ref<ParticleSystem> ps = ParticleSystem::createWithConfig(c, nullptr);
    ps->update(1.0f); // born at angle 0, radius 50
    auto centres = quadCentres(*ps, Affine::identity());
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_NEAR(centres[0].x, 50, 1e-3);
    EXPECT_NEAR(centres[0].y, 0, 1e-3);
    ps->update(0.5f); // radius 30 at 45 degrees
    centres = quadCentres(*ps, Affine::identity());
    ASSERT_EQ(centres.size(), 1u);
    // Halfway through the life the radius is 50 + (10 - 50) * 0.5 = 30 and the angle 90 * 0.5 = 45
    // degrees, about (21.2, 21.2). A positive rate turns towards +y, the opposite sense to a
    // node's rotation, where 90 degrees takes +x to -y.
    EXPECT_NEAR(centres[0].x, 30 * std::cos(3.14159265f / 4), 1e-3);
    EXPECT_NEAR(centres[0].y, 30 * std::sin(3.14159265f / 4), 1e-3);
}

TEST(ParticleEmitter, ColourAndSizeChangeLinearlyOverTheLife) {
    ParticleConfig c = still(1, 1.0f);
    c.startColor = {1, 0, 0, 1};
    c.finishColor = {0, 0, 1, 0};
    c.startSize = 10;
    c.finishSize = 20;
    Ref<ParticleSystem> ps = ParticleSystem::createWithConfig(c, nullptr);
    ps->update(1.0f);
    ps->update(0.5f);
    float side = 0;
    Color4B color;
    quadCentres(*ps, Affine::identity(), nullptr, &side, &color);
    EXPECT_NEAR(side, 15, 1e-3);
    // Halfway, red, blue and alpha are each 0.5, and 0.5 * 255 = 127.5 rounds up to 128. Red is
    // not multiplied by alpha, which would have given about 64.
    EXPECT_EQ(color, (Color4B{128, 0, 128, 128}));
    ps->setOpacity(0);
    DrawList list;
    // At zero opacity the living particle adds no quad at all, instead of an invisible one.
    ps->draw(list, Affine::identity(), 0);
    EXPECT_EQ(list.quadCount(), 0u);
}

class ParticleFileTest : public testing::EngineTest {
  protected:
    std::string assetRoot() const override { return dir.str(); }
    void SetUp() override {
        // The files are written before the base SetUp runs, so the asset root is already filled
        // when the engine starts. The emitter file names its picture as plain "stars.png", which
        // is looked up beside the plist, in particles/.
        dir.writePicture("particles/stars.png", solidImage(32, 32, {255, 255, 255, 255}));
        dir.writeText("particles/stars.plist", emitterFile());
        testing::EngineTest::SetUp();
        Ref<Scene> scene = Scene::create();
        director().runWithScene(scene);
        frames(1);
    }
    TempDir dir;
};

TEST_F(ParticleFileTest, AFileEmitterRunsInTheSceneOnItsOwnGenerator) {
    Ref<ParticleSystem> ps = ParticleSystem::create("particles/stars.plist");
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->getFile(), "particles/stars.plist");
    EXPECT_EQ(ps->getConfig().maxParticles, 90);
    // Taken after the emitter is created, so the comparison covers emission alone. The file has
    // variances that need random numbers, and an unchanged state shows they are not drawn from the
    // game's generator.
    const uint64_t gameState = gameRandom().state();
    ps->setPosition(Vec2(480, 320));
    ps->setScale(3);
    runningScene()->addChild(ps, 30);
    ps->resetSystem();
    advance(0.3);
    // 0.3 s * 163.6 a second is about 49, and none has died yet, since the shortest life is 0.55 -
    // 0.2 = 0.35 s. The bound of 30 leaves room for frame rounding.
    EXPECT_GT(ps->getParticleCount(), 30u); // about 49 at 164 a second
    EXPECT_EQ(gameRandom().state(), gameState);

    DrawList list;
    director().buildDrawList(list);
    ASSERT_EQ(list.quadCount(), ps->getParticleCount());
    for (const DrawCommand& cmd : list.commands()) {
        ASSERT_TRUE(cmd.texture);
        EXPECT_EQ(cmd.texture->getKey(), "particles/stars.png");
        EXPECT_EQ(cmd.blend, BlendMode::Additive);
    }
    // 2.3 s have now passed in all. Emission ends after 1 s and the longest life is 0.55 + 0.2 =
    // 0.75 s, so the last particle is gone by about 1.75 s.
    advance(2.0);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(logs().count(LogLevel::Error), 0u);
}

TEST_F(ParticleFileTest, BrokenFilesGiveNullAndNameTheCause) {
    dir.writeText("particles/broken.plist", "<plist><dict><key>maxParticles</key>");
    dir.writeText("particles/nopicture.plist", emitterFile("", "gone.png"));
    // This file keeps its textureFileName, so the embedded data merely earns a warning and the
    // emitter loads. Without the name, the reader refuses it.
    dir.writeText("particles/embedded.plist",
                  emitterFile("<key>textureImageData</key><string>H4sI</string>"));
    struct Case {
        const char* file;
        std::vector<std::string> lines;
        bool loads;
    } cases[] = {
        {"particles/missing.plist",
         {"cannot read asset 'particles/missing.plist': no such file"},
         false},
        {"particles/broken.plist",
         {"particle file 'particles/broken.plist': line 1: unexpected end of input inside <dict>"},
         false},
        {"particles/nopicture.plist",
         {"cannot read asset 'particles/gone.png': no such file",
          "particle file 'particles/nopicture.plist': its texture 'particles/gone.png' cannot be "
          "loaded"},
         false},
        {"particles/embedded.plist",
         {"particle file 'particles/embedded.plist': embedded texture data (textureImageData) is "
          "not supported; "
          "using 'stars.png'"},
         true},
    };
    for (const Case& c : cases) {
        logs().clear();
        EXPECT_EQ(bool(ParticleSystem::create(c.file)), c.loads) << c.file;
        std::vector<std::string> texts;
        for (const auto& l : logs().lines())
            texts.push_back(l.text);
        // The full list is compared, so an additional line or a different order fails as well.
        EXPECT_EQ(texts, c.lines) << c.file;
        // Read once: a refused file stays refused without another word, a good one is kept.
        logs().clear();
        for (int use = 0; use < 3; ++use)
            EXPECT_EQ(bool(ParticleSystem::create(c.file)), c.loads) << c.file;
        // gtest evaluates the streamed message just when the check fails, so `front()` is not
        // called on an empty list.
        EXPECT_TRUE(logs().lines().empty()) << c.file << ": " << logs().lines().front().text;
    }
    // The emitter made here is a temporary and is gone before the file is removed, so the later
    // success cannot come from a living emitter still holding the config.
    ASSERT_TRUE(ParticleSystem::create("particles/stars.plist"));
    std::filesystem::remove(dir.path() / "particles" / "stars.plist");
    EXPECT_TRUE(ParticleSystem::create("particles/stars.plist")) << "kept from its first use";
}

} // namespace
} // namespace engine
