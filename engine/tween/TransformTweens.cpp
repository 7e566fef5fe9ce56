/*
 * Builds tweens that move, turn and scale a transform, plus punches, shakes, jumps and paths. The
 * public functions pass getters and setters to To() when a plain blend between two values is
 * enough, and otherwise create one of the drivers below and register it through Make. A driver's
 * Begin reads the start pose when the tween starts, and Apply then computes the pose from that
 * stored start and the progress, so frames don't build on each other and progress may run
 * backwards. Apply and Distance rely on Begin having run first. A null transform yields an empty
 * handle, on which chained calls do nothing.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {
namespace {

using Getter = std::function<Vec3()>;
using Setter = std::function<void(const Vec3&)>;

// The lambdas hold the raw transform pointer. Passing t as the target as well is what ends the
// tween when the transform is destroyed, before they could touch it.
Tween MakeVec3(Transform* t, Getter get, Setter set, const Vec3& to, float duration) {
    if (!t) return {};
    return To<Vec3>(std::move(get), std::move(set), to, duration, t);
}

Tween MakeAxis(Transform* t, std::function<float()> get, std::function<void(float)> set, float to,
               float duration) {
    if (!t) return {};
    return To<float>(
        std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration, t);
}

// The blend is a normalized slerp, so the turn takes the short way round. Made relative, the
// offset is multiplied on the left of the start rotation and so acts about the world's axes, or
// the parent's when local.
Tween MakeQuat(Transform* t, bool local, const Quat& to, float duration) {
    if (!t) return {};
    if (local)
        return To<Quat>([t] { return t->localRotation(); }, [t](const Quat& q) { t->setLocalRotation(q); },
                        to, duration, t);
    return To<Quat>([t] { return t->rotation(); }, [t](const Quat& q) { t->setRotation(q); }, to, duration,
                    t);
}

// Registers a custom driver with t as its target. The ease set here is only a default: a later
// SetEase on the returned handle replaces it.
Tween Make(Transform* t, std::unique_ptr<detail::Driver> driver, float duration, Ease ease) {
    if (!t) return {};
    Tween tw = TweenManager::Get().Create(std::move(driver), duration, t);
    tw.SetEase(ease);
    return tw;
}

// Euler angles run from the start angles to the end angles, however far apart.
class EulerDriver final : public detail::Driver {
  public:
    EulerDriver(Transform* t, bool local, const Vec3& end) : t_(t), local_(local), end_(end) {}
    void Begin(bool relative) override {
        start_ = local_ ? t_->localEulerAngles() : t_->eulerAngles();
        // From here on end_ is an absolute angle, which Apply and Distance both count on. A start
        // of (0, 30, 0) with a relative end of (0, 90, 0) gives (0, 120, 0).
        if (relative) end_ += start_;
    }
    void Apply(float p) override {
        // The angles are blended as plain numbers, so whole turns survive: from 0 to 720 about y,
        // p = 0.25 gives 180 degrees. Overshooting eases carry on past the end in the same way.
        Vec3 e = start_ + (end_ - start_) * p;
        if (local_)
            t_->setLocalEulerAngles(e);
        else
            t_->setEulerAngles(e);
    }
    float Distance() const override { return glm::length(end_ - start_); }

  private:
    Transform* t_;
    bool local_;
    Vec3 end_;
    Vec3 start_{0};
};

// Turns added to the start rotation: about the transform's own axes or the world's.
class TurnDriver final : public detail::Driver {
  public:
    TurnDriver(Transform* t, bool local, bool selfAxes, const Vec3& axis, float degrees)
        : t_(t), local_(local), selfAxes_(selfAxes), axis_(math::Normalized(axis)), degrees_(degrees) {}
    // Euler angles added (x, y, z) instead of one axis.
    TurnDriver(Transform* t, bool local, bool selfAxes, const Vec3& euler)
        : t_(t), local_(local), selfAxes_(selfAxes), euler_(euler), byEuler_(true) {}
    // The relative flag is ignored because the turn is already an offset from the start rotation.
    void Begin(bool) override { start_ = local_ ? t_->localRotation() : t_->rotation(); }
    void Apply(float p) override {
        // The angle is scaled before the rotation is built, so turns beyond 360 are really
        // travelled: 720 degrees at p = 0.75 is 540, one and a half turns.
        Quat add = byEuler_ ? math::Euler(euler_ * p) : math::AngleAxis(degrees_ * p, axis_);
        // The order picks the axes: multiplying on the right turns about the transform's own axes,
        // on the left about the world's, or the parent's when local_ is set.
        Quat q = selfAxes_ ? start_ * add : add * start_;
        if (local_)
            t_->setLocalRotation(q);
        else
            t_->setRotation(q);
    }
    // The sign only gives the direction, so a speed-based turn of -90 degrees lasts as long as one
    // of 90.
    float Distance() const override { return byEuler_ ? glm::length(euler_) : std::fabs(degrees_); }

  private:
    Transform* t_;
    bool local_;
    bool selfAxes_;
    Vec3 axis_{0, 1, 0};
    float degrees_ = 0;
    Vec3 euler_{0};
    // Chosen by the constructor: true uses euler_, false uses axis_ and degrees_. The unused ones
    // keep their defaults.
    bool byEuler_ = false;
    Quat start_{1, 0, 0, 0};
};

// An offset around the start value that fades to nothing by the end.
class OffsetDriver final : public detail::Driver {
  public:
    using Shape = std::function<Vec3(float p)>;
    OffsetDriver(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
    void Begin(bool) override {
        // The start value is read before onBegin runs, and it is the value every offset is added
        // to.
        start_ = get_();
        if (onBegin) onBegin();
    }
    // From p = 1 on, the start is written untouched, so no rounding remainder of the shape stays
    // behind. The shape has to be set before the first Apply, since calling an empty std::function
    // throws; onBegin may be left empty.
    void Apply(float p) override { set_(p >= 1.f ? start_ : start_ + shape(p)); }
    Shape shape;
    std::function<void()> onBegin;

  private:
    Getter get_;
    Setter set_;
    Vec3 start_{0};
};

// A punch: swings around the start value that fade to nothing by the end. Its figures live in
// the driver, so a punch (a hit, a kill) allocates nothing once the drivers' blocks are there.
class PunchDriver final : public detail::Driver {
  public:
    PunchDriver(Getter get, Setter set, const Vec3& punch, float swings, float elasticity)
        : get_(std::move(get)),
          set_(std::move(set)),
          punch_(punch),
          swings_(swings),
          elasticity_(elasticity) {}
    void Begin(bool) override { start_ = get_(); }
    void Apply(float p) override {
        // Pins the end to the exact start value, also for an ease that overshoots 1, where the
        // fade factor below would turn negative and swing again.
        if (p >= 1.f) {
            set_(start_);
            return;
        }
        // Each swing is half a sine wave, odd ones toward the punch and even ones away from it.
        // With 10 swings, p = 0.05 gives sin(pi / 2) = 1, faded to 0.95 of the punch; p = 0.15
        // gives -1, which becomes -0.85 at elasticity 1 and 0 at elasticity 0.
        float s = std::sin(p * swings_ * math::kPi);
        if (s < 0) s *= elasticity_;
        set_(start_ + punch_ * (s * (1.f - p)));
    }

  private:
    Getter get_;
    Setter set_;
    Vec3 punch_;
    float swings_;
    float elasticity_;
    Vec3 start_{0};
};

// Vibrato below 1 counts as one swing and elasticity is clamped to 0..1. The ease is linear
// because the driver already shapes the motion and its fade.
Tween Punch(Transform* t, Getter get, Setter set, const Vec3& punch, float duration, int vibrato,
            float elasticity) {
    if (!t) return {};
    const float swings = static_cast<float>(std::max(1, vibrato));
    auto d = std::make_unique<PunchDriver>(std::move(get), std::move(set), punch, swings,
                                           math::Clamp01(elasticity));
    return Make(t, std::move(d), duration, Ease::Linear);
}

// The driver plays back a list of random points, moving straight from one to the next. Both
// lambdas share the list: onBegin fills it and shape reads it. They own it through a shared_ptr
// because std::function needs copyable callables.
Tween Shake(Transform* t, Getter get, Setter set, float duration, const Vec3& strength, int vibrato) {
    if (!t) return {};
    auto d = std::make_unique<OffsetDriver>(std::move(get), std::move(set));
    // Points drawn when the shake starts: zero, then random offsets that shrink, then zero.
    auto points = std::make_shared<std::vector<Vec3>>();
    // Vibrato is a rate, so the number of segments grows with the duration: 10 per second over 0.5
    // s gives 5. The floor of 2 leaves at least one random point between the two zeros, however
    // short the shake.
    const int count =
        std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * std::max(duration, 0.1f))));
    d->onBegin = [points, count, strength] {
        // Assigning rather than appending drops points left from an earlier start.
        points->assign(1, Vec3(0));
        for (int i = 1; i < count; ++i) {
            // With a count of 5, the random points 1 to 4 are scaled by 0.8, 0.6, 0.4 and 0.2, and
            // the closing zero makes six points in all.
            float fade = 1.f - static_cast<float>(i) / static_cast<float>(count);
            Vec3 r(Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f));
            points->push_back(r * strength * fade);
        }
        points->push_back(Vec3(0));
    };
    d->shape = [points](float p) {
        // Without two points there is no segment to blend, and size() - 2 below would wrap around,
        // being unsigned.
        if (points->size() < 2) return Vec3(0);
        float f = math::Clamp01(p) * static_cast<float>(points->size() - 1);
        // At p = 1, f equals the last index. Capping i at the last but one keeps i + 1 in range,
        // and the blend factor then becomes 1.
        size_t i = std::min(static_cast<size_t>(f), points->size() - 2);
        return math::LerpUnclamped((*points)[i], (*points)[i + 1], f - static_cast<float>(i));
    };
    return Make(t, std::move(d), duration, Ease::Linear);
}

// A straight line from start to end with equal parabolic hops added on y. The hops use world y for
// Jump and the parent's y for LocalJump; a count below 1 is taken as one hop.
class JumpDriver final : public detail::Driver {
  public:
    JumpDriver(Transform* t, bool local, const Vec3& end, float height, int count)
        : t_(t), local_(local), end_(end), height_(height), count_(std::max(1, count)) {}
    void Begin(bool relative) override {
        start_ = local_ ? t_->localPosition() : t_->position();
        if (relative) end_ += start_;
    }
    void Apply(float p) override {
        Vec3 v = start_ + (end_ - start_) * p;
        // At or beyond either end only the line counts. Otherwise an ease that overshoots 1 would
        // begin another hop.
        if (p > 0.f && p < 1.f) {
            // The fraction of p * count is the place within the current hop, and 4h(1 - h) peaks
            // at 1 when h = 0.5. With 2 hops of height 3, p = 0.25 gives h = 0.5 and adds the full
            // 3, while p = 0.5 gives h = 0 and touches the line.
            float hop = p * static_cast<float>(count_);
            hop -= std::floor(hop);
            v.y += height_ * 4.f * hop * (1.f - hop);
        }
        if (local_)
            t_->setLocalPosition(v);
        else
            t_->setPosition(v);
    }
    float Distance() const override { return glm::length(end_ - start_); }

  private:
    Transform* t_;
    bool local_;
    Vec3 end_;
    float height_;
    int count_;
    Vec3 start_{0};
};

// Moves at an even speed along straight segments, however unevenly the waypoints are spaced, by
// turning progress into a distance and looking up its segment. Overshoot is cut off at both ends,
// as there is no path beyond them.
class PathDriver final : public detail::Driver {
  public:
    PathDriver(Transform* t, bool local, std::vector<Vec3> waypoints, bool closed)
        : t_(t), local_(local), waypoints_(std::move(waypoints)), closed_(closed) {}
    void Begin(bool) override {
        // Rebuilt from waypoints_ on each Begin, because the first point is the pose at that
        // moment. points_ and lengths_ keep the same size, and lengths_ never decreases, which the
        // binary search in Apply needs.
        points_.clear();
        points_.push_back(local_ ? t_->localPosition() : t_->position());
        points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
        if (closed_) points_.push_back(points_.front());
        lengths_.assign(1, 0.f);
        for (size_t i = 1; i < points_.size(); ++i)
            lengths_.push_back(lengths_.back() + glm::length(points_[i] - points_[i - 1]));
    }
    void Apply(float p) override {
        // The last point is the answer at p >= 1 and also for a path of no length, such as one
        // with no waypoints, where it is the start itself.
        Vec3 v = points_.back();
        float total = lengths_.back();
        if (p < 1.f && total > 0.f) {
            float d = std::max(0.f, p) * total;
            // Finds the first point farther along than d, which is the end of the current segment.
            // With lengths 0, 3, 7 and p = 0.5, d is 3.5, i is 2 and f is 0.5 / 4 = 0.125.
            // Repeated waypoints have equal lengths and are skipped.
            size_t i =
                static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
            // If d rounds up to the full length the search returns one past the end, and this
            // brings it back to the last segment. A total above 0 guarantees at least two points,
            // so the range is valid.
            i = std::clamp<size_t>(i, 1, points_.size() - 1);
            float seg = lengths_[i] - lengths_[i - 1];
            float f = seg > 0.f ? (d - lengths_[i - 1]) / seg : 1.f;
            v = math::LerpUnclamped(points_[i - 1], points_[i], f);
        }
        if (local_)
            t_->setLocalPosition(v);
        else
            t_->setPosition(v);
    }
    float Distance() const override { return lengths_.empty() ? 0.f : lengths_.back(); }

  private:
    Transform* t_;
    bool local_;
    std::vector<Vec3> waypoints_;
    bool closed_;
    std::vector<Vec3> points_;
    std::vector<float> lengths_;  // distance along the path to each point
};

// Fast goes through a quaternion and so forgets whole turns: 720 degrees ends where 0 does. The
// other modes keep the angles as numbers. The two add modes differ only in the selfAxes flag.
Tween Rotation(Transform* t, bool local, const Vec3& e, float duration, RotateMode mode) {
    if (!t) return {};
    switch (mode) {
        case RotateMode::Fast:
            return MakeQuat(t, local, math::Euler(e), duration);
        case RotateMode::FastBeyond360:
            return Make(t, std::make_unique<EulerDriver>(t, local, e), duration, kDefaultEase);
        case RotateMode::LocalAxisAdd:
            return Make(t, std::make_unique<TurnDriver>(t, local, true, e), duration, kDefaultEase);
        case RotateMode::WorldAxisAdd:
            return Make(t, std::make_unique<TurnDriver>(t, local, false, e), duration, kDefaultEase);
    }
    // Reached only by a value outside the enum; the handle is then empty.
    return {};
}

}  // namespace

Tween Move(Transform* t, const Vec3& to, float duration) {
    return MakeVec3(
        t, [t] { return t->position(); }, [t](const Vec3& v) { t->setPosition(v); }, to, duration);
}
// The single-axis moves read the other two coordinates afresh at every write, so tweens on
// different axes of one transform can run together without overwriting each other.
Tween MoveX(Transform* t, float to, float duration) {
    return MakeAxis(
        t, [t] { return t->position().x; },
        [t](float v) {
            t->setPosition({v, t->position().y, t->position().z});
        },
        to, duration);
}
Tween MoveY(Transform* t, float to, float duration) {
    return MakeAxis(
        t, [t] { return t->position().y; },
        [t](float v) {
            t->setPosition({t->position().x, v, t->position().z});
        },
        to, duration);
}
Tween MoveZ(Transform* t, float to, float duration) {
    return MakeAxis(
        t, [t] { return t->position().z; },
        [t](float v) {
            t->setPosition({t->position().x, t->position().y, v});
        },
        to, duration);
}
Tween LocalMove(Transform* t, const Vec3& to, float duration) {
    return MakeVec3(
        t, [t] { return t->localPosition(); }, [t](const Vec3& v) { t->setLocalPosition(v); }, to, duration);
}
Tween LocalMoveX(Transform* t, float to, float duration) {
    return MakeAxis(
        t, [t] { return t->localPosition().x; },
        [t](float v) {
            t->setLocalPosition({v, t->localPosition().y, t->localPosition().z});
        },
        to, duration);
}
Tween LocalMoveY(Transform* t, float to, float duration) {
    return MakeAxis(
        t, [t] { return t->localPosition().y; },
        [t](float v) {
            t->setLocalPosition({t->localPosition().x, v, t->localPosition().z});
        },
        to, duration);
}
Tween LocalMoveZ(Transform* t, float to, float duration) {
    return MakeAxis(
        t, [t] { return t->localPosition().z; },
        [t](float v) {
            t->setLocalPosition({t->localPosition().x, t->localPosition().y, v});
        },
        to, duration);
}
// The flag is set before the tween starts, so the offset is added to the position read at that
// time, not the one at this call.
Tween MoveBy(Transform* t, const Vec3& offset, float duration) {
    return Move(t, offset, duration).SetRelative(true);
}

Tween Rotate(Transform* t, const Vec3& e, float duration, RotateMode mode) {
    return Rotation(t, false, e, duration, mode);
}
Tween LocalRotate(Transform* t, const Vec3& e, float duration, RotateMode mode) {
    return Rotation(t, true, e, duration, mode);
}
Tween RotateQuaternion(Transform* t, const Quat& to, float duration) {
    return MakeQuat(t, false, to, duration);
}
Tween LocalRotateQuaternion(Transform* t, const Quat& to, float duration) {
    return MakeQuat(t, true, to, duration);
}
// Works on the world rotation in both spaces; space only decides whether the axis is the
// transform's own or the world's.
Tween Turn(Transform* t, const Vec3& axis, float degrees, float duration, Space space) {
    if (!t) return {};
    return Make(t, std::make_unique<TurnDriver>(t, false, space == Space::Self, axis, degrees), duration,
                kDefaultEase);
}

Tween Scale(Transform* t, const Vec3& to, float duration) {
    return MakeVec3(
        t, [t] { return t->localScale(); }, [t](const Vec3& v) { t->setLocalScale(v); }, to, duration);
}
Tween Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vec3(uniform), duration);
}

Tween PunchPosition(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, [t] { return t->localPosition(); }, [t](const Vec3& v) { t->setLocalPosition(v); }, punch,
        duration, vibrato, elasticity);
}
Tween PunchScale(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, [t] { return t->localScale(); }, [t](const Vec3& v) { t->setLocalScale(v); }, punch, duration,
        vibrato, elasticity);
}
// The punch is added to the local Euler angles axis by axis, in degrees, not composed as a
// rotation.
Tween PunchRotation(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, [t] { return t->localEulerAngles(); }, [t](const Vec3& v) { t->setLocalEulerAngles(v); }, punch,
        duration, vibrato, elasticity);
}
Tween ShakePosition(Transform* t, float duration, const Vec3& strength, int vibrato) {
    return Shake(
        t, [t] { return t->localPosition(); }, [t](const Vec3& v) { t->setLocalPosition(v); }, duration,
        strength, vibrato);
}
Tween ShakeScale(Transform* t, float duration, const Vec3& strength, int vibrato) {
    return Shake(
        t, [t] { return t->localScale(); }, [t](const Vec3& v) { t->setLocalScale(v); }, duration, strength,
        vibrato);
}
Tween ShakeRotation(Transform* t, float duration, const Vec3& strength, int vibrato) {
    return Shake(
        t, [t] { return t->localEulerAngles(); }, [t](const Vec3& v) { t->setLocalEulerAngles(v); }, duration,
        strength, vibrato);
}

// The null check comes before the driver is built, so nothing is allocated for a null transform.
Tween Jump(Transform* t, const Vec3& to, float height, int count, float duration) {
    if (!t) return {};
    return Make(t, std::make_unique<JumpDriver>(t, false, to, height, count), duration, kDefaultEase);
}
Tween LocalJump(Transform* t, const Vec3& to, float height, int count, float duration) {
    if (!t) return {};
    return Make(t, std::make_unique<JumpDriver>(t, true, to, height, count), duration, kDefaultEase);
}
Tween Path(Transform* t, std::vector<Vec3> waypoints, float duration, bool closed, PathType) {
    if (!t) return {};
    return Make(t, std::make_unique<PathDriver>(t, false, std::move(waypoints), closed), duration,
                kDefaultEase);
}
Tween LocalPath(Transform* t, std::vector<Vec3> waypoints, float duration, bool closed, PathType) {
    if (!t) return {};
    return Make(t, std::make_unique<PathDriver>(t, true, std::move(waypoints), closed), duration,
                kDefaultEase);
}

}  // namespace engine::tween
