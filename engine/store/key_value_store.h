// KeyValueStore: persistent integers by key.
#pragma once

#include <map>
#include <string>

namespace engine {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual int getIntegerForKey(const std::string& key, int defaultValue) const = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    // Makes the values durable; false (logged) when that failed.
    virtual bool flush() = 0;
};

// Keeps values in memory only (tests, headless runs without a data folder).
class MemoryStore : public KeyValueStore {
  public:
    int getIntegerForKey(const std::string& key, int defaultValue) const override;
    void setIntegerForKey(const std::string& key, int value) override { values_[key] = value; }
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    bool flush() override {
        ++flushes_;
        return true;
    }
    int flushCount() const { return flushes_; }
    const std::map<std::string, int>& values() const { return values_; }

  private:
    std::map<std::string, int> values_;
    int flushes_ = 0;
};

} // namespace engine
