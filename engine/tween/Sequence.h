#pragma once
// Sequence: tweens, pauses and callbacks laid out on one time line and played as one tween.
// Append places a tween after everything so far, Join starts it with the tween placed last,
// Insert puts it at a time. A nested tween reads its start value when the sequence reaches
// it, so a tween appended after another one on the same property starts where that one ended.
// Nested tweens belong to the sequence: set them up before adding them, and control the
// sequence, not them. Callbacks run in time order as the sequence passes them going forward.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine::tween {

class Sequence : public Tween {
  public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

  private:
    explicit Sequence(Tween t) : Tween(t) {}
    void Place(float at, Tween tween);
};

}  // namespace engine::tween
