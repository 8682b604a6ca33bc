// ScrollView: a clipped window onto a larger content node that the finger drags, with bounce at
// the ends and inertia after release. Placed by its lower-left corner; its content size is the
// window. Children go into the inner container.
#pragma once

#include "scene/node.h"

namespace engine {

class TouchListener;

class ScrollView : public Node {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static Ref<ScrollView> create();
    ScrollView();
    ~ScrollView() override;
    const char* typeName() const override { return "ScrollView"; }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    // The scrolling content; its lower-left corner starts at the window's lower-left corner.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_; }
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const;

    void setBounceEnabled(bool on) { bounce_ = on; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }   // accepted; no bar is drawn
    void setClippingEnabled(bool on) { clipping_ = on; }
    // When false, a touch the strip takes also reaches the listeners below it.
    void setSwallowTouches(bool on);
    bool isScrolling() const { return dragging_ || moving_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(DrawList& list, const Affine& parentToWorld, uint8_t parentOpacity) override;

private:
    Vec2 clamp(Vec2 p, float overshoot) const;
    Node* inner_ = nullptr;
    Ref<TouchListener> listener_;
    Direction direction_ = Direction::Horizontal;
    bool bounce_ = false, inertia_ = true, scrollBar_ = true, clipping_ = true, swallow_ = true;
    bool dragging_ = false, moving_ = false;
    Vec2 velocity_;
    Vec2 lastTouch_;
    int touchId_ = -1;
};

} // namespace engine
