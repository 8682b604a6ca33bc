// The salad kinds, one row each, in the order levels unlock them: the piece a salad button hands
// out and where it is held.
#pragma once

#include <span>
#include <string>

struct Salad {
    const char* name;       // the piece's node name, which recipes ask for
    const char* buttonName; // its shelf button
    const char* picture;    // the piece in the hand and in a dish
    // Leaves are held under the finger itself, the other pieces raised above it like every
    // carried item.
    bool underFinger;
};

std::span<const Salad> salads();
// Null for a name no salad has.
const Salad* saladNamed(const std::string& name);
const Salad* saladOfButton(const std::string& buttonName);
