/*
 * Keeps a tree of nodes, each with a local transform, and walks it to fill a draw list. Setters
 * store a value and raise a dirty flag; the matrix and the sorted child list are rebuilt when
 * something next reads them. A parent holds counted references to its children while a child
 * points back with a bare pointer, so insertChild and detachChild update both sides together.
 * visit passes the world matrix and the opacity down the tree as arguments, so neither is stored
 * in the node.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/context/engine_context.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/time/scheduler.h"

namespace engine {
namespace {

// Arrival stamps are global so that siblings added at any time keep a strict order.
uint64_t nextArrival() {
    // Incremented before use, so the first stamp is 1 and 0 stays the value of a node that was
    // never attached.
    static uint64_t counter = 0;
    return ++counter;
}

// Cosine and sine of an angle in degrees, exact at multiples of 90 so that quarter turns keep
// positions and bounding boxes exact.
void cosSinDegrees(float degrees, float& c, float& s) {
    float turns = degrees / 90.0f;
    // From 2^23 up every float is whole, so the size limit keeps huge or infinite angles out of
    // the table; NaN already fails the first comparison.
    if (turns == std::floor(turns) && std::fabs(turns) < 1e6f) {
        int q = static_cast<int>(std::fmod(turns, 4.0f));
        // fmod keeps the sign of its argument: -90 degrees gives -1, which becomes index 3, cosine
        // 0 and sine -1.
        if (q < 0) q += 4;
        static constexpr float kCos[4] = {1, 0, -1, 0};
        static constexpr float kSin[4] = {0, 1, 0, -1};
        c = kCos[q];
        s = kSin[q];
        return;
    }
    double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    c = static_cast<float>(std::cos(r));
    s = static_cast<float>(std::sin(r));
}

// The leading bytes of a node (and of a sprite's own fields after them) that the walk reads.
constexpr size_t kWalkedBytes = 256;

// Rounds to the nearest step: 128 and 127 give 16256 / 255 = 63.75, stored as 64. 255 leaves the
// other factor unchanged.
uint8_t multiplyOpacity(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

} // namespace

Ref<Node> Node::create() { return makeRef<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children lose their parent pointer first: they may outlive this node if someone else holds
    // them.
    for (auto& child : children_)
        child->parent_ = nullptr;
    // All three are given the node's address, so this must happen while the object still exists.
    // The counts on the children are released afterwards, when children_ itself is destroyed.
    EngineContext& engine = EngineContext::get();
    engine.scheduler().unscheduleAllForTarget(this);
    engine.actions().removeAllActionsFromTarget(this);
    engine.dispatcher().removeListenersFor(this);
}

// --- transform ---

void Node::setPosition(Vec2 p) {
    if (p == position_) return;
    position_ = p;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    // The size enters the matrix through the anchor offset, which updateTransform works out as
    // anchor times size.
    transformDirty_ = true;
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    transformDirty_ = true;
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    transformDirty_ = true;
}

// Recurses to the root first and multiplies on the way back, because rounding at each level makes
// the result depend on the order.
uint8_t Node::getDisplayedOpacity() const {
    // Top-down, rounding exactly as visit() does.
    return parent_ ? multiplyOpacity(parent_->getDisplayedOpacity(), opacity_) : opacity_;
}

void Node::setLocalZOrder(int z) {
    // Setting the z it already has must not renew the stamp, or the node would jump in front of
    // its equals.
    if (z == localZ_) return;
    localZ_ = z;
    // A node whose z changes counts as the latest arrival among its new equals.
    if (parent_) {
        arrival_ = nextArrival();
        parent_->sortDirty_ = true;
    }
}

// --- tree ---

void Node::addChild(const Ref<Node>& child) {
    if (!child) {
        logError("Node::addChild: null child");
        return;
    }
    // Keeps the z the child was given before it had a parent.
    addChild(child, child->localZ_);
}

void Node::addChild(const Ref<Node>& child, int localZ) {
    if (!child) {
        logError("Node::addChild: null child");
        return;
    }
    insertChild(child, localZ);
}

void Node::addChild(const Ref<Node>& child, int localZ, int tag) {
    if (!child) {
        logError("Node::addChild: null child");
        return;
    }
    // Tested before the tag is written, so that a refused child keeps its old tag.
    if (child->parent_) {
        insertChild(child, localZ); // logs the refusal
        return;
    }
    // Set before the insert, because insertChild may call onEnter and the handler should already
    // find the tag.
    child->tag_ = tag;
    insertChild(child, localZ);
}

void Node::addChild(const Ref<Node>& child, int localZ, const std::string& name) {
    if (!child) {
        logError("Node::addChild: null child");
        return;
    }
    if (child->parent_) {
        insertChild(child, localZ);
        return;
    }
    // Like the tag, the name has to be in place before onEnter can run.
    child->name_ = name;
    insertChild(child, localZ);
}

void Node::insertChild(Node* child, int localZ) {
    // Programmer's errors: they stop debug and sanitizer builds; a release build refuses them.
    assert(!child->parent_ && "Node::addChild: the child already has a parent");
    if (child->parent_) {
        logError("Node::addChild: '%s' already has a parent", child->typeName());
        return;
    }
    // Starts at this node, so adding a node to itself is caught too. A cycle would make the parent
    // loops here endless and the counted references would keep each other alive.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            assert(!"Node::addChild: the child would be its own ancestor");
            logError("Node::addChild: adding '%s' would make it its own ancestor",
                     child->typeName());
            return;
        }
    }
    children_.emplace_back(child);
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = nextArrival();
    child->transformDirty_ = true;
    sortDirty_ = true;
    // Comes last so that the enter handler sees a finished link. Under a parent that is not
    // running, the child waits for the parent's own onEnter to reach it.
    if (running_ && !child->running_) child->onEnter();
}

// Looks at direct children, in the order they were added; a later z change renews a child's stamp
// but does not move it in children_.
Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_)
        root = root->parent_;
    // A detached subtree has an ordinary node at its root, and the cast turns that into null.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) {
        logError("Node::removeChild: null child");
        return;
    }
    // A node that belongs to another parent, or to none, is left alone without a log entry.
    if (child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) detachChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) detachChild(c, cleanup);
}

void Node::removeAllChildren() {
    // Detach one by one from a snapshot: exit handlers may touch the tree.
    std::vector<Ref<Node>> snapshot = children_;
    // An earlier exit handler may have removed or moved a later child; the snapshot keeps it alive
    // and the parent test skips it.
    for (auto& c : snapshot)
        if (c->parent_ == this) detachChild(c.get(), true);
}

void Node::detachChild(Node* child, bool cleanup) {
    Ref<Node> keep(child); // alive until the detach is complete
    // Runs while parent_ is still set, so an exit handler can still reach its parent and scene.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Searched after the handlers, since they may have changed children_ and made an earlier
    // iterator invalid.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ref<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return; // an exit handler already removed it
    child->parent_ = nullptr;
    children_.erase(it);
    // sorted_ still holds the bare pointer of the removed child, so it must be rebuilt before its
    // next use.
    sortDirty_ = true;
}

// The result is a cache of bare pointers: do not remove children while walking it.
const std::vector<Node*>& Node::sortedChildren() const {
    if (sortDirty_ || sorted_.size() != children_.size()) {
        sorted_.clear();
        sorted_.reserve(children_.size());
        for (const auto& c : children_)
            sorted_.push_back(c.get());
        // Stamps are unique among siblings, so no two compare equal and std::sort, which is not
        // stable, still gives one fixed order.
        std::sort(sorted_.begin(), sorted_.end(), [](const Node* a, const Node* b) {
            if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
            return a->arrival_ < b->arrival_;
        });
        sortDirty_ = false;
    }
    return sorted_;
}

// --- geometry ---

const Affine& Node::updateTransform() const {
    // The left factor applies last, so a point is scaled, then skewed, then rotated, and finally
    // moved.
    Affine m{scaleX_, 0, 0, scaleY_, 0, 0};
    if (skewX_ != 0 || skewY_ != 0) {
        // The tangent is the sideways shift per unit of height: a skewX of 45 degrees moves a
        // point at height 10 by 10 in x.
        double kx = std::tan(static_cast<double>(skewX_) * 3.14159265358979323846 / 180.0);
        double ky = std::tan(static_cast<double>(skewY_) * 3.14159265358979323846 / 180.0);
        Affine skew{1, static_cast<float>(ky), static_cast<float>(kx), 1, 0, 0};
        m = skew * m;
    }
    if (rotation_ != 0) {
        // Moving nodes keep their angle: the sine and cosine are worked out once per angle.
        if (rotation_ != trigAngle_) {
            cosSinDegrees(rotation_, cos_, sin_);
            trigAngle_ = rotation_;
        }
        // Clockwise on screen with y up.
        Affine rotation{cos_, -sin_, sin_, cos_, 0, 0};
        // At 90 degrees, cosine 0 and sine 1 send (1, 0) to (0, -1), from right to down.
        m = rotation * m;
    }
    // Chooses the translation that lands the anchor on position_. With size 100 x 50, anchor (0.5,
    // 0.5), scale 2 and position (200, 100), tx is 200 - 100 = 100 and ty is 100 - 50 = 50.
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    transform_ = m;
    transformDirty_ = false;
    return transform_;
}

Affine Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

// Multiplies each ancestor on the left, up to and including the root's own transform.
Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Affine Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    return convertToNodeSpace(worldPoint) - anchorInPoints;
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // The offset is added in node space, before the conversion, so that scale and rotation act on
    // it as well.
    return convertToWorldSpace(nodePoint + anchorInPoints);
}

// Covers this node's own content size; children that reach beyond it do not count.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(
        Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- drawing ---

void Node::draw(DrawList& list, const Affine& nodeToWorld, uint8_t displayedOpacity) {
    (void)list;
    (void)nodeToWorld;
    (void)displayedOpacity;
}

void Node::visit(DrawList& list, const Affine& parentToWorld, uint8_t parentOpacity) {
    // Returns before the children are reached, so hiding a node hides its whole subtree.
    if (!visible_) return;
    const Affine world = parentToWorld * getNodeToParentTransform();
    const uint8_t opacity = multiplyOpacity(parentOpacity, opacity_);
    if (children_.empty()) { // most nodes: a picture with nothing under it
        list.setCurrentGlobalZ(globalZ_);
        draw(list, world, opacity);
        return;
    }
    const std::vector<Node*>& kids = sortedChildren();
    const size_t count = kids.size();
    // The walk waits on memory more than on arithmetic: the sibling after next is fetched while
    // this one is drawn.
    auto visitChild = [&](size_t k) {
        // Four steps of 64 bytes cover kWalkedBytes. A prefetch is a hint and does not fault, even
        // when it reaches past the end of a small node.
        if (k + 2 < count) {
            const char* ahead = reinterpret_cast<const char*>(kids[k + 2]);
            for (size_t line = 0; line < kWalkedBytes; line += 64)
                __builtin_prefetch(ahead + line);
        }
        kids[k]->visit(list, world, opacity);
    };
    size_t i = 0;
    // Both loops share i. With z values -1, 0 and 2, this one stops at i = 1, the node draws
    // itself, and the second loop goes on with 0 and 2.
    for (; i < count && kids[i]->localZ_ < 0; ++i)
        visitChild(i);
    // Set here and not at the top, because the children visited so far have put their own global z
    // in the list.
    list.setCurrentGlobalZ(globalZ_);
    draw(list, world, opacity);
    for (; i < count; ++i)
        visitChild(i);
}

} // namespace engine
