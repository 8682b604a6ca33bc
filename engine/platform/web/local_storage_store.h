// LocalStorageStore: the browser's store, one localStorage item holding the same text as the
// desktop's store file (a header, "key value" lines and a checksum), so a damaged or foreign
// item is recognised. A damaged item reads as empty with a logged warning; flush writes the item.
#pragma once

#include <map>
#include <string>

#include "engine/store/key_value_store.h"

namespace engine {

class LocalStorageStore : public KeyValueStore {
  public:
    // Reads the item at once; the values live in memory until flush.
    explicit LocalStorageStore(std::string item = kDefaultItem);
    int getIntegerForKey(const std::string& key, int defaultValue) const override;
    void setIntegerForKey(const std::string& key, int value) override;
    bool hasKey(const std::string& key) const override;
    // False (logged) when the browser refused the item: storage full, disabled or missing.
    bool flush() override;
    std::string saveProblem() const override { return problem_; }
    const std::string& item() const { return item_; }

    static constexpr const char* kDefaultItem = "tarvolin.store";

  private:
    std::string item_;
    std::map<std::string, int> values_;
    std::string problem_; // why the last flush failed
};

} // namespace engine
