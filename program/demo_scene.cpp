// The engine demo's two scenes.
#include "program/demo_scene.h"

#include <cmath>

#include "engine/engine.h"
#include "services/state_contributor.h"

namespace {

using engine::Color3B;
using engine::Ref;
using engine::Vec2;

// Part of the game's assets, so it may be absent; addLabel() checks for it.
constexpr const char* kFont = "fonts/arial.ttf";

// Four cells, light where x and y are both in the first half or both in the second. With size 80,
// pixel (10, 10) is light, (50, 10) dark and (50, 50) light again.
engine::Image checkerImage(int size, Color3B light, Color3B dark) {
    engine::Image image;
    image.width = image.height = size;
    image.rgba.resize(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool isLight = (x < size / 2) == (y < size / 2);
            const Color3B c = isLight ? light : dark;
            // Four bytes per pixel, row after row: x = 3, y = 2 at size 80 starts at byte (2 * 80
            // + 3) * 4 = 652. The sums are done in size_t so that they cannot overflow an int.
            uint8_t* p = &image.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    }
    return image;
}

// A white disc fading out at its rim: particles and generated "pictures".
engine::Image discImage(int size, bool soft) {
    engine::Image image;
    image.width = image.height = size;
    image.rgba.resize(size_t(size) * size_t(size) * 4);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's middle, hence the 0.5. The distance is 0 at the centre, 1
            // at the rim and more than 1 in the corners, which the limits below turn into alpha 0.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // The hard disc multiplies by r to get the distance to the rim in pixels, so only the
            // last pixel is blended: half a pixel inside the rim gives 0.5. The soft one fades all
            // the way from the centre.
            float a = soft ? std::max(0.0f, 1.0f - d) : std::clamp((1.0f - d) * r, 0.0f, 1.0f);
            // Squaring makes the glow fall off faster: halfway out, 0.5 becomes 0.25, stored as
            // 64.
            if (soft) a *= a;
            uint8_t* p = &image.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(a * 255));
        }
    }
    return image;
}

// The image is made only when the key is not cached yet, so each key must stand for one fixed
// image. Two makers sharing a key would both get whichever came first. The maker is a plain
// function pointer, so a lambda passed here cannot capture; sizes and colours have to be constants
// inside it.
Ref<engine::Texture> generatedTexture(const std::string& key, engine::Image (*make)()) {
    engine::TextureCache& cache = engine::Director::getInstance().getTextureCache();
    if (cache.contains(key)) return cache.get(key);
    return cache.add(key, make());
}

// No picture is set: the texture rectangle gives the size and the sprite's colour the fill.
Ref<engine::Sprite> solidRect(float width, float height, Color3B color) {
    Ref<engine::Sprite> rect = engine::Sprite::create();
    rect->setTextureRect(engine::Rect(0, 0, width, height));
    rect->setColor(color);
    return rect;
}

// A picture of the game when the assets are there, else a tinted disc of the given size.
Ref<engine::Sprite> pictureOr(const std::string& file, float size, Color3B color) {
    if (engine::Director::getInstance().getAssets().exists(file)) {
        // A file that exists but gives no sprite falls through to the disc as well.
        if (Ref<engine::Sprite> sprite = engine::Sprite::create(file)) return sprite;
    }
    Ref<engine::Sprite> disc = engine::Sprite::create();
    disc->setTexture(generatedTexture("demo/disc", [] { return discImage(64, false); }).get());
    // The shared disc is 64 pixels wide, so a size of 110 scales it by about 1.72. Size and colour
    // apply to the disc only; a real picture keeps its own.
    disc->setScale(size / 64.0f);
    disc->setColor(color);
    return disc;
}

// Does nothing without the font, so the demo still runs when the assets are missing. Labels go in
// at 5, above everything else the two layers add.
void addLabel(engine::Node* parent, const std::string& text, Vec2 position, float size) {
    if (!engine::Director::getInstance().getAssets().exists(kFont)) return;
    if (Ref<engine::Label> label = engine::Label::createWithTTF(text, kFont, size)) {
        label->setPosition(position);
        parent->addChild(label.get(), 5);
    }
}

