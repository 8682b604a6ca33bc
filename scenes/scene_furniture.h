// FurnishedLayer: the kit every menu scene is built on: the touch listener and the back key, the
// visible size, the positioning aid that moves a chosen node with the finger, and the frame
// animation helper.
#pragma once

#include <string>

#include "engine/engine.h"

// An image menu item calling `callback`; with its normal picture missing, an item with no size
// (never touched) so that the scene still builds.
engine::Ref<engine::MenuItem> makeMenuItem(const char* normal, const char* selected,
                                           engine::MenuCallback callback);

// Runs [scale to 1.0 in 0.5 s; scale to 0.9 in 0.5 s] forever: the buttons' pulse.
void pulseForever(engine::Node* node);

// While progress cannot be saved, a short notice saying why ("Progress could not be saved: disk
// full") on a dark strip along the top edge of `layer`, above everything; nothing while saving
// works. The strip is named "saveNotice".
void addSaveNotice(engine::Node* layer);

// The burst of stars of a success: the stars particle file centred on `layer` (of visible size
// `visible`), three times its size, above the scene's pictures (z 30), for one second. Null, with
// the particle file's error logged, when the file can't be loaded.
engine::ParticleSystem* addSuccessStars(engine::Node* layer, engine::Size visible);

class FurnishedLayer : public engine::Layer {
  public:
    // Touch began claims every touch that reaches the scene; moved and ended run the positioning
    // aid; cancelled does nothing.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // The back key asks the host for its exit dialogue; every key release is logged.
    void onKeyReleased(engine::KeyCode key) override;

    // One pass of the frames named by `format` with 1..count substituted, `delay` s per frame;
    // callers wrap it in a repeat-forever.
    engine::Ref<engine::FiniteTimeAction> animation(const char* format, int count, float delay);

    void showAddBanner();
    void hideAddBanner();

    const engine::Size& getVisibleSize() const { return visibleSize; }
    engine::Node* getDragNode() const { return dragNode; }

  protected:
    // The first steps of every scene's creation: the engine layer, the visible size and a touch
    // listener (not swallowing) calling the four handlers. False when the layer can't be set up.
    bool initSkeleton();
    // Moves dragNode by the touch's delta; logs its position when the touch ends.
    void dragPositioningNode(engine::Touch* touch);
    void logPositioningNode();

    engine::Size visibleSize;
    // Moved by the positioning aid; null in every scene but the main menu.
    engine::Node* dragNode = nullptr;
};
