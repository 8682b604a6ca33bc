#include "engine/platform/null/null_platform.h"

namespace engine {

bool NullPlatform::createView(const std::string& title, const ContextAttributes& attributes) {
    // An empty title would read as "no view"; keep a visible placeholder.
    title_ = title.empty() ? std::string("untitled") : title;
    attributes_ = attributes;
    return true;
}

bool NullPlatform::openURL(const std::string& url) {
    urls_.push_back(url);
    return true;
}

} // namespace engine
