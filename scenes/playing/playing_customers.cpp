// PlayingScene: the customer seated behind an order window: a puppet of layered pictures whose
// pupils dart about and whose eyes blink.
#include "kitchen/node_names.h"
#include "scenes/playing/playing_scene.h"
#include "services/game_nodes.h"

namespace {

using engine::Vec2;

// One leg of a pupil's looped movement, either a glide to a point or a pause. A leg with `move`
// false leaves `target` at its default, and the loop that builds the actions never reads it.
struct Step {
    float seconds;
    bool move; // false: wait
    // An absolute point in the body's space, not an offset from the previous leg.
    Vec2 target;
};

// Where the layers of one customer go. `body` is in the order window's space; the other points are
// in the body's space, because those layers are its children.
struct CharacterLayout {
    Vec2 body;
    Vec2 eyes; // eyeball and pupil
    Vec2 sad;
    Vec2 closedEyes;
    std::vector<Step> pupilCycle; // empty: the pupil stays still
};

Step move(float seconds, Vec2 target) { return {seconds, true, target}; }
Step wait(float seconds) { return {seconds, false, {}}; }

// Row n - 1 belongs to picture folder n, so rows must keep the folders' order. The table is built
// on the first call and lives on, so references into it stay valid.
const std::vector<CharacterLayout>& layouts() {
    static const std::vector<CharacterLayout> table = {
        // clang-format off
        {{148.49f, 33.94f}, {65.81f, 223.63f}, {65.81f, 185.69f}, {65.81f, 223.63f}, {}},
        {{148.49f, 33.94f}, {91.12f, 275.55f}, {92.81f, 247.59f}, {91.12f, 275.55f},
         {move(0.1f, {92.81f, 273.55f}), move(0.1f, {91.12f, 275.55f}), wait(2)}},
        {{148.49f, -7.99f}, {75.93f, 339.44f}, {75.93f, 297.51f}, {77.62f, 337.45f},
         {wait(1), move(0.1f, {77.62f, 339.44f}), move(0.1f, {75.93f, 335.45f}), wait(2)}},
        {{148.49f, 59.90f}, {74.24f, 201.67f}, {69.18f, 165.73f}, {74.24f, 201.67f},
         // clang-format on
         {wait(1), move(0.2f, {70.87f, 201.67f}), move(0.2f, {77.62f, 201.67f}), wait(2),
          move(0.2f, {74.24f, 197.67f}), wait(2)}},
        {{148.49f, -13.98f},
         {89.43f, 373.39f},
         {92.81f, 339.44f},
         {87.74f, 373.39f},
         {wait(1), move(0.2f, {89.43f, 373.39f}), move(0.2f, {92.81f, 371.39f}), wait(2),
          move(0.2f, {87.74f, 371.39f}), wait(2)}},
        {{148.49f, 2.00f},
         {65.81f, 279.54f},
         {60.75f, 245.60f},
         {67.49f, 281.54f},
         {wait(1), move(0.2f, {65.81f, 279.54f}), move(0.2f, {65.81f, 275.55f}), wait(2),
          move(0.2f, {70.87f, 277.54f}), wait(2)}},
        {{148.49f, 33.94f},
         {65.81f, 223.63f},
         {65.81f, 185.69f},
         {65.81f, 223.63f},
         {wait(1), move(0.2f, {65.81f, 223.63f}), move(0.2f, {67.49f, 221.64f}), wait(2),
          move(0.2f, {64.12f, 223.63f}), wait(2)}},
        {{148.49f, -11.98f},
         {89.43f, 381.37f},
         {91.12f, 345.43f},
         {89.43f, 379.38f},
         {wait(1), move(0.2f, {89.43f, 381.37f}), move(0.2f, {94.49f, 379.38f}), wait(2),
          move(0.2f, {87.74f, 379.38f}), wait(2)}},
        {{167.05f, -13.98f},
         {82.68f, 319.47f},
         {80.99f, 287.53f},
         {82.68f, 321.47f},
         {wait(1), move(0.2f, {82.68f, 319.47f}), move(0.2f, {86.06f, 319.47f}), wait(2),
          move(0.2f, {79.31f, 315.48f}), wait(2)}},
    };
    return table;
}

// `c` counts from 1: characterFile(3, "sad.png") gives "playingScene/bg/characters/3/sad.png".
std::string characterFile(int c, const char* file) {
    return "playingScene/bg/characters/" + std::to_string(c) + "/" + file;
}

} // namespace

void PlayingScene::addCharacterToGrid(engine::Node* grid) {
    // The remainder 0 to 8 becomes a customer number 1 to 9: remainder 4 gives customer 5, laid
    // out by row 4. The 9 must match the number of table rows. The draw comes before the null
    // check, so a call without a grid still uses up one random number.
    const int c = 1 + static_cast<int>(engine::gameRandom().next() % 9);
    if (!grid) return;
    const CharacterLayout& layout = layouts()[static_cast<size_t>(c - 1)];

    engine::Ref<engine::Sprite> body =
        makeSprite(characterFile(c, ("character" + std::to_string(c) + ".png").c_str()));
    body->setPosition(layout.body);
    body->setName(node_names::kCustomer);
    // The tag keeps the customer number, which tells later which picture set is shown.
    body->setTag(c);
    grid->addChild(body, -1);
    character = body;

    // Eyeball and pupil lie behind the body and show through its eye holes.
    engine::Ref<engine::Sprite> eyeBall = makeSprite(characterFile(c, "eyeBall.png"));
    eyeBall->setPosition(layout.eyes);
    eyeBall->setName("eyeBall");
    body->addChild(eyeBall, -1);

    // Pupil and eyeball share position and depth, so only the order of adding tells them apart.
    engine::Ref<engine::Sprite> lense = makeSprite(characterFile(c, "lense.png"));
    lense->setPosition(layout.eyes);
    lense->setName("lense");
    body->addChild(lense, -1);
    // The first row has no cycle, so that customer's pupil gets no action at all.
    if (!layout.pupilCycle.empty()) {
        std::vector<engine::Ref<engine::FiniteTimeAction>> steps;
        for (const Step& step : layout.pupilCycle) {
            if (step.move)
                steps.push_back(engine::MoveTo::create(step.seconds, step.target));
            else
                steps.push_back(engine::DelayTime::create(step.seconds));
        }
        // The targets are absolute, so repeating never makes the pupil drift. Row 2, for customer
        // 3, takes 1 + 0.1 + 0.1 + 2 = 3.2 s a round; each later round starts from where the last
        // move ended, not from `layout.eyes`.
        lense->runAction(engine::RepeatForever::create(engine::Sequence::createWithVector(steps)));
    }

    engine::Ref<engine::Sprite> sad = makeSprite(characterFile(c, "sad.png"));
    sad->setPosition(layout.sad);
    sad->setName(node_names::kSadFace);
    body->addChild(sad);

    // Eyes open for 5 s, shut for 0.4 s.
    engine::Ref<engine::Sprite> closed = makeSprite(characterFile(c, "closeEyes.png"));
    closed->setPosition(layout.closedEyes);
    closed->setName("eyeClose");
    body->addChild(closed);
    // The zero-length fades switch the lids at once. Fading out comes first because the sprite
    // starts opaque, and a round lasts 5.4 s, independent of the pupil's cycle.
    closed->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0), engine::DelayTime::create(5),
                                  engine::FadeIn::create(0), engine::DelayTime::create(0.4f)})));
}
