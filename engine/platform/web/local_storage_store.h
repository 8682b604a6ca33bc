// LocalStorageStore: the browser's store, one localStorage item holding the same text as the
// desktop's store file (a header, "key value" lines and a checksum), so a damaged or foreign
// item is recognised. A damaged item reads as empty with a logged warning and is kept under
// "<item>.damaged" before anything replaces it.
//
// Several tabs (or the installed app beside a tab) share the item: flush re-reads it and keeps
// the other tab's values for the keys this one did not set, and the larger value for raised
// keys, as the desktop store does with its file. reload() takes in what another tab stored.
#pragma once

#include <map>
#include <set>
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
    bool raiseIntegerForKey(const std::string& key, int value) override;
    std::string saveProblem() const override { return problem_; }
    const std::string& item() const { return item_; }
    // Another tab changed the item: its values come in, raised keys keeping the larger value and
    // keys set here and not yet saved keeping this tab's.
    void reload();

    static constexpr const char* kDefaultItem = "tarvolin.store";

  private:
    // The item's values, or false (logged once) for a damaged item, which is then kept aside.
    bool readStored(std::map<std::string, int>& stored);
    std::string item_;
    std::map<std::string, int> values_;
    std::set<std::string> setHere_; // keys set since the item was last written
    std::set<std::string> raised_;  // keys whose larger value wins over another tab's
    std::string problem_;           // why the last flush failed
    bool keptDamaged_ = false;
};

} // namespace engine
