// Interval actions on a node's properties: move, scale, rotate, skew, fade, delay.
#pragma once

#include <cstdint>

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

// Moves to an absolute position from wherever the node is when the action starts.
class MoveTo : public ActionInterval {
  public:
    static Ref<MoveTo> create(float duration, Vec2 target);
    MoveTo(float duration, Vec2 target);
    void startWithTarget(Node* node) override;
    void update(float t) override;

  protected:
    Vec2 start_, end_;
};

// Moves by an offset. Several can run on one node at once and their offsets add up, since each
// keeps the movement the others made.
class MoveBy : public ActionInterval {
  public:
    static Ref<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta);
    void startWithTarget(Node* node) override;
    void update(float t) override;

  private:
    // `start_` is not fixed: it shifts with outside moves. `previous_` is the position last
    // written by this action.
    Vec2 delta_, start_, previous_;
};

// Scales to absolute factors, not by a multiple of the current scale.
class ScaleTo : public ActionInterval {
  public:
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* node) override;
    void update(float t) override;

  private:
    // The start values are replaced by the node's own scales at every start.
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

class RotateTo : public ActionInterval {
  public:
    // Turns the shorter way to the given angle.
    static Ref<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees);
    void startWithTarget(Node* node) override;
    void update(float t) override;

  private:
    // After the start, `start_` lies in [0, 360) and `delta_` in [-180, 180], while `end_` keeps
    // the caller's angle.
    float start_ = 0, end_, delta_ = 0;
};

// Turns by the signed angle as given, full turns included: 720 goes round twice, where RotateTo
// would take the shorter way.
class RotateBy : public ActionInterval {
  public:
    static Ref<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees);
    void startWithTarget(Node* node) override;
    void update(float t) override;

  private:
    float start_ = 0, delta_;
};

// Skews each axis to an absolute value from the one found at the start.
class SkewTo : public ActionInterval {
  public:
    static Ref<SkewTo> create(float duration, float skewX, float skewY);
    SkewTo(float duration, float skewX, float skewY);
    void startWithTarget(Node* node) override;
    void update(float t) override;

  private:
    float startX_ = 0, startY_ = 0, endX_, endY_;
};

// Fades to an absolute opacity, rounding to a whole level at each update.
class FadeTo : public ActionInterval {
  public:
    static Ref<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity);
    void startWithTarget(Node* node) override;
    void update(float t) override;

  private:
    uint8_t start_ = 255, end_;
};

// Fades from the current opacity to 255 / to 0.
class FadeIn : public FadeTo {
  public:
    static Ref<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Ends at opacity 0 without calling setVisible(), so a later fade in needs no Show.
class FadeOut : public FadeTo {
  public:
    static Ref<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Changes nothing on the node; its duration alone holds up the next action in a sequence.
class DelayTime : public ActionInterval {
  public:
    static Ref<DelayTime> create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    void update(float) override {}
};

} // namespace engine
