// Node: the element of the scene graph. Holds a transform, appearance, identity, children,
// and is the target of actions, timers and touch listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/affine.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/object_pool.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class DrawList;
class Scene;

class Node : public RefCounted {
  public:
    static constexpr int kInvalidTag = -1;

    static Ref<Node> create();
    Node();
    ~Node() override;

    // Nodes of every kind live side by side in the object pool, in the order they were made,
    // which is about the order a frame walks them.
    static void* operator new(size_t bytes) { return object_pool::allocate(bytes); }
    static void operator delete(void* p, size_t bytes) noexcept { object_pool::release(p, bytes); }

    // The class name shown in state dumps and logs; game classes override it.
    virtual const char* typeName() const { return "Node"; }

    // --- transform (position is where the anchor sits in the parent's space) ---
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 anchor); // (0,0) lower-left .. (1,1) upper-right of the content
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float s); // both axes
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const {
        return scaleX_;
    } // the x scale; callers compare uniform scales with it
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees); // positive turns clockwise on screen
    float getRotation() const { return rotation_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // --- appearance ---
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // Opacity multiplied down from the ancestors (what is drawn).
    uint8_t getDisplayedOpacity() const;
    void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // --- identity ---
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- ordering: among siblings by local z, then by order of arrival; global z above all ---
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    uint64_t getOrderOfArrival() const { return arrival_; }

    // --- tree ---
    // A null child logs an error and does nothing; adding a node that has a parent is refused.
    // The child comes by handle, so that a new node's only count lasts until the parent has it.
    void addChild(const Ref<Node>& child);
    void addChild(const Ref<Node>& child, int localZ);
    void addChild(const Ref<Node>& child, int localZ, int tag);
    void addChild(const Ref<Node>& child, int localZ, const std::string& name);
    Node* getChildByTag(int tag) const; // first match in arrival order, or null
    Node* getChildByName(const std::string& name) const;
    template <class T> T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // Children in arrival order (not sorted by z).
    const std::vector<Ref<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    Scene* getScene() const; // the scene at the root of this tree, or null

    // Removal with cleanup stops the node's actions and timers (recursively). Safe to call from the
    // node's own action or timer call-back: the node stays alive until that call-back returns.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();

    // --- geometry ---
    // The content rectangle transformed into the parent's space, axis-aligned.
    Rect getBoundingBox() const;
    // Worked out again only after a change; the walk reads it straight from the node.
    const Affine& getNodeToParentTransform() const {
        return transformDirty_ ? updateTransform() : transform_;
    }
    Affine getParentToNodeTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Same, relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;

    // --- life cycle: a node is running while it is in the running scene ---
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops every action and timer of this node and its descendants.
    virtual void cleanup();

    // --- actions ---
    // Returns the action (non-owning) so that it can be stopped later; a null action logs and
    // returns null.
    Action* runAction(const Ref<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // Pauses and resumes this node's actions and timers (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- timers; the key names a call-back so it can be unscheduled ---
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;
    // Fires every interval seconds (0: every frame), repeat + 1 times in all (kRepeatForever:
    // without end), the first time after delay + interval.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // --- drawing ---
    // Adds this node's own quads (none for a plain node) to the list.
    virtual void draw(DrawList& list, const Affine& nodeToWorld, uint8_t displayedOpacity);
    // Walks the subtree in draw order: children of negative z, the node, the rest.
    virtual void visit(DrawList& list, const Affine& parentToWorld, uint8_t parentOpacity);

  protected:
    // Children sorted for drawing (negative z first, ties by arrival).
    const std::vector<Node*>& sortedChildren() const;
    void markTransformDirty() { transformDirty_ = true; }

  private:
    const Affine& updateTransform() const;
    void insertChild(Node* child, int localZ);
    void detachChild(Node* child, bool cleanup);
    void pauseTimersAndActions();
    void resumeTimersAndActions();

    // What the frame walk reads comes first, so that a node's first cache lines hold it all.
    mutable Affine transform_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, skewX_ = 0, skewY_ = 0;
    mutable float trigAngle_ = 0, cos_ = 1, sin_ = 0; // of the last rotation worked out
    float globalZ_ = 0;
    int localZ_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    mutable bool transformDirty_ = true;
    mutable bool sortDirty_ = false;
    std::vector<Ref<Node>> children_;
    mutable std::vector<Node*> sorted_;

    Node* parent_ = nullptr;
    int tag_ = kInvalidTag;
    uint64_t arrival_ = 0;
    std::string name_;
    bool running_ = false;
    bool paused_ = false;
};

} // namespace engine
