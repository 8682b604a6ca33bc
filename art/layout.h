// Where the game places pictures and their children (design points, y up, a child relative to
// its parent's lower-left corner, sprites anchored at their centre). The pictures are sized
// from these, and the mock-ups place them by the same numbers.
#pragma once

namespace art::layout {

struct P {
    double x, y;
};

inline constexpr double kScreenW = 960, kScreenH = 640;
// How far backdrops go on past the design area: at the sides as far as a 2.2:1 screen shows
// (1408 wide at the design height), above and below as far as a 4:3 one (720 high at the design
// width). The game keeps the same numbers.
inline constexpr int kSideOverhang = 224, kEndOverhang = 40;

// Order window: tall enough for three order cards (slots at 5H/6, H/2, H/6 on the centre line),
// 204 wide so windows 1 and 2 (centres 205 apart) don't overlap, its bottom on the counter's
// back edge.
inline constexpr int kWindowW = 204, kWindowH = 264;
inline constexpr int kCardSize = 72;
// The round bubble inside an order card: left of the card's centre, so that with the card on the
// window's centre line (x 102) the bubble ends before x 125, clear of the customer's face (from
// x 126 on: the eyes are at x 160).
inline constexpr double kCardBubbleX = 30, kCardBubbleR = 28;
inline constexpr P kWindows[4] = {
    {105.51, 437.59}, {310.57, 435.60}, {539.25, 437.59}, {761.19, 437.59}};
// The ice-cream machine, under window 1 (its centre), and its handle's pivot in the machine's
// space (the handle's anchor lies 10% up its picture).
inline constexpr P kIceMachine = {60.00, 282.59};
inline constexpr P kIceHandlePivot = {61.81, 92.89};
inline constexpr double kIceHandleAnchorY = 0.1;
// The counter's back edge on screen (the playing scene's shelf1 picture).
inline constexpr double kCounterBack = 306;
inline constexpr double kCounterFront = 100;

struct Customer {
    P body, eyes, sad, closed;
};
inline constexpr Customer kCustomers[9] = {
    // clang-format off
    {{148.49, 33.94}, {65.81, 223.63}, {65.81, 185.69}, {65.81, 223.63}},
    {{148.49, 33.94}, {91.12, 275.55}, {92.81, 247.59}, {91.12, 275.55}},
    {{148.49, -7.99}, {75.93, 339.44}, {75.93, 297.51}, {77.62, 337.45}},
    {{148.49, 59.90}, {74.24, 201.67}, {69.18, 165.73}, {74.24, 201.67}},
    {{148.49, -13.98}, {89.43, 373.39}, {92.81, 339.44}, {87.74, 373.39}},
    {{148.49, 2.00}, {65.81, 279.54}, {60.75, 245.60}, {67.49, 281.54}},
    {{148.49, 33.94}, {65.81, 223.63}, {65.81, 185.69}, {65.81, 223.63}},
    {{148.49, -11.98}, {89.43, 381.37}, {91.12, 345.43}, {89.43, 379.38}},
    {{167.05, -13.98}, {82.68, 319.47}, {80.99, 287.53}, {82.68, 321.47}},
    // clang-format on
};

struct Station {
    P position, fire;
    double fireScale;
    double hitW, hitH;
    P hit, spot;
    int w, h; // picture size, chosen so the hit area and the fire lie inside
};
inline constexpr Station kPans[4] = {
    // clang-format off
    {{733.88, 133.80}, {40.37, 8.00}, 1.0, 70, 42, {39.94, 27.00}, {39.88, 24.04}, 80, 56},
    {{718.69, 179.72}, {37.00, 8.00}, 1.0, 65, 37, {36.56, 25.00}, {38.19, 24.04}, 74, 52},
    {{701.82, 223.65}, {37.00, 8.00}, 0.95, 65, 37, {38.25, 23.01}, {36.50, 24.04}, 76, 50},
    {{684.95, 267.58}, {35.31, 10.00}, 0.9, 65, 37, {34.88, 23.01}, {34.81, 24.04}, 70, 48},
    // clang-format on
};
inline constexpr Station kGrills[4] = {
    // clang-format off
    {{639.39, 127.81}, {35.31, 25.97}, 1.0, 79, 48, {41.63, 36.98}, {39.88, 34.03}, 84, 66},
    {{625.89, 177.72}, {35.31, 23.98}, 1.0, 75, 44, {38.25, 34.99}, {36.50, 34.03}, 78, 62},
    {{612.39, 227.64}, {31.94, 21.98}, 0.9, 69, 44, {34.88, 30.99}, {34.81, 32.03}, 72, 58},
    {{600.58, 271.57}, {30.25, 21.98}, 0.87, 64, 43, {34.88, 30.99}, {31.44, 32.03}, 70, 56},
    // clang-format on
};
inline constexpr int kPanFlameW = 58, kPanFlameH = 18;
inline constexpr int kCoalW = 62, kCoalH = 30;

struct PlateSpot {
    P position, food;
    int w, h;
    bool hotDog;
};
// Usable plates 1 to 6 ("plates/N.png"); the locked ones share each size.
inline constexpr PlateSpot kPlates[6] = {
    // clang-format off
    {{384.60, 121.82}, {46.63, 61.98}, 93, 52, false},
    {{494.27, 123.81}, {50.00, 42.01}, 100, 50, true},
    {{391.34, 187.71}, {43.25, 61.98}, 87, 50, false},
    {{489.21, 189.70}, {46.63, 38.02}, 93, 48, true},
    {{396.41, 249.61}, {41.56, 59.98}, 83, 48, false},
    {{485.84, 249.61}, {44.94, 38.02}, 90, 46, true},
    // clang-format on
};
inline constexpr P kLockPlates[6] = {{382.91, 125.81}, {494.27, 125.81}, {389.66, 189.70},
                                     {489.21, 189.70}, {394.72, 247.61}, {485.84, 245.61}};

// Settings menu: children at these points inside the menu button.
inline constexpr P kMenuFolded = {24.72078, 26.529907};
inline constexpr double kMenuUnfoldedY[3] = {-40.883408, -107.36911, -171.44342};
inline constexpr int kMenuButtonW = 50, kMenuButtonH = 53, kMenuChildSize = 60;

// Level boards: slot k of a board (in the board's space).
inline constexpr P kLevelSlots[15] = {
    // clang-format off
    {114.72, 331.69}, {226.09, 329.70}, {340.83, 329.70}, {452.19, 329.70}, {568.62, 329.70},
    {114.72, 219.88}, {227.78, 219.88}, {339.14, 221.87}, {452.19, 219.88}, {566.94, 219.88},
    {114.72, 102.07}, {227.78, 102.07}, {339.14, 102.07}, {450.51, 102.07}, {566.94, 102.07},
    // clang-format on
};
inline constexpr int kBoardW = 684, kBoardH = 434, kLevelTile = 96;

// Loading bar: the fill starts at x 274.14 (its left edge) and spans the frame centred at 480.
inline constexpr int kBarFillW = 412, kBarFillH = 24, kBarFrameW = 432, kBarFrameH = 44;

} // namespace art::layout
