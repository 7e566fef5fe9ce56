#pragma once
// FigurePose: moves the parts of a figure made of primitives from its Animator's state, so
// play looks alive without skinned clips. Each late update, from the rest pose taken at
// start: while a running state plays the body leans forward and bobs; an attack state swings
// the weapon arm once per clip; a death state tips the body over; a sitting state lowers it;
// a victory state strikes one of kVictoryPoses poses, chosen by an int parameter.
// States are matched by name. Parts are child transform paths; a missing part is skipped.
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator;

class FigurePose final : public Component {
  public:
    std::string body = "Body";       // the part that leans, bobs and falls
    std::string weaponArm = "ArmR";  // the part that swings on attack
    std::string otherArm = "ArmL";
    std::string runState = "Run";
    std::string attackState = "Attack";
    std::string deathState = "Die";
    std::string sitState = "Sit";
    std::string victoryState = "Victory";
    std::string victoryParameter = "VictoryValue";  // int: which victory pose
    static constexpr int kVictoryPoses = 6;
    float leanDegrees = 12;
    float bobHeight = 0.06f;
    float swingDegrees = 110;
    float sitDrop = 0.4f;

    void Reflect(Reflector& r) override;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    struct Part {
        Ref<Transform> transform;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };
    void Take(Part& part, const std::string& path);
    void Victory(float seconds, int pose, Vec3& offset, Quat& tilt, Quat& right, Quat& left) const;
    Part body_, arm_, otherArm_;
    Ref<Animator> animator_;
    int run_ = 0, attack_ = 0, death_ = 0, sit_ = 0, victory_ = 0;  // state name hashes
    float victoryTime_ = 0;                                         // seconds in the victory state
};

}  // namespace engine
