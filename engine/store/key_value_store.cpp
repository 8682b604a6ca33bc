#include "engine/store/key_value_store.h"

namespace engine {

int MemoryStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

} // namespace engine
