// The salad table.
#include "kitchen/salads.h"

#include "kitchen/node_names.h"
#include "kitchen/table_rows.h"

namespace {

// Holds the salad pieces and finds a row by the piece's name or by its button's name; the row
// order carries meaning, since levels unlock from the front and a count of 2 gives leave and
// cucumber.
constexpr Salad kSalads[] = {
    {"leave", node_names::kLeavesButton, "playingScene/salad/leaves/leave.png", true},
    {"cucumber", node_names::kCucumberButton, "playingScene/salad/cucumber/cucumber.png", false},
    {"tomato", node_names::kTomatoButton, "playingScene/salad/tomato/tomato.png", false},
    {"onion", node_names::kOnionButton, "playingScene/salad/onion/onion.png", false},
};

} // namespace

std::span<const Salad> salads() { return kSalads; }

// The std::string argument makes the comparison one of text, not of pointers.
const Salad* saladNamed(const std::string& name) {
    return findRow<Salad>(kSalads, &Salad::name, name);
}

const Salad* saladOfButton(const std::string& buttonName) {
    return findRow<Salad>(kSalads, &Salad::buttonName, buttonName);
}
