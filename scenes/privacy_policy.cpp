// PrivacyPolicy: the privacy notice shown at every start, leading to the tutorial.
#include "scenes/privacy_policy.h"

engine::Ref<PrivacyPolicy> PrivacyPolicy::create() { return engine::createLayer<PrivacyPolicy>(); }

engine::Ref<engine::Scene> PrivacyPolicy::createScene() { return engine::Scene::createWith(create().get()); }

bool PrivacyPolicy::init() { return true; }
