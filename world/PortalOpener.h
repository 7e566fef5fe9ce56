#pragma once
// The two-leaf portal the special monsters spring from: opening swings both leaves out over
// `openTime`; an open while it is still opening only restarts that window, and a close during
// it is ignored.
#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

class PortalOpener : public engine::Component {
  public:
    engine::Ref<engine::Transform> leftDoor;
    engine::Ref<engine::Transform> rightDoor;
    float openTime = 0.5f;
    engine::Ref<engine::AudioSource> audioSource;  // nothing plays it

    static constexpr float OpenAngle = 179;

    float OpenTime() const { return openTime; }
    void Open();
    void Open(float delay);
    void Close();
    void Close(float delay);
    bool IsOpenning() const;

    void Reflect(engine::Reflector& r) override;

  private:
    engine::Routine OpenRoutine(float delay);
    void OpenNow();
    void TurnLeaves(float leftZ, float rightZ);

    float lastOpenTime = -std::numeric_limits<float>::infinity();
};
