// NodeArray: a reference-counted array of nodes that holds a count on each element.
#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace engine {

class NodeArray : public RefCounted {
  public:
    // capacity is a hint; the array grows.
    static Ref<NodeArray> createWithCapacity(size_t capacity);

    void pushBack(const Ref<Node>& node); // null is ignored with a logged error
    size_t size() const { return items_.size(); }
    size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    Node* at(size_t index) const; // null (logged) when out of range
    template <class T> T* atAs(size_t index) const { return dynamic_cast<T*>(at(index)); }
    bool contains(const Node* node) const;
    void eraseObject(const Node* node); // first occurrence; absent: nothing happens
    void clear() { items_.clear(); }
    // Element at floor(count * u), u = r / 2^31 from the game's generator; null when empty
    // (and then nothing is drawn from the generator).
    Node* getRandomObject() const;

    std::vector<Ref<Node>>::const_iterator begin() const { return items_.begin(); }
    std::vector<Ref<Node>>::const_iterator end() const { return items_.end(); }

  private:
    std::vector<Ref<Node>> items_;
};

} // namespace engine