// A single burst, not a steady stream: emission stops after 0.6 s. The result may be null, so
// callers test it before adding it.
Ref<engine::ParticleSystem> burst(Vec2 position) {
    engine::ParticleConfig config;
    config.maxParticles = 160;
    config.duration = 0.6f;
    // Short and slow enough to stay clear of the still squares along the bottom.
    config.lifespan = 0.9f;
    // With a life of up to 0.9 + 0.2 = 1.1 s and a speed of up to 150, a particle sent straight
    // down covers 165 plus about 73 from gravity. From y = 420 it ends near 182, above the
    // squares, whose top edge is at 140. Check this sum again when changing speed, life or
    // gravity.
    config.lifespanVariance = 0.2f;
    config.angle = 90;
    // 180 to either side of 90 covers the full circle.
    config.angleVariance = 180;
    config.speed = 120;
    config.speedVariance = 30;
    config.gravity = Vec2(0, -120);
    config.startColor = {1.0f, 0.85f, 0.3f, 1.0f};
    // The alpha ends at 0, so particles fade out instead of vanishing at the end of their life.
    config.finishColor = {1.0f, 0.3f, 0.1f, 0.0f};
    config.startSize = 26;
    config.startSizeVariance = 8;
    config.finishSize = 6;
    config.blend = engine::BlendMode::Additive;
    Ref<engine::Texture> dot = generatedTexture("demo/softDot", [] { return discImage(32, true); });
    Ref<engine::ParticleSystem> particles =
        engine::ParticleSystem::createWithConfig(config, dot.get());
    if (particles) particles->setPosition(position);
    return particles;
}

// The second move is the exact opposite of the first, so each round ends where it began and
// endless repeating does not drift. A full round takes twice the given seconds.
Ref<engine::Action> pingPong(Vec2 delta, float seconds) {
    return engine::RepeatForever::create(engine::Sequence::create({
        engine::EaseQuadInOut::create(engine::MoveBy::create(seconds, delta)),
        engine::EaseQuadInOut::create(engine::MoveBy::create(seconds, -delta)),
    }));
}

// The squares run no actions, so their pixels stay the same from frame to frame. Each one
// exercises a different way of drawing: opaque, translucent, additive and textured.
void addMarkers(engine::Node* layer) {
    const float size = DemoLayout::kMarkerSize;
    Ref<engine::Sprite> opaque = solidRect(size, size, DemoLayout::kOpaqueColor);
    opaque->setPosition(DemoLayout::kOpaqueMarker);
    layer->addChild(opaque.get(), 1);

    Ref<engine::Sprite> translucent = solidRect(size, size, Color3B::white());
    // White at 128 of 255 over the first background {24, 96, 140} should come out at about {140,
    // 176, 198}.
    translucent->setOpacity(DemoLayout::kTranslucentOpacity);
    translucent->setPosition(DemoLayout::kTranslucentMarker);
    layer->addChild(translucent.get(), 1);

    Ref<engine::Sprite> additive = solidRect(size, size, DemoLayout::kAdditiveColor);
    // Adds to what is already drawn: {0, 160, 0} on {24, 96, 140} gives {24, 255, 140}, the green
    // sum of 256 being capped at 255.
    additive->setBlendMode(engine::BlendMode::Additive);
    additive->setPosition(DemoLayout::kAdditiveMarker);
    layer->addChild(additive.get(), 1);

    Ref<engine::Sprite> checker = engine::Sprite::create();
    checker->setTexture(generatedTexture("demo/checker", [] {
                            // As many pixels as the marker is wide, so the texture needs no
                            // scaling and the cells meet at pixel 40.
                            return checkerImage(int(DemoLayout::kMarkerSize),
                                                DemoLayout::kCheckerLight,
                                                DemoLayout::kCheckerDark);
                        }).get());
    checker->setPosition(DemoLayout::kCheckerMarker);
    layer->addChild(checker.get(), 1);
}

// The first page. init() builds the whole picture and sets the timer that leads to the second
// page; after that the actions run without further code here.
class DemoLayer : public engine::Layer, public StateContributor {
  public:
    const char* typeName() const override { return "DemoLayer"; }

