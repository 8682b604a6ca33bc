// The store in localStorage, in the desktop store file's format.
#include "engine/platform/web/local_storage_store.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/base/log.h"
#include "engine/platform/web/web_glue.h"
#include "engine/store/file_store.h"

namespace engine {

namespace {

// Keeps integers in memory and merges them with an item that other tabs may rewrite at any time.
// The constructor and reload bring the item in through readStored, and flush reads it again just
// before writing. Setters change values_ and note the key in setHere_, which decides whose value
// wins in a merge until a successful flush empties it. raiseIntegerForKey flushes by itself;
// setIntegerForKey waits for a flush.
std::unique_ptr<char, decltype(&std::free)> readItem(const std::string& item) {
    return {tarvolin_storage_read(item.c_str()), &std::free};
}

} // namespace

LocalStorageStore::LocalStorageStore(std::string item) : item_(std::move(item)) {
    readStored(values_);
}

bool LocalStorageStore::readStored(std::map<std::string, int>& stored) {
    stored.clear();
    auto text = readItem(item_);
    if (!text) return true; // nothing stored yet (or no localStorage: then flush says so)
    std::string why;
    if (FileStore::parse(text.get(), stored, &why)) return true;
    // flush looks keys up in this map even after a false result, so nothing that parse put there
    // may remain.
    stored.clear();
    if (keptDamaged_) return false;
    // Set before the write, so the copy is tried and the warning logged once per store object,
    // whether or not the copy succeeds.
    keptDamaged_ = true;
    // Kept before anything replaces it, unless an earlier damaged item is kept there already.
    const std::string aside = item_ + ".damaged";
    auto earlier = readItem(aside);
    const bool kept = earlier || tarvolin_storage_write(aside.c_str(), text.get());
    logWarning("localStorage item '%s' is damaged: %s; %s", item_.c_str(), why.c_str(),
               kept ? ("kept it as '" + aside + "'").c_str() : "it could not be kept aside");
    return false;
}

int LocalStorageStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void LocalStorageStore::setIntegerForKey(const std::string& key, int value) {
    if (!FileStore::isValidKey(key)) {
        logError(
            "store key refused: keys are 1 to 200 characters of printable ASCII without spaces");
        return;
    }
    values_[key] = value;
    setHere_.insert(key);
}

bool LocalStorageStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

bool LocalStorageStore::raiseIntegerForKey(const std::string& key, int value) {
    if (!FileStore::isValidKey(key)) {
        setIntegerForKey(key, value); // logs the refusal
        return false;
    }
    // hasKey is tested first because values_[key] would create a missing key as 0, and raising an
    // absent key to -5 would then leave 0.
    if (!hasKey(key) || values_[key] < value) values_[key] = value;
    setHere_.insert(key);
    raised_.insert(key);
    return flush();
}

void LocalStorageStore::reload() {
    std::map<std::string, int> stored;
    if (!readStored(stored)) return;
    const std::map<std::string, int> before = values_;
    for (const auto& [key, theirs] : stored) {
        auto mine = values_.find(key);
        // Without an unsaved change here, the stored value is taken as it is. Keys absent from the
        // item keep their value in memory.
        if (mine == values_.end() || !setHere_.count(key)) {
            values_[key] = theirs;
        } else if (raised_.count(key)) {
            mine->second = std::max(mine->second, theirs);
        }
    }
    if (values_ != before) noteChangeFromElsewhere();
}

bool LocalStorageStore::flush() {
    // Another tab may have saved since this one read the item: its values stand, except for
    // the keys set here (and of those, raised keys keep the larger value).
    std::map<std::string, int> stored;
    std::map<std::string, int> merged = readStored(stored) ? stored : values_;
    for (const std::string& key : setHere_) {
        const int mine = values_[key];
        auto theirs = stored.find(key);
        // With 7 here and 9 in the item, a raised key is written as 9 and a plainly set one as 7.
        merged[key] =
            raised_.count(key) && theirs != stored.end() ? std::max(mine, theirs->second) : mine;
    }
    const std::string text = FileStore::serialize(merged);
    if (!tarvolin_storage_write(item_.c_str(), text.c_str())) {
        logError("cannot write the localStorage item '%s': the browser refused it (storage full or "
                 "disabled)",
                 item_.c_str());
        problem_ = "the browser refused to store it";
        return false;
    }
    // Reached only after the write succeeded: on a refusal setHere_ keeps its keys, so the next
    // flush merges them again.
    values_ = std::move(merged);
    setHere_.clear();
    problem_.clear();
    return true;
}

} // namespace engine
