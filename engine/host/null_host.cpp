/*
 * Records each call before answering from a table keyed by method name alone, so one name under
 * two class paths shares an answer while the record tells them apart.
 */
#include "engine/host/host.h"

namespace engine {

HostAnswer NullHost::callStaticMethod(const std::string& classPath, const std::string& method,
                                      const std::string& signature) {
    calls_.push_back({classPath, method, signature});
    auto it = answers_.find(method);
    return it == answers_.end() ? HostAnswer::notFound() : it->second;
}

size_t NullHost::callCount(const std::string& method) const {
    size_t n = 0;
    for (const Call& c : calls_)
        if (c.method == method) ++n;
    return n;
}

} // namespace engine
