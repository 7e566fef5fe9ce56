#pragma once
// A window a scarer jumps out of now and then: every 15 to 119 whole seconds it shows, jumps
// out twice 1.15 s apart with a sound and one of four scare poses, and hides again.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class Transform;
}  // namespace engine

class WindowJumpScare : public engine::Component {
  public:
    engine::Ref<engine::Animator> scarer;
    engine::Ref<engine::AudioSource> audioSource;
    bool isJumpedOut = false;
    // Declared for the window's size and the player's nearness; nothing reads them.
    float width = 0;
    float height = 0;
    engine::Ref<engine::Transform> playerTransform;
    bool IsNear = false;

    static constexpr int MinWait = 15;
    static constexpr int MaxWait = 119;
    static constexpr float JumpGap = 1.15f;
    static constexpr int StyleCount = 4;

    void JumpOut();

    void Start() override;
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Routine Scaring();
};
