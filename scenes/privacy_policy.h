// PrivacyPolicy: the privacy notice shown at every start, leading to the tutorial.
#pragma once

#include "engine.h"

class PrivacyPolicy : public engine::Layer {
public:
    static engine::Ref<PrivacyPolicy> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "PrivacyPolicy"; }
    bool init() override;
};
