/*
 * Implements a counted list of nodes that keeps its elements alive while they are in it. pushBack
 * turns null away, so elements can be used without a test, but it accepts the same node twice.
 * Lookups compare addresses from the front.
 */
#include "engine/scene/node_array.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"

namespace engine {

Ref<NodeArray> NodeArray::createWithCapacity(size_t capacity) {
    Ref<NodeArray> array = makeRef<NodeArray>();
    array->items_.reserve(capacity);
    return array;
}

void NodeArray::pushBack(const Ref<Node>& node) {
    if (!node) {
        logError("NodeArray::pushBack: null node");
        return;
    }
    items_.emplace_back(node);
}

Node* NodeArray::at(size_t index) const {
    if (index >= items_.size()) {
        logError("NodeArray::at: index %zu out of range (size %zu)", index, items_.size());
        return nullptr;
    }
    return items_[index].get();
}

bool NodeArray::contains(const Node* node) const {
    return std::any_of(items_.begin(), items_.end(),
                       [node](const Ref<Node>& n) { return n.get() == node; });
}

void NodeArray::eraseObject(const Node* node) {
    auto it = std::find_if(items_.begin(), items_.end(),
                           [node](const Ref<Node>& n) { return n.get() == node; });
    // Later elements move down by one, so order is kept but their indices change.
    if (it != items_.end()) items_.erase(it);
}

Node* NodeArray::getRandomObject() const {
    if (items_.empty()) return nullptr;
    double u = gameRandom().nextUnit();
    // With 5 elements and u = 0.5, floor(2.5) picks index 2.
    size_t index = static_cast<size_t>(std::floor(static_cast<double>(items_.size()) * u));
    // Guards the last index should the product ever reach the size.
    if (index >= items_.size()) index = items_.size() - 1;
    return items_[index].get();
}

} // namespace engine
