/*
 * Turns the touches of one finger into movement of an inner node and cuts the drawing to the
 * window. During a drag the touch handlers place the inner node directly and collect timed
 * samples. On release the samples become a velocity, and update() then runs inertia and the spring
 * until the content rests within its ends. Drag, release and update all take the allowed range
 * from clamp(), and moving_ tells update() whether work is left. The handlers are registered from
 * onEnter() to onExit().
 */
#include "engine/scene/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/context/engine_context.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/listeners.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

// The release velocity is measured over the last tenth of a second of the drag.
constexpr double kVelocityWindow = 0.1;
// Inertia loses this fraction of its speed per second (exponential decay rate).
constexpr float kInertiaDecay = 4.0f;
// Below this speed (points per second) inertia stops.
constexpr float kMinSpeed = 8.0f;
// Past an end, inertia dies this many times faster before the spring takes over.
constexpr float kOvershootDecay = 25.0f;
// Spring stiffness for the way back from past an end (1 / seconds).
constexpr float kSpringRate = 12.0f;
// A drag past an end moves the content by this fraction of the finger's travel.
constexpr float kRubberBand = 0.5f;

// Closes the gap to the target exponentially, so the path hardly depends on the frame rate. At
// rate 12 and dt 1/60 a gap of 100 shrinks to about 82. The snap within half a point is needed
// because the decay alone approaches the target without landing on it.
float approach(float value, float target, float rate, float dt) {
    float next = target + (value - target) * std::exp(-rate * dt);
    return std::fabs(next - target) < 0.5f ? target : next;
}

} // namespace

Ref<ScrollView> ScrollView::create() { return makeRef<ScrollView>(); }

ScrollView::ScrollView() {
    // The local Ref holds the new node until it is a child. After that inner_ is a plain pointer
    // that relies on the child list to keep the node alive.
    Ref<Node> inner = Node::create();
    inner_ = inner.get();
    addChild(inner_);
}

ScrollView::~ScrollView() {
    if (listener_) EngineContext::get().dispatcher().removeListener(listener_.get());
}

void ScrollView::setInnerContainerSize(const Size& size) { inner_->setContentSize(size); }

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(Vec2 position) {
    // Cancels any glide or spring. The position is not clamped, so content placed past an end
    // stays there until a touch sets it moving again.
    moving_ = false;
    velocity_ = Vec2();
    inner_->setPosition(position);
}

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::setSwallowTouches(bool on) {
    swallow_ = on;
    // Outside onEnter() and onExit() there is no listener. The stored flag is then applied when
    // onEnter() creates one.
    if (listener_) listener_->setSwallowTouches(on);
}

Vec2 ScrollView::axes() const {
    switch (direction_) {
    case Direction::Horizontal:
        return {1, 0};
    case Direction::Vertical:
        return {0, 1};
    case Direction::Both:
        return {1, 1};
    }
    return {1, 0};
}

Vec2 ScrollView::clamp(Vec2 p, float overshoot) const {
    const Size& window = getContentSize();
    const Size& content = inner_->getContentSize();
    // A window 300 wide over content 1000 wide gives -700, so x runs from -700 to 0. Content
    // narrower than the window gives 0, which pins it to the lower-left corner.
    float minX = std::min(0.0f, window.width - content.width);
    float minY = std::min(0.0f, window.height - content.height);
    return {std::clamp(p.x, minX - overshoot, overshoot),
            std::clamp(p.y, minY - overshoot, overshoot)};
}

