// HostBridge over the engine's host interface. Nothing is cached: every call looks the method up
// again, so a host that gains or loses a method is followed at once.
#include "services/host_bridge.h"

#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/host/host.h"

namespace {

std::string& classPathSetting() {
    static std::string path = HostBridge::kDefaultClassPath;
    return path;
}

engine::HostAnswer call(const char* method, const char* signature) {
    engine::Director& director = engine::Director::getInstance();
    if (!method || !director.isBooted()) return engine::HostAnswer::notFound();
    return director.getHost().callStaticMethod(classPathSetting(), method, signature);
}

} // namespace

void HostBridge::setClassPath(const std::string& classPath) { classPathSetting() = classPath; }

const std::string& HostBridge::getClassPath() { return classPathSetting(); }

bool HostBridge::callVoid(const char* method) { return call(method, "()V").found(); }

bool HostBridge::callBool(const char* method) {
    engine::HostAnswer answer = call(method, "()Z");
    return answer.kind == engine::HostAnswer::Kind::Bool && answer.value;
}

void HostBridge::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) showExitDialogue();
    engine::logDebug("You pressed back button");
}
