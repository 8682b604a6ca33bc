// StateContributor: a scene layer that adds its own part to the program's state dump.
#pragma once

#include "engine/base/json.h"

class StateContributor {
  public:
    virtual ~StateContributor() = default;
    // Writes key/value pairs into the dump's open top-level object, e.g.
    // out.key("playing").beginObject() ... .endObject().
    virtual void writeState(engine::JsonWriter& out) const = 0;
};
