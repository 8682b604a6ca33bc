// EngineContext: the engine's timers, actions, listeners and caches, owned here for the process.
#include "engine/context/engine_context.h"

#include "engine/action/action_manager.h"
#include "engine/assets/asset_root.h"
#include "engine/assets/font.h"
#include "engine/assets/particle_config.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/input/event_dispatcher.h"
#include "engine/time/scheduler.h"

namespace engine {

// Members are built from top to bottom, so the order matters: assets must stay above the four
// caches constructed from it, and textures above frames, which takes both.
struct EngineContext::Parts {
    AssetRoot assets;
    TextureCache textures{assets};
    SpriteFrameCache frames{assets, textures};
    FontCache fonts{assets};
    ParticleConfigCache particles{assets};
    Scheduler scheduler;
    ActionManager actions;
    EventDispatcher dispatcher;
};

// The static's initialisation runs once, even if several threads make the first call together.
EngineContext& EngineContext::get() {
    // Deliberately never destroyed (see the header).
    static EngineContext* context = new EngineContext();
    return *context;
}

// Builds every part up front, so the accessors below dereference parts_ without a check.
EngineContext::EngineContext() : parts_(std::make_unique<Parts>()) {}
// Defaulted here because unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
EngineContext::~EngineContext() = default;

Scheduler& EngineContext::scheduler() { return parts_->scheduler; }
ActionManager& EngineContext::actions() { return parts_->actions; }
EventDispatcher& EngineContext::dispatcher() { return parts_->dispatcher; }
AssetRoot& EngineContext::assets() { return parts_->assets; }
TextureCache& EngineContext::textures() { return parts_->textures; }
SpriteFrameCache& EngineContext::spriteFrames() { return parts_->frames; }
FontCache& EngineContext::fonts() { return parts_->fonts; }
ParticleConfigCache& EngineContext::particles() { return parts_->particles; }

} // namespace engine
