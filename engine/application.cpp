/*
 * Tracks the most recently constructed application and keeps one set of context attributes for the
 * whole program.
 */
#include "engine/application.h"

#include "engine/base/log.h"

namespace engine {
namespace {

Application* gInstance = nullptr;

ContextAttributes& contextAttributes() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static ContextAttributes attributes;
    return attributes;
}

} // namespace

Application::Application() {
    if (gInstance) logWarning("Application: a second application replaces the first");
    gInstance = this;
}

Application::~Application() {
    // An application that was already replaced must not clear its successor's pointer.
    if (gInstance == this) gInstance = nullptr;
}

void Application::setContextAttributes(const ContextAttributes& attributes) {
    contextAttributes() = attributes;
}

const ContextAttributes& Application::getContextAttributes() { return contextAttributes(); }

} // namespace engine
