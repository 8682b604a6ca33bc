// Scene: the root of a node tree that the director runs. Placed at (0, 0), sized to the
// visible area.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
  public:
    static Ref<Scene> create();
    // A new scene holding the given layer (null layer: null scene).
    static Ref<Scene> createWith(const Ref<Node>& layer);
    Scene();
    const char* typeName() const override { return "Scene"; }
    // The class name of the scene's first child, which is what the player sees as "the scene".
    const char* contentTypeName() const;
};

} // namespace engine
