// ScrollView: a clipped window onto a larger content node that the finger drags, with bounce at
// the ends and inertia after release. Placed by its lower-left corner; its content size is the
// window. Children go into the inner container.
#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace engine {

class TouchListener;
struct Touch;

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
    void setScrollBarEnabled(bool on) { scrollBar_ = on; } // accepted; no bar is drawn
    void setClippingEnabled(bool on) { clipping_ = on; }
    // When false, a touch the strip takes also reaches the listeners below it.
    void setSwallowTouches(bool on);
    bool isScrolling() const { return dragging_ || moving_; }
    // Lets go of the finger `id` (another listener has taken its gesture): the strip stops
    // following it where it stands, springing back if it is past an end.
    void releaseTouch(int id);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(DrawList& list, const Affine& parentToWorld, uint8_t parentOpacity) override;

    // A finger must travel this far (points) before the touch counts as a drag.
    static constexpr float kDragThreshold = 6.0f;

  private:
    Vec2 clamp(Vec2 p, float overshoot) const;
    Vec2 axes() const;               // 1 on each axis that scrolls
    Vec2 rubberBand(Vec2 raw) const; // drag position with resistance past the ends
    bool onBegan(Touch* touch);
    void onMoved(Touch* touch);
    void onEnded(Touch* touch);
    Node* inner_ = nullptr;
    Ref<TouchListener> listener_;
    Direction direction_ = Direction::Horizontal;
    bool bounce_ = false, inertia_ = true, scrollBar_ = true, clipping_ = true, swallow_ = true;
    bool dragging_ = false, moving_ = false;
    Vec2 velocity_;
    Vec2 lastTouch_;
    int touchId_ = -1;
    bool tracking_ = false; // a finger is down on the strip
    Vec2 touchStart_;
    Vec2 innerAtStart_;
    struct Sample {
        double time;
        Vec2 location;
    };
    std::vector<Sample> samples_; // recent finger positions, for the release velocity
};

} // namespace engine
