/*
 * Poses a figure's body and arms from its Animator's current state. Start records each part's rest
 * pose and hashes the state names; LateUpdate then works out an offset and rotations for the
 * playing state and applies them to that rest pose. Starting from rest each time keeps the motion
 * from piling up over frames, and returns the parts to rest in states without a pose.
 */
#include "engine/anim/FigurePose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void FigurePose::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("body", body);
    r.Field("weaponArm", weaponArm);
    r.Field("otherArm", otherArm);
    r.Field("runState", runState);
    r.Field("attackState", attackState);
    r.Field("deathState", deathState);
    r.Field("sitState", sitState);
    r.Field("victoryState", victoryState);
    r.Field("victoryParameter", victoryParameter);
    r.Field("leanDegrees", leanDegrees);
    r.Field("bobHeight", bobHeight);
    r.Field("swingDegrees", swingDegrees);
    r.Field("sitDrop", sitDrop);
}

void FigurePose::Take(Part& part, const std::string& path) {
    Transform* t = path.empty() ? nullptr : transform()->Find(path);
    // Stays null for an empty or unknown path, and LateUpdate skips such a part.
    part.transform = t;
    if (!t) return;
    part.position = t->localPosition();
    part.rotation = t->localRotation();
}

void FigurePose::Start() {
    Take(body_, body);
    Take(arm_, weaponArm);
    Take(otherArm_, otherArm);
    animator_ = GetComponent<Animator>();
    // Hashed once, so changing a state name after this has no effect. The victory parameter is
    // looked up by name when needed instead.
    run_ = Animator::StringToHash(runState);
    attack_ = Animator::StringToHash(attackState);
    death_ = Animator::StringToHash(deathState);
    sit_ = Animator::StringToHash(sitState);
    victory_ = Animator::StringToHash(victoryState);
}

// Both arms up; a fist up; arms forward with a hop; a jump with arms up; a spin; a wave.
void FigurePose::Victory(float t, int pose, Vec3& offset, Quat& tilt, Quat& right, Quat& left) const {
    // Poses set only what they move; the rest keeps the identity values passed in by LateUpdate.
    auto arm = [](float degrees) { return math::AngleAxis(-degrees, math::kRight); };
    // The absolute value gives two hops a second, with peaks at 0.25 s and 0.75 s.
    float hop = std::abs(std::sin(t * 2 * math::kPi));
    switch (pose) {
        case 0:
            right = left = arm(160);
            break;
        case 1:
            right = arm(160);
            break;
        case 2:
            right = left = arm(90), offset.y = hop * 0.15f;
            break;
        case 3:
            right = left = arm(160), offset.y = hop * 0.3f;
            break;
        case 4:
            // One turn a second: 1.25 s gives 90 degrees.
            tilt = math::AngleAxis(std::fmod(t * 360.f, 360.f), math::kUp);
            break;
        default:
            // Swings between 90 and 150 degrees, twice a second.
            right = arm(120 + 30 * std::sin(t * 4 * math::kPi));
            break;
    }
}

void FigurePose::LateUpdate() {
    Animator* a = animator_.get();
    if (!a || !a->isActiveAndEnabled()) return;  // a ragdoll or a script has the figure
    AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo();
    // A normalized time of 2.25 gives 0.25 here for motions that repeat, and 1 below for those
    // that play once and then hold their end.
    float loop = s.normalizedTime - std::floor(s.normalizedTime);
    float once = std::min(s.normalizedTime, 1.f);
    Vec3 offset(0);
    Quat tilt(1, 0, 0, 0), swing(1, 0, 0, 0), left(1, 0, 0, 0);
    // Counted in seconds, so the pose's pace does not depend on the clip's length. Leaving the
    // state sets it back to 0.
    victoryTime_ = s.shortNameHash == victory_ ? victoryTime_ + Time::deltaTime() : 0.f;
    if (s.shortNameHash == run_) {
        // Two bobs per loop, one for each half of the sine.
        offset.y = std::abs(std::sin(loop * 2 * math::kPi)) * bobHeight;
        tilt = math::AngleAxis(leanDegrees, math::kRight);
    } else if (s.shortNameHash == attack_) {
        // The sine is 0 at both ends of the clip and 1 in the middle, so the arm leaves from rest,
        // reaches the full swing halfway and comes back.
        swing = math::AngleAxis(-std::sin(once * math::kPi) * swingDegrees, math::kRight);
    } else if (s.shortNameHash == death_) {
        // The fall takes the first 40% of the clip and speeds up as it goes: at 0.2 fall is 0.5
        // and the tilt 22.5 degrees; from 0.4 on it stays at 90.
        float fall = math::Clamp01(once / 0.4f);
        tilt = math::AngleAxis(-90 * fall * fall, math::kRight);
    } else if (s.shortNameHash == sit_) {
        offset.y = -sitDrop;
    } else if (s.shortNameHash == victory_) {
        int pose = a->GetInteger(victoryParameter);
        // Wraps the value into 0..5. The remainder of a negative int is negative, hence the added
        // count: -1 becomes 5, and 7 becomes 1.
        Victory(victoryTime_, ((pose % kVictoryPoses) + kVictoryPoses) % kVictoryPoses, offset, tilt, swing,
                left);
    }
    if (Transform* t = body_.transform.get()) {
        t->setLocalPosition(body_.position + offset);
        // The tilt is applied on the left, so it turns about the parent's axes and not the part's
        // own.
        t->setLocalRotation(tilt * body_.rotation);
    }
    if (Transform* t = arm_.transform.get()) t->setLocalRotation(swing * arm_.rotation);
    if (Transform* t = otherArm_.transform.get()) t->setLocalRotation(left * otherArm_.rotation);
}

}  // namespace engine
