// NullPlatform: no window, a manual clock, URLs recorded instead of opened.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

// Stands in for a real back-end: now() moves only when advanceClock() is called, and what
// createView() and openURL() were given is kept for the accessors to return.
class NullPlatform : public Platform {
  public:
    const char* name() const override { return "null"; }
    bool createView(const std::string& title, const ContextAttributes& attributes) override;
    bool openURL(const std::string& url) override;
    double now() const override { return clock_; }

    void advanceClock(double seconds) { clock_ += seconds; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    const std::string& viewTitle() const { return title_; }
    const ContextAttributes& viewAttributes() const { return attributes_; }
    // Derived from the title alone, which works because createView() never stores an empty one.
    bool hasView() const { return !title_.empty(); }

  private:
    double clock_ = 0;
    std::vector<std::string> urls_;
    std::string title_;
    ContextAttributes attributes_;
};

} // namespace engine
