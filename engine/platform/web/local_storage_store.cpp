// The store in localStorage, in the desktop store file's format.
#include "engine/platform/web/local_storage_store.h"

#include <cstdlib>
#include <memory>

#include "engine/base/log.h"
#include "engine/platform/web/web_glue.h"
#include "engine/store/file_store.h"

namespace engine {

LocalStorageStore::LocalStorageStore(std::string item) : item_(std::move(item)) {
    std::unique_ptr<char, decltype(&std::free)> text(tarvolin_storage_read(item_.c_str()),
                                                     &std::free);
    if (!text) return; // nothing stored yet (or no localStorage: then flush says so)
    std::string why;
    if (!FileStore::parse(text.get(), values_, &why)) {
        logWarning("localStorage item '%s' is damaged: %s; starting empty", item_.c_str(),
                   why.c_str());
        values_.clear();
    }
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
}

bool LocalStorageStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

bool LocalStorageStore::flush() {
    const std::string text = FileStore::serialize(values_);
    if (!tarvolin_storage_write(item_.c_str(), text.c_str())) {
        logError("cannot write the localStorage item '%s': the browser refused it (storage full or "
                 "disabled)",
                 item_.c_str());
        problem_ = "the browser refused to store it";
        return false;
    }
    problem_.clear();
    return true;
}

} // namespace engine