    bool init() override {
        Ref<engine::Sprite> background = solidRect(960, 640, DemoLayout::kFirstBackground);
        // Anchored at its lower left corner, the rectangle fills the 960 x 640 area from the
        // origin. The order of -10 keeps it beneath all the other children.
        background->setAnchorPoint(Vec2(0, 0));
        addChild(background.get(), -10);
        addMarkers(this);

        Ref<engine::Sprite> sun = pictureOr("main/bg/sun.png", 110, Color3B{255, 210, 60});
        sun->setPosition(820, 520);
        sun->runAction(engine::RepeatForever::create(engine::RotateBy::create(6, 360)));
        addChild(sun.get(), 2);

        Ref<engine::Sprite> ship = pictureOr("main/bg/ship.png", 90, Color3B{240, 240, 240});
        ship->setPosition(200, 330);
        ship->runAction(pingPong(Vec2(420, 0), 3));
        addChild(ship.get(), 2);

        Ref<engine::Sprite> cloud = pictureOr("main/bg/cloud1.png", 80, Color3B{255, 255, 255});
        cloud->setPosition(300, 520);
        cloud->runAction(pingPong(Vec2(260, 20), 2.5f));
        // Runs beside the drift, which is possible because one changes the position and the other
        // the opacity. The rounds last 2.4 s and 5 s.
        cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::FadeTo::create(1.2f, 140), engine::FadeTo::create(1.2f, 255)})));
        addChild(cloud.get(), 3);

        if (Ref<engine::ParticleSystem> sparks = burst(Vec2(480, 420))) {
            // Kept only for writeState(). It stays null when no particle system could be made, and
            // the count is then written as 0.
            particles_ = sparks.get();
            addChild(sparks.get(), 4);
        }
        addLabel(this, "Tarvolin engine demo", Vec2(480, 600), 32);

        // Fires once, 2 s in, and the fade takes 1 s more. The second scene is built only at that
        // moment, and the lambda captures nothing, so it does not depend on this layer.
        scheduleOnce(
            [](float) {
                engine::Director::getInstance().replaceScene(createDemoSecondScene(),
                                                             DemoLayout::kFadeSeconds);
            },
            DemoLayout::kFadeStart, "crossFade");
        return true;
    }

    void writeState(engine::JsonWriter& out) const override {
        out.key("demo").beginObject();
        out.key("page").value(1);
        out.key("particles").value(unsigned(particles_ ? particles_->getParticleCount() : 0));
        out.endObject();
    }

  private:
    // Does not own the system, which lives as a child of this layer. Clear it if the child is ever
    // removed earlier.
    engine::ParticleSystem* particles_ = nullptr;
};

// The last page: it sets no timer, so it stays until something outside replaces it.
class DemoSecondLayer : public engine::Layer, public StateContributor {
  public:
    const char* typeName() const override { return "DemoSecondLayer"; }

    bool init() override {
        Ref<engine::Sprite> background = solidRect(960, 640, DemoLayout::kSecondBackground);
        background->setAnchorPoint(Vec2(0, 0));
        addChild(background.get(), -10);

        Ref<engine::Sprite> marker = solidRect(DemoLayout::kMarkerSize, DemoLayout::kMarkerSize,
                                               DemoLayout::kSecondMarkerColor);
        // At the same place as the first page's opaque square, so one spot tells the scenes apart:
        // {220, 40, 40} before the fade, {40, 40, 200} after it.
        marker->setPosition(DemoLayout::kOpaqueMarker);
        addChild(marker.get(), 1);

        Ref<engine::Sprite> spinner = solidRect(120, 120, Color3B{250, 235, 200});
        spinner->setPosition(480, 300);
        spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(4, 360)));
        // Scales to 1.3 and back to exactly 1.0 every 2 s, beside the 4 s turn. The targets are
        // absolute, so the size does not creep.
        spinner->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::EaseQuadInOut::create(engine::ScaleTo::create(1, 1.3f)),
             engine::EaseQuadInOut::create(engine::ScaleTo::create(1, 1.0f))})));
        addChild(spinner.get(), 2);

        Ref<engine::Sprite> gull = pictureOr("main/bg/cloud2.png", 70, Color3B{255, 255, 255});
        gull->setPosition(150, 500);
        gull->runAction(pingPong(Vec2(600, -40), 3));
        addChild(gull.get(), 3);

        // No pointer is kept, since this page's state has no particle count.
        if (Ref<engine::ParticleSystem> sparks = burst(Vec2(480, 420))) addChild(sparks.get(), 4);
        addLabel(this, "Second scene", Vec2(480, 560), 40);
        return true;
    }

    void writeState(engine::JsonWriter& out) const override {
        out.key("demo").beginObject();
        out.key("page").value(2);
        out.endObject();
    }
};

} // namespace

// The temporary reference from createLayer() lasts until the end of the statement, so the layer is
// still alive while createWith() takes it over.
Ref<engine::Scene> createDemoScene() {
    return engine::Scene::createWith(engine::createLayer<DemoLayer>().get());
}

Ref<engine::Scene> createDemoSecondScene() {
    return engine::Scene::createWith(engine::createLayer<DemoSecondLayer>().get());
}