Vec2 ScrollView::rubberBand(Vec2 raw) const {
    Vec2 inside = clamp(raw, 0);
    if (!bounce_) return inside;
    const Size& window = getContentSize();
    // The overshoot is resisted and never exceeds half the window.
    Vec2 limit(window.width * 0.5f, window.height * 0.5f);
    // With a window 300 wide, a finger 100 points past an end shows 50 points of overshoot, and
    // one 400 points past shows 150, the limit, instead of 200.
    Vec2 over = raw - inside;
    over.x = std::clamp(over.x * kRubberBand, -limit.x, limit.x);
    over.y = std::clamp(over.y * kRubberBand, -limit.y, limit.y);
    return inside + over;
}

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    if (listener_) return;
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(swallow_);
    // The callbacks hold a bare pointer to this view, so the listener must leave the dispatcher
    // before the view dies. Both onExit() and the destructor see to that.
    listener_->onTouchBegan = [this](Touch* t) { return onBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { onMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { onEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t) { onEnded(t); };
    EngineContext::get().dispatcher().addTouchListener(listener_, this);
}

void ScrollView::onExit() {
    if (listener_) {
        EngineContext::get().dispatcher().removeListener(listener_.get());
        listener_.reset();
    }
    // A touch in progress is dropped here, as its end will no longer arrive. moving_ and velocity_
    // stay, so an unfinished glide goes on after the next onEnter().
    tracking_ = dragging_ = false;
    touchId_ = -1;
    unscheduleUpdate();
    Node::onExit();
}

bool ScrollView::onBegan(Touch* touch) {
    // One finger at a time: a second touch is refused until the first ends or is released.
    if (tracking_ || !isRunning()) return false;
    // A hidden ancestor hides this view without changing its own flag, so the whole chain is
    // checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size& window = getContentSize();
    if (!Rect(0, 0, window.width, window.height).containsPoint(local)) return false;
    tracking_ = true;
    dragging_ = false;
    moving_ = false; // a finger stops the strip
    velocity_ = Vec2();
    touchId_ = touch->id;
    touchStart_ = lastTouch_ = local;
    // Each move is computed from this start position and the total travel, not added to the last
    // position, so the rubber band's resistance does not build up from event to event.
    innerAtStart_ = inner_->getPosition();
    samples_.clear();
    samples_.push_back({EngineContext::get().frame().totalTime, local});
    return true;
}

void ScrollView::onMoved(Touch* touch) {
    if (!tracking_ || touch->id != touchId_) return;
    Vec2 local = convertToNodeSpace(touch->getLocation());
    lastTouch_ = local;
    double now = EngineContext::get().frame().totalTime;
    samples_.push_back({now, local});
    // Compares the second sample, so the first one kept lies at or just before the start of the
    // window. At time 1.00 with samples at 0.85, 0.88, 0.95 and 1.00, only 0.85 is dropped. Two
    // samples stay in any case, as a velocity needs both.
    while (samples_.size() > 2 && now - samples_[1].time > kVelocityWindow)
        samples_.erase(samples_.begin());

    Vec2 a = axes();
    Vec2 travel = local - touchStart_;
    // Travel across the scrolling direction becomes 0, so a vertical swipe on a horizontal strip
    // does not start a drag.
    travel = Vec2(travel.x * a.x, travel.y * a.y);
    if (!dragging_) {
        if (travel.length() < kDragThreshold) return;
        dragging_ = true;
    }
    inner_->setPosition(rubberBand(innerAtStart_ + travel));
}

void ScrollView::onEnded(Touch* touch) {
    if (!tracking_ || touch->id != touchId_) return;
    tracking_ = false;
    touchId_ = -1;
    bool wasDragging = dragging_;
    dragging_ = false;
    velocity_ = Vec2();
    if (wasDragging && inertia_ && samples_.size() >= 2) {
        const Sample& first = samples_.front();
        const Sample& last = samples_.back();
        double span = last.time - first.time;
        double now = EngineContext::get().frame().totalTime;
        // A finger that rested before lifting throws nothing.
        if (span > 0 && now - last.time <= kVelocityWindow) {
            Vec2 a = axes();
            // 60 points over 0.1 seconds give 600 points per second.
            Vec2 v = (last.location - first.location) / static_cast<float>(span);
            velocity_ = Vec2(v.x * a.x, v.y * a.y);
        }
    }
    samples_.clear();
    Vec2 p = inner_->getPosition();
    // This also runs for a tap without a drag. A touch that stopped the content past an end
    // therefore still lets it spring back.
    moving_ = velocity_.length() >= kMinSpeed || clamp(p, 0) != p;
    if (!moving_) velocity_ = Vec2();
}

void ScrollView::releaseTouch(int id) {
    if (!tracking_ || id != touchId_) return;
    // Clearing the tracking state makes onMoved() and onEnded() ignore the rest of this finger's
    // events. The velocity is zeroed, so only the spring can still move the content.
    tracking_ = dragging_ = false;
    touchId_ = -1;
    velocity_ = Vec2();
    samples_.clear();
    const Vec2 p = inner_->getPosition();
    moving_ = clamp(p, 0) != p;
}

void ScrollView::update(float dt) {
    if (!moving_ || dragging_ || dt <= 0) return;
    Vec2 p = inner_->getPosition();
    Vec2 inside = clamp(p, 0);
    bool outside = inside != p;

    if (velocity_.length() >= kMinSpeed) {
        // The test uses the position before this step, so the frame that crosses an end still
        // decays at the slower rate. At 600 points per second and dt 1/60 the content moves 10
        // points, and the speed drops to about 561 inside or 395 outside.
        float decay = outside ? kOvershootDecay : kInertiaDecay;
        p += velocity_ * dt;
        velocity_ = velocity_ * std::exp(-decay * dt);
        if (!bounce_) {
            Vec2 c = clamp(p, 0);
            // Only the axis that hit its end stops; the other one keeps gliding.
            if (c.x != p.x) velocity_.x = 0;
            if (c.y != p.y) velocity_.y = 0;
            p = c;
        } else {
            // Past an end the content may run on by at most half the window.
            Vec2 in = clamp(p, 0);
            Vec2 over = p - in;
            const Size& window = getContentSize();
            float limitX = window.width * 0.5f, limitY = window.height * 0.5f;
            if (std::fabs(over.x) > limitX) velocity_.x = 0;
            if (std::fabs(over.y) > limitY) velocity_.y = 0;
            over.x = std::clamp(over.x, -limitX, limitX);
            over.y = std::clamp(over.y, -limitY, limitY);
            p = in + over;
        }
    } else {
        velocity_ = Vec2();
        if (outside) {
            // Spring back to the end that was overshot, landing exactly on it.
            p.x = approach(p.x, inside.x, kSpringRate, dt);
            p.y = approach(p.y, inside.y, kSpringRate, dt);
        }
    }
    inner_->setPosition(p);
    // Slow content past an end keeps moving_ set so that the spring can run in later frames. The
    // exact comparison works because approach() returns the target itself once it is close.
    if (velocity_.length() < kMinSpeed && clamp(p, 0) == p) {
        velocity_ = Vec2();
        moving_ = false;
    }
}

void ScrollView::visit(DrawList& list, const Affine& parentToWorld, uint8_t parentOpacity) {
    if (!isVisible()) return;
    if (!clipping_) {
        Node::visit(list, parentToWorld, parentOpacity);
        return;
    }
    const Size& window = getContentSize();
    Rect clip = (parentToWorld * getNodeToParentTransform())
                    .applyRect(Rect(0, 0, window.width, window.height));
    // Set before the push and again before the pop, because visiting the children may leave
    // another global z current. Each push needs its pop, or the clip would reach nodes drawn
    // later.
    list.setCurrentGlobalZ(getGlobalZOrder());
    list.pushClip(clip);
    Node::visit(list, parentToWorld, parentOpacity);
    list.setCurrentGlobalZ(getGlobalZOrder());
    list.popClip();
}

} // namespace engine
