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
    // Makes the values durable; false (logged, and saveProblem() says why) when that failed.
    virtual bool flush() = 0;
    // Raises the value of `key` to at least `value` and flushes at once. A store that other
    // processes share takes the larger of this value and the one they stored meanwhile, so a
    // count that only grows never shrinks when two copies of the game save in turn.
    virtual bool raiseIntegerForKey(const std::string& key, int value);
    // Raises like raiseIntegerForKey but leaves the flush to the caller, so that several values
    // raised together reach the disk in one write.
    virtual void raiseIntegerForKeyUnflushed(const std::string& key, int value);
    // Why the values are not safe on disk, in a few words a player can read ("disk full"): the
    // reason of the last failed flush, or from the start when the store will not write at all.
    // Empty while saving works.
    virtual std::string saveProblem() const { return {}; }
    // False for a store that keeps its values in memory only, by design (a headless run without
    // a data folder): nothing fails, but nothing outlives the process either.
    virtual bool keepsValuesOnDisk() const { return true; }
    // Tries a save that failed, or is waiting for another process, once more; true when nothing
    // is left unsaved. The game calls it at every win, scene change and trip to the background,
    // so that values raised during a failure are written once saving works again.
    virtual bool retrySave() { return saveProblem().empty() || flush(); }
    // Once a frame: carries on a save that waits for another process. Cheap when none waits.
    virtual void continuePendingSave() {}
    // The program is about to end: a save still waiting is tried until it succeeds or its wait
    // is over. True when everything is saved.
    virtual bool settle() { return retrySave(); }
    // Grows by one each time values that another copy of the game stored came in (a browser
    // tab takes in what another tab saved), so that a screen showing them knows to look again.
    unsigned long changesFromElsewhere() const { return changesFromElsewhere_; }

  protected:
    void noteChangeFromElsewhere() { ++changesFromElsewhere_; }

  private:
    unsigned long changesFromElsewhere_ = 0;
};

// Keeps values in memory only (tests, headless runs without a data folder).
class MemoryStore : public KeyValueStore {
  public:
    // `standsForADisk`: tests use the store in place of one on disk; a headless run without a
    // data folder says that its progress lives in memory only.
    explicit MemoryStore(bool standsForADisk = true) : standsForADisk_(standsForADisk) {}
    bool keepsValuesOnDisk() const override { return standsForADisk_; }
    int getIntegerForKey(const std::string& key, int defaultValue) const override;
    void setIntegerForKey(const std::string& key, int value) override { values_[key] = value; }
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    bool flush() override;
    std::string saveProblem() const override { return problem_; }
    int flushCount() const { return flushes_; }
    const std::map<std::string, int>& values() const { return values_; }
    // Tests: every later flush fails for this reason (empty: flushes work again).
    void failFlushes(std::string reason) { failWith_ = std::move(reason); }
    // Tests: another copy of the game stored this value, and it came in.
    void storeFromElsewhere(const std::string& key, int value) {
        values_[key] = value;
        noteChangeFromElsewhere();
    }

  private:
    std::map<std::string, int> values_;
    int flushes_ = 0;
    std::string failWith_, problem_;
    bool standsForADisk_ = true;
};

} // namespace engine
