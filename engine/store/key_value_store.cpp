/*
 * Builds the default raise on a store's own get, set and flush, and implements the in-memory
 * store.
 */
#include "engine/store/key_value_store.h"

#include "engine/base/log.h"

namespace engine {

bool KeyValueStore::raiseIntegerForKey(const std::string& key, int value) {
    raiseIntegerForKeyUnflushed(key, value);
    return flush();
}

void KeyValueStore::raiseIntegerForKeyUnflushed(const std::string& key, int value) {
    // An absent key is set even to a negative value; with 5 stored, raising to 3 changes nothing.
    if (!hasKey(key) || getIntegerForKey(key, value) < value) setIntegerForKey(key, value);
}

int MemoryStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool MemoryStore::flush() {
    ++flushes_;
    // Clearing failWith_ leaves the old problem reported until the next flush.
    problem_ = failWith_;
    if (!problem_.empty()) logError("cannot save the store: %s", problem_.c_str());
    return problem_.empty();
}

} // namespace engine
