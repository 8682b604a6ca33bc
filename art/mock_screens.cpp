/*
 * Builds still mock-ups of the game's screens as trees of MockNode and writes a chosen one to a
 * PNG. A scene function starts from screen(), adds sprites at literal positions or at ones from
 * the layout tables, and returns the root by value. scenes() maps names to these functions;
 * writeMock looks a name up, builds the tree, passes it to renderMock and saves the picture. add
 * takes its child by value, so a node has to be finished, with its own children in place, before
 * it is added to a parent.
 */
#include "mock_screens.h"

#include <functional>
#include <map>

#include "layout.h"
#include "mock_scene.h"

namespace art {
namespace {

using namespace layout;

// win counts from 0 and indexes kWindows, while c counts from 1 because it also names the
// character's picture folder. Each entry of orders is the number of a demand picture.
MockNode customerWindow(int win, int c, const std::vector<int>& orders, bool blink) {
    MockNode w = sprite("playingScene/demands/window.png", kWindows[win].x, kWindows[win].y, 1);
    const Customer& L = kCustomers[c - 1];
    const std::string dir = "playingScene/bg/characters/" + std::to_string(c) + "/";
    // At z -1 the customer is drawn before the window picture and so appears behind it.
    MockNode body = sprite(dir + "character" + std::to_string(c) + ".png", L.body.x, L.body.y, -1);
    // The eyeball and lens lie behind the body picture in turn, so they show only where that
    // picture is transparent.
    body.add(sprite(dir + "eyeBall.png", L.eyes.x, L.eyes.y, -1));
    body.add(sprite(dir + "lense.png", L.eyes.x, L.eyes.y, -1));
    body.add(sprite(dir + "sad.png", L.sad.x, L.sad.y, 0));
    // The flag is set through the reference add returns, because the tree holds its own copy. Use
    // such a reference at once: children is a vector, and a later add can move its elements.
    body.add(sprite(dir + "closeEyes.png", L.closed.x, L.closed.y, 0)).visible = blink;
    w.add(body);
    // Orders stack from the top in three slots at 5/6, 3/6 and 1/6 of the window height; a fourth
    // would land at -1/6, below the window. Converting i to double keeps the sum signed and the
    // division fractional.
    for (size_t i = 0; i < orders.size(); ++i)
        w.add(sprite("playingScene/demands/" + std::to_string(orders[i]) + ".png", kWindowW / 2.0,
                     kWindowH * (5 - 2 * double(i)) / 6));
    return w;
}

// set is a folder prefix and must end in a slash, as file names are appended directly. The pieces
// all have z 0, so their stacking rests on the order of these calls, from sand and water up to the
// palm tree.
void backdrop(MockNode& s, const std::string& set) {
    s.add(sprite(set + "sand.png", 480, 315.10));
    s.add(sprite(set + "water.png", 480, 545.63));
    // Positions name a picture's centre, so one made taller by kEndOverhang keeps its lower edge
    // when its centre rises by half of that.
    s.add(sprite(set + "sky.png", 480, 640 - 50 + layout::kEndOverhang / 2.0));
    s.add(sprite(set + "sun.png", 900.85, 610.26));
    s.add(sprite("main/bg/cloud1.png", 700, 640 - 40));
    s.add(sprite("main/bg/cloud2.png", 300, 640 - 35));
    s.add(sprite("main/bg/ship.png", 560, 552.58));
    s.add(sprite(set + "land.png", 665.61, 564.69));
    s.add(frame("main/bg/seagull.plist", "seagull1.png", 420, 600));
    MockNode bird = frame("main/bg/bird.plist", "bird2.png", 820, 605.02);
    bird.sx = bird.sy = 0.6;
    s.add(bird);
    s.add(sprite("main/bg/chairs.png", 486.75, 442.89));
    s.add(sprite(set + "palmTree.png", 27.00, 521.14));
}

// Adds the menu button with its three sub-buttons as children, so their positions are relative to
// the button's lower-left corner and they move with it. third is the picture of the last one,
// which differs between scenes.
void menu(MockNode& s, double x, double y, int z, bool unfolded, const std::string& third) {
    MockNode m = sprite("setting btns/menue/1.png", x, y, z);
    const std::string pics[3] = {"setting btns/volume/1.png", "setting btns/sound/1.png", third};
    for (int i = 0; i < 3; ++i) {
        // Folding changes only y, as both states share kMenuFolded.x. Folded buttons all sit on
        // one spot and are hidden too, so only the menu's own picture is drawn.
        MockNode b = sprite(pics[i], kMenuFolded.x, unfolded ? kMenuUnfoldedY[i] : kMenuFolded.y,
                            i == 2 ? 1 : 0);
        b.visible = unfolded;
        m.add(b);
    }
    s.add(m);
}

// customers must hold at least four numbers counted from 1, since the window loop near the end
// reads entries 0 to 3. blink closes the eyes of every second customer only, so one picture shows
// both states.
MockNode playing(const std::vector<int>& customers, bool blink) {
    MockNode s = screen();
    backdrop(s, "playingScene/bg/bg/day/");
    s.add(sprite("playingScene/bg/shelf2.png", 279.75, 54.40, 2));
    s.add(sprite("playingScene/bg/shelf3.png", 279.75, 54.40, 3));
    s.add(sprite("playingScene/bg/shelf1.png", 480, 320, 4));
    s.add(sprite("playingScene/bg/shelf4-1.png", 725.19, 68.89, 1));
    MockNode clock = sprite("playingScene/clock.png", 226.12, 287.66, 5);
    // The label is a child of the clock, so its position counts from the clock's lower-left
    // corner, not from the screen's.
    clock.add(textLabel("100", 51.24, 31.09, 20, 1.5, hex(0xff0000)));
    s.add(clock);
    // Written as distances from the right and top edges of the screen: the centre comes to (890,
    // 609).
    MockNode box = sprite("playingScene/box.png", 960 - 70, 640 - 31, 10);
    box.add(textLabel("12", 100.33, 21.14, 20, 1.2, pal::white));
    box.add(textLabel("3", 61.47, 37.63, 20, 1.2, pal::white));
    s.add(box);
    const std::pair<const char*, P> buttons[] = {// clang-format off
        {"salad/onion/tray.png", {35.31, 139.79}},   {"salad/tomato/tray.png", {112.93, 125.81}},
        {"salad/cucumber/tray.png", {190.55, 117.82}}, {"salad/leaves/tray.png", {268.17, 113.83}},
        {"cheez/tray.png", {285.04, 167.74}},         {"shelf/burger/tray.png", {374.47, 61.91}},
        {"shelf/hotDog/tray.png", {495.96, 59.92}},   {"shelf/pizza/tray.png", {151.74, 69.90}},
                                                 // clang-format on
                                                 {"shelf/sandwitch/tray.png", {244.54, 63.91}}};
    // Trays go at z 5 to lie over the shelves, which use z 1 to 4.
    for (const auto& [path, p] : buttons)
        s.add(sprite(std::string("playingScene/") + path, p.x, p.y, 5));
    // Plates: two of each kind usable, the back ones locked.
    for (int i = 0; i < 6; ++i) {
        // Plates 0 to 3 are open; 4 and 5 become lock5.png and lock6.png at positions from their
        // own table. Plate 3 matches none of the food cases below and stays empty.
        bool open = i < 4;
        const PlateSpot& ps = kPlates[i];
        if (!open) {
            s.add(sprite("playingScene/plates/lock" + std::to_string(i + 1) + ".png",
                         kLockPlates[i].x, kLockPlates[i].y, 5));
            continue;
        }
        MockNode plate = sprite("playingScene/plates/" + std::to_string(i + 1) + ".png",
                                ps.position.x, ps.position.y, 5);
        if (i == 0) {
            // The burger's 2.png is the parent and the layers beneath it have negative z, so the
            // drawing order is 1.png at -3, chicken at -2, tomato at -1 and then 2.png on top. A
            // new layer needs a z that fits this order.
            MockNode burger = sprite("playingScene/shelf/burger/2.png", ps.food.x, ps.food.y);
            burger.add(sprite("playingScene/shelf/burger/1.png", 24.69, -9.90, -3));
            burger.add(sprite("playingScene/cookingFood/chickenPiece/2.png", 24.69, 0.08, -2));
            burger.add(sprite("playingScene/salad/tomato/tomato.png", 24.69, 6.07, -1));
            plate.add(burger);
        } else if (i == 1) {
            MockNode dog = sprite("playingScene/shelf/hotDog/3.png", ps.food.x, ps.food.y);
            // The ketchup keeps the default z 0, so unlike the burger's layers it is drawn over
            // its parent.
            dog.add(sprite("playingScene/ketchup/1/layer.png", 23.94, 20.97));
            plate.add(dog);
        } else if (i == 2) {
            MockNode sandwich = sprite("playingScene/shelf/sandwitch/2.png", ps.food.x, ps.food.y);
            sandwich.add(sprite("playingScene/shelf/sandwitch/1.png", 24.69, -9.90, -2));
            sandwich.add(sprite("playingScene/salad/leaves/leave.png", 24.69, 6.07, -1));
            plate.add(sandwich);
        }
        s.add(plate);
    }
    // A nullptr marks a station without food, so the pan and grill at index 3 show only their
    // fire.
    const char* panFood[4] = {"chickenPiece/1.png", "fish/2.png", "chickenLeg/3.png", nullptr};
    const char* grillFood[4] = {"hotDog/2.png", "chickenFull/1.png", "seaFood/1/3.png", nullptr};
    // Counting down adds station 0 last. As all pans and grills share z 5, the lower-numbered ones
    // come out on top where pictures overlap.
    for (int i = 3; i >= 0; --i) {
        const Station& p = kPans[i];
        MockNode pan = sprite("playingScene/pane/" + std::to_string(i + 1) + ".png", p.position.x,
                              p.position.y, 5);
        MockNode fl =
            frame("playingScene/pane/flame/flame.plist", "flame1.png", p.fire.x, p.fire.y);
        fl.sx = fl.sy = p.fireScale;
        pan.add(fl);
        if (panFood[i]) {
            MockNode f =
                sprite(std::string("playingScene/cookingFood/") + panFood[i], p.spot.x, p.spot.y);
            // Half of f's width and height is its middle in child coordinates, which start at its
            // lower-left corner. The pan at index 2 gets a frame of flame.plist 15 above that
            // middle, the others white smoke 20 above it.
            if (i == 2)
                f.add(frame("playingScene/cookingFood/smoke/flame.plist", "1.png", f.w / 2,
                            f.h / 2 + 15));
            else
                f.add(frame("playingScene/cookingFood/smoke/smoke white.plist", "whiteSmoke1.png",
                            f.w / 2, f.h / 2 + 20));
            pan.add(f);
        }
        s.add(pan);
        const Station& g = kGrills[i];
        MockNode grill = sprite("playingScene/grill/" + std::to_string(i + 1) + ".png",
                                g.position.x, g.position.y, 5);
        MockNode coal = frame("playingScene/grill/coal.plist", "coal1.png", g.fire.x, g.fire.y);
        coal.sx = coal.sy = g.fireScale;
        grill.add(coal);
        if (grillFood[i])
            grill.add(sprite(std::string("playingScene/cookingFood/") + grillFood[i], g.spot.x,
                             g.spot.y));
        s.add(grill);
    }
    MockNode bin = sprite("playingScene/dustBin.png", 50.25, 18.97, 5);
    bin.add(frame("playingScene/cap.plist", "cap1.png", 50.50, 93.86));
    bin.add(sprite("playingScene/hand.png", 50.50, 129.80));
    s.add(bin);
    MockNode ice = sprite("playingScene/ice cream/1flavour/machine.png", 60.00, 282.59, 5);
    MockNode handle = sprite("playingScene/ice cream/1flavour/handle.png", 61.81, 92.89);
    // Moves the anchor to a tenth of the handle's height, so the position given above names a
    // point near its lower end instead of its centre.
    handle.ay = 0.1;
    ice.add(handle);
    MockNode cup = sprite("playingScene/ice cream/1flavour/cup1.png", 65.18, 25.00, 2);
    cup.add(sprite("playingScene/ice cream/1flavour/vanela.png", 15.06, 35.96));
    ice.add(cup);
    s.add(ice);
    MockNode coffee = sprite("playingScene/coffee/dispenser1.png", 888.49, 290.58, 5);
    // The negative x puts the cup's centre just left of the dispenser picture's left edge.
    MockNode ccup = sprite("playingScene/coffee/cup.png", -5.69, 53.97);
    ccup.add(sprite("playingScene/coffee/coffee1.png", 31.94, 41.95));
    coffee.add(ccup);
    coffee.add(frame("playingScene/coffee/coffee.plist", "coffee1.png", 1.56, 65.91, 2));
    s.add(coffee);
    s.add(sprite("playingScene/fries/1.png", 907.43, 162.74, 5));
    s.add(sprite("playingScene/fries/1.png", 873.68, 156.75, 5));
    s.add(sprite("playingScene/fries/1.png", 839.93, 150.76, 5));
    s.add(sprite("playingScene/ketchup/2/2.png", 310.10, 244.60, 5));
    s.add(sprite("playingScene/ketchup/1/1.png", 279.73, 218.65, 5));
    // A node without a picture that serves only as a clipping box, so its size has to be set by
    // hand. The zero anchor makes x and y its lower-left corner.
    MockNode tray;
    tray.w = 408;
    tray.h = 58;
    tray.ax = tray.ay = 0;
    tray.x = 550.18;
    tray.y = 10.64;
    tray.z = 1;
    tray.clipChildren = true;
    const char* items[8] = {"hotDog", "chickenPiece", "fishPeice",   "seaFood/1",
                            "fish",   "chickenLeg",   "chickenFull", "seaFood/2"};
    // Items are 94 apart, with centres at 45.43, 139.43, 233.43 and 327.43; the fifth falls at
    // 421.43, beyond the 408 wide box, and whatever lies outside is clipped. The first five use
    // the open tray picture, the last three the locked one.
    for (int i = 0; i < 8; ++i)
        tray.add(sprite(std::string("playingScene/cookingFood/") + items[i] +
                            (i < 5 ? "/tray.png" : "/trayLock.png"),
                        45.43 + 94 * i, 29));
    s.add(tray);
    // One list per window, in window order, with at most three entries to match the slots in
    // customerWindow.
    const std::vector<std::vector<int>> orders = {{1, 26, 22}, {20, 5}, {27}, {29, 31, 13}};
    // w % 2 limits blinking to windows 1 and 3.
    for (int w = 0; w < 4; ++w)
        s.add(customerWindow(w, customers[size_t(w)], orders[size_t(w)], blink && w % 2));
    menu(s, 916.77, 541.89, 10, false, "setting btns/home/1.png");
    return s;
}

MockNode mainMenu() {
    MockNode s = screen();
    backdrop(s, "main/bg/");
    s.add(sprite("main/bg2.png", 480, 320));
    MockNode cook = sprite("main/cook/cook.png", 253.89, 170.25);
    cook.add(sprite("main/cook/eyeBall.png", 278.42, 319.49, -1));
    cook.add(sprite("main/cook/lense.png", 281.79, 317.49, -1));
    // Closed eyes stay in the tree but hidden, so the open ones behind the cook's picture are
    // seen.
    cook.add(sprite("main/cook/closeEyes.png", 278.42, 319.49)).visible = false;
    cook.add(sprite("main/glass.png", 283.48, 47.94));
    s.add(cook);
    s.add(sprite("main/play.png", 421.84, 398.36, 10));
    s.add(sprite("main/More-Fun.png", 362.78, 329.47, 10));
    s.add(sprite("main/Rate-Us1.png", 487.65, 330.47, 10));
    MockNode logo = sprite("main/text.png", 717.97, 413.34);
    // z -1 puts the ring behind the logo.
    logo.add(sprite("main/ring.png", 204.17, 157.76, -1));
    s.add(logo);
    menu(s, 904.86, 529.43, 0, true, "setting btns/1.png");
    return s;
}

// Shared by the selection and result scenes. As in backdrop, the order of the calls decides what
// covers what.
void seasideBackdrop(MockNode& s) {
    const std::string b = "selection/bg/";
    s.add(sprite(b + "water.png", 480, 469.75));
    s.add(sprite(b + "sky.png", 480, 640 - 73 + layout::kEndOverhang / 2.0));
    s.add(sprite(b + "sun.png", 903.53, 614.48));
    s.add(sprite("main/bg/cloud1.png", 600, 600));
    s.add(sprite("main/bg/cloud3.png", 250, 610));
    s.add(sprite(b + "ship.png", 700, 436.77));
    s.add(sprite(b + "boat.png", 300, 532.61));
    s.add(sprite(b + "land.png", 498.56, 517.67));
    // The sand is extended downwards, so its centre drops by half of kEndOverhang and its upper
    // edge stays where it was.
    s.add(sprite(b + "sand.png", 485.06, 178.23 - layout::kEndOverhang / 2.0));
    s.add(sprite(b + "palmTree.png", 47.25, 255.58));
}

MockNode selection() {
    MockNode s = screen();
    seasideBackdrop(s);
    s.add(sprite("selection/arrow.png", 914.86, 301.91, 10));
    MockNode prev = sprite("selection/arrow1.png", 50.08, 301.91, 10);
    // A half turn looks the same whichever direction counts as positive.
    prev.rotation = 180;
    s.add(prev);
    s.add(sprite("selection/text.png", 477.50, 529.37, 1));
    MockNode board = sprite("selection/window1.png", 471.56, 254.11);
    // Slots count from 0 and the picture files from 1.
    for (int k = 0; k < 9; ++k)
        board.add(sprite("selection/" + std::to_string(k + 1) + ".png", kLevelSlots[k].x,
                         kLevelSlots[k].y));
    s.add(board);
    menu(s, 59.49, 515.46, 0, true, "setting btns/home/1.png");
    MockNode cook = sprite("selection/bg/character/cook.png", 883.28, 148.28);
    // Half the cook's size centres the shadow on the cook, and z -1 puts it behind.
    cook.add(sprite("selection/bg/character/shadow.png", cook.w / 2, cook.h / 2, -1));
    cook.add(sprite("selection/bg/character/eyeBall.png", 242.98, 259.59, -1));
    cook.add(sprite("selection/bg/character/lense.png", 246.36, 257.59, -1));
    cook.add(sprite("selection/bg/character/closeEyes.png", 244.67, 259.59)).visible = false;
    s.add(cook);
    return s;
}

MockNode loading() {
    MockNode s = screen();
    s.add(sprite("loading scene/bg/3.png", 480, 320));
    s.add(sprite("main/text.png", 477.47, 347.95));
    s.add(sprite("loading scene/bar/bgBar.png", 480, 131.31));
    MockNode fill = sprite("loading scene/bar/2.png", 274.14, 131.31);
    // With the anchor on the left edge, scaling x to 0.65 shortens the bar from the right and its
    // left end stays at 274.14. A centred anchor would pull in both ends.
    fill.ax = 0;
    fill.sx = 0.65;
    s.add(fill);
    // A second bar at full length, placed below to compare its fit with the same background.
    MockNode full = sprite("loading scene/bar/5.png", 274.14, 60);
    full.ax = 0;
    s.add(sprite("loading scene/bar/bgBar.png", 480, 60));
    s.add(full);
    return s;
}

MockNode result() {
    MockNode s = screen();
    seasideBackdrop(s);
    s.add(sprite("LastScene/level-completed.png", 480, 250));
    s.add(sprite("LastScene/replay.png", 337.47, 157.64, 10));
    s.add(sprite("LastScene/home1.png", 479.21, 157.64, 10));
    s.add(sprite("LastScene/next.png", 624.33, 157.64, 10));
    menu(s, 904.86, 529.43, 0, false, "setting btns/1.png");
    return s;
}

MockNode privacy() {
    MockNode s = screen();
    s.add(sprite("Privacy_Policy/privacy.png", 480, 320));
    MockNode ok = sprite("Privacy_Policy/ok_button.png", 334.04, 201.20);
    ok.sx = ok.sy = 1.5;
    s.add(ok);
    MockNode pp = sprite("Privacy_Policy/privacy_button.png", 630.18, 201.20);
    pp.sx = pp.sy = 1.5;
    s.add(pp);
    return s;
}

MockNode tutorial(int page) {
    MockNode s = screen();
    s.add(sprite("tutorials/" + std::to_string(page) + ".png", 480, 320));
    s.add(sprite("tutorials/skip.png", 892.65, 543.89, 2));
    return s;
}

// Built on the first call and kept for the rest of the run, so the returned reference and
// iterators into it stay valid. The entries are functions, so a scene's tree is built only when
// its entry is called.
const std::map<std::string, std::function<MockNode()>>& scenes() {
    static const std::map<std::string, std::function<MockNode()>> all = {
        // clang-format off
        {"playing", [] { return playing({1, 2, 3, 4}, false); }},
        {"playing2", [] { return playing({5, 6, 7, 8}, true); }},
        {"playing3", [] { return playing({9, 8, 1, 5}, false); }},
        {"main", mainMenu},
        {"selection", selection},
        {"loading", loading},
        {"result", result},
        {"privacy", privacy},
        {"tutorial1", [] { return tutorial(1); }},
        {"tutorial2", [] { return tutorial(2); }},
        {"tutorial3", [] { return tutorial(3); }},
        {"tutorial4", [] { return tutorial(4); }},
        // clang-format on
    };
    return all;
}

} // namespace

std::string mockSceneNames() {
    std::string names;
    // The map is sorted by name, so the list starts "loading, main, playing" whatever the order in
    // the table. The separator is left out while names is still empty.
    for (const auto& [name, make] : scenes())
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

// The name must match a key exactly. An unknown one returns false with the valid names in error;
// otherwise the result and any message come from writePng.
bool writeMock(const std::string& scene, const std::string& file, std::string& error) {
    auto it = scenes().find(scene);
    if (it == scenes().end()) {
        error = "no such scene (scenes: " + mockSceneNames() + ")";
        return false;
    }
    return renderMock(it->second()).writePng(file, error);
}

} // namespace art
