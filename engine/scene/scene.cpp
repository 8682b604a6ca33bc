/*
 * Builds scene roots as wide and high as the visible area, and names a scene by the type of its
 * first child.
 */
#include "engine/scene/scene.h"

#include "engine/base/log.h"
#include "engine/context/engine_context.h"

namespace engine {

Ref<Scene> Scene::create() { return makeRef<Scene>(); }

Ref<Scene> Scene::createWith(const Ref<Node>& layer) {
    if (!layer) {
        logError("Scene::createWith: null layer");
        return nullptr;
    }
    Ref<Scene> scene = makeRef<Scene>();
    scene->addChild(layer);
    return scene;
}

// The frame data is read during construction, so the engine context must already know the visible
// size.
Scene::Scene() { setContentSize(EngineContext::get().frame().visibleSize); }

const char* Scene::contentTypeName() const {
    const auto& children = getChildren();
    return children.empty() ? typeName() : children.front()->typeName();
}

} // namespace engine
