// DestructionProbe: a node that sets a flag when it is destroyed, so that a test can tell when
// the scene graph, an action or a timer has really let go of it.
#pragma once

#include "engine/scene/node.h"

namespace engine::testing {

class DestructionProbe : public Node {
  public:
    explicit DestructionProbe(bool* destroyed) : destroyed_(destroyed) {}
    ~DestructionProbe() override { *destroyed_ = true; }

  private:
    bool* destroyed_;
};

} // namespace engine::testing
