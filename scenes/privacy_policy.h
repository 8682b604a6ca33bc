// PrivacyPolicy: the privacy notice shown at every start. Accepting goes on to the tutorial; the
// privacy button opens the policy's web page and leaves the notice in place.
#pragma once

#include <string>
#include <vector>

#include "scenes/scene_furniture.h"

class PrivacyPolicy : public FurnishedLayer {
  public:
    static engine::Ref<PrivacyPolicy> create();
    static engine::Ref<engine::Scene> createScene();
    // The pictures the notice shows (decoded ahead while the window opens at start-up).
    static const std::vector<std::string>& pictures();
    const char* typeName() const override { return "PrivacyPolicy"; }
    bool init() override;

    bool onTouchBegan(engine::Touch* touch) override;

    engine::Sprite* noticeSprite = nullptr;
    engine::Sprite* okBtn = nullptr;
    engine::Sprite* privacyBtn = nullptr;
};
