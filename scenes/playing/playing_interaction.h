// What the kitchen gesture's files (pick-up, dragging, dropping, serving) share: hit tests in the
// coordinates each target is measured in, the highlight scales that mark a drop target, the raise
// of a carried item, the tray's layout, the spots where items stand on plates, pans and grills,
// and taking an item out of the kitchen. The bot reads the raise and the tray from here too.
#pragma once

#include <span>
#include <string>

#include "kitchen/recipes.h"
#include "kitchen/side_machines.h"
#include "kitchen/station_kinds.h"
#include "levels/level_info.h"
#include "scenes/playing/playing_scene.h"

namespace kitchen_gesture {

// The scene's fields for one station kind, with the names the state dump and the kitchen's rules
// give them: its stations (front to back, and by number), the foods on them, the raw food carried
// towards them, the food lifted off one and whether that lift happened, and the level's count of
// its stations that are open.
struct StationFields {
    StationKind kind;
    engine::Ref<engine::NodeArray> PlayingScene::*stations;
    PaneAndGrill* PlayingScene::*numbered[4]; // number 1 (the front one) first
    engine::Ref<engine::NodeArray> PlayingScene::*foods;
    Food* PlayingScene::*rawFood;
    Food* PlayingScene::*picked;
    bool PlayingScene::*touched;
    int (LevelInfo::*openCount)() const;
    const char* dumpKey;
    const char* foodsName;
    const char* rawFoodName;
    const char* pickedName;
    const char* touchedName;
};

// Every kind's fields, in the kitchen's order of kinds (kitchen/station_kinds.h).
std::span<const StationFields> stationFields();
const StationFields& stationFieldsOf(StationKind kind);

// A target is chosen at release by its scale alone, so these are compared exactly.
constexpr float kNormalScale = 1.0f;
constexpr float kWindowHighlight = 1.1f;  // order windows, vertical scale only
constexpr float kStationHighlight = 1.1f; // pans and grills
constexpr float kDishHighlight = 1.3f;    // burgers, sandwiches, hot dogs

// Carried items are held this far above the finger, so that the finger doesn't hide them.
constexpr float kRaise = 35.0f;

// The tray of raw cooking items: a window onto a wider strip that slides sideways.
constexpr engine::Vec2 kTrayWindowOrigin{550.18f, 10.64f};
constexpr engine::Size kTrayWindowSize{408, 58};
constexpr engine::Size kTrayStripSize{740, 58};
// Tray items scrolled out to the left of the window are clipped away and must not react: a touch
// takes one only right of this x.
constexpr float kTrayReactsRightOf = 552.0f;

// Where the ketchup bottles stand, and go back to after a gesture.
constexpr engine::Vec2 kYellowKetchupHome{310.10f, 244.60f};
constexpr engine::Vec2 kRedKetchupHome{279.73f, 218.65f};

// Tags of a dish's parts.
constexpr int kSaladTag = 1;      // salad in a burger or sandwich
constexpr int kCookedFoodTag = 2; // cooked food in a burger or sandwich
constexpr int kKetchupTag = 1;    // ketchup layer of a hot dog
constexpr int kDownLayerTag = 1122;

// Drawn above everything while lifted.
constexpr float kLiftedGlobalZ = 100.0f;

// Where `node`'s anchor is in world (design) coordinates.
engine::Vec2 worldPosition(const engine::Node* node);
// Whether the world point lies in `node`'s bounding box, which is measured in its parent's space.
bool containsWorldPoint(const engine::Node* node, engine::Vec2 world);
// `world` in the coordinates of `node`'s parent (or unchanged for a node without one).
engine::Vec2 inParentSpace(const engine::Node* node, engine::Vec2 world);

// The spot of a burger or sandwich (hot dog) on the plate of that name; false for other names.
bool burgerSpotOnPlate(const std::string& plateName, engine::Vec2& spot);
bool hotDogSpotOnPlate(const std::string& plateName, engine::Vec2& spot);

// The scene's node of a side machine of the table.
engine::Sprite* sideMachineNode(const PlayingScene& scene, const SideMachine& machine);

// `path` with its first "1.png" replaced by `stage` ("2.png" cooked, "3.png" burned).
std::string stagePicture(const std::string& path, const char* stage);

// The plate, pan or grill that `item` stands on is free again; fries, cups and pizza stand in
// the scene itself and free nothing.
void freeStationUnder(engine::Node* item);
// Takes `item` out of every list of things on plates, pans and grills and out of the scene.
void removeFromKitchen(PlayingScene& scene, engine::Node* item);

// Whether a world point is over the dustbin's lid; binning plays the lid's sound and animation.
bool isOverDustbin(const PlayingScene& scene, engine::Vec2 world);
void playBinning(PlayingScene& scene);

// Plays the beep that every highlight starts with.
void playHighlightBeep();

// Where order window n (1 to 4) stands.
engine::Vec2 orderWindowPosition(int gridNum);

// For a touch at `p` on none of the pictures a finger takes: the nearest of them whose touch
// area (72 x 72 points about its centre at least; a machine's body for its cup; tray items
// within the tray's window) holds the point, which the touch takes; null when `p` is on a picture
// or beside them all.
const engine::Node* nearbyTarget(const PlayingScene& scene, engine::Vec2 p);

// Offers the carried item to the highlighted order window; true when it was served.
bool serveCarriedItem(PlayingScene& scene);

// Puts every highlighted window, station and dish back to its normal scale.
void resetHighlights(PlayingScene& scene);

} // namespace kitchen_gesture
