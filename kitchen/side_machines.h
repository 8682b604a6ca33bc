// The side machines (coffee, ice cream), one row each: how each is built, the cup a touch takes
// out of it full, and how it pours the next one. The kitchen builds, hands out and refills them
// from these rows alone, in this order; the bot and the monkey find the cups by them.
#pragma once

#include <span>

#include "engine/base/geometry.h"

struct SideMachine {
    int orderId = 0; // what its cup is served as
    // The machine itself.
    const char* machinePicture = nullptr;
    engine::Vec2 machinePosition;
    const char* machineName = nullptr; // null: unnamed
    // A lever pulled while it pours (null: none), added before the cup.
    const char* handleName = nullptr;
    const char* handlePicture = nullptr;
    engine::Vec2 handlePosition;
    engine::Vec2 handleAnchor;
    float handlePulled = 0; // its rotation while pouring
    // Its cup and the fill that shows the cup is full (the fill sits in the carried cup at the
    // same spot).
    const char* cupName = nullptr;
    const char* cupPicture = nullptr;
    engine::Vec2 cupPosition;
    int cupZ = 0;
    const char* fillName = nullptr;
    const char* fillPicture = nullptr;
    engine::Vec2 fillPosition;
    // A full cup taken out of it.
    const char* carriedName = nullptr;
    bool carriedFillNamed = false; // the carried cup's fill keeps the fill's name
    // The refill: a sound, then a two-frame animation from a sprite sheet.
    const char* refillSound = nullptr;
    const char* pourSheet = nullptr;
    const char* pourFirstFrame = nullptr;
    const char* pourPattern = nullptr;
    const char* pourName = nullptr;
    engine::Vec2 pourPosition;
};

std::span<const SideMachine> sideMachines();
// Null for an order id no machine serves.
const SideMachine* sideMachineFor(int orderId);
