#include "engine/anim/FigurePose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void FigurePose::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("body", body);
    r.Field("weaponArm", weaponArm);
    r.Field("runState", runState);
    r.Field("attackState", attackState);
    r.Field("deathState", deathState);
    r.Field("sitState", sitState);
    r.Field("leanDegrees", leanDegrees);
    r.Field("bobHeight", bobHeight);
    r.Field("swingDegrees", swingDegrees);
    r.Field("sitDrop", sitDrop);
}

void FigurePose::Take(Part& part, const std::string& path) {
    Transform* t = path.empty() ? nullptr : transform()->Find(path);
    part.transform = t;
    if (!t) return;
    part.position = t->localPosition();
    part.rotation = t->localRotation();
}

void FigurePose::Start() {
    Take(body_, body);
    Take(arm_, weaponArm);
    animator_ = GetComponent<Animator>();
    run_ = Animator::StringToHash(runState);
    attack_ = Animator::StringToHash(attackState);
    death_ = Animator::StringToHash(deathState);
    sit_ = Animator::StringToHash(sitState);
}

void FigurePose::LateUpdate() {
    Animator* a = animator_.get();
    if (!a || !a->isActiveAndEnabled()) return;  // a ragdoll or a script has the figure
    AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo();
    float loop = s.normalizedTime - std::floor(s.normalizedTime);
    float once = std::min(s.normalizedTime, 1.f);
    Vec3 offset(0);
    Quat tilt(1, 0, 0, 0), swing(1, 0, 0, 0);
    if (s.shortNameHash == run_) {
        offset.y = std::abs(std::sin(loop * 2 * math::kPi)) * bobHeight;
        tilt = math::AngleAxis(leanDegrees, math::kRight);
    } else if (s.shortNameHash == attack_) {
        swing = math::AngleAxis(-std::sin(once * math::kPi) * swingDegrees, math::kRight);
    } else if (s.shortNameHash == death_) {
        float fall = math::Clamp01(once / 0.4f);
        tilt = math::AngleAxis(-90 * fall * fall, math::kRight);
    } else if (s.shortNameHash == sit_) {
        offset.y = -sitDrop;
    }
    if (Transform* t = body_.transform.get()) {
        t->setLocalPosition(body_.position + offset);
        t->setLocalRotation(tilt * body_.rotation);
    }
    if (Transform* t = arm_.transform.get()) t->setLocalRotation(swing * arm_.rotation);
}

ENGINE_REGISTER_COMPONENT(FigurePose)

}  // namespace engine
