/*
 * Stateless helpers for floats, vectors, rotations and colours, the larger ones built on the
 * small. Repeat carries the angle wrapping, Clamp01 turns unclamped blends into clamped ones, and
 * Normalized answers zero for a vector too short to have a direction, which the rotation builders
 * test for and turn into identity. SmoothDamp alone carries something between calls, a velocity
 * that the caller keeps and passes back.
 */
#include "engine/base/Math.h"

#include <algorithm>

namespace engine::math {

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
    return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float Repeat(float v, float length) {
    // floor makes negative values wrap upward: -30 with length 360 has floor -1 and gives 330. The
    // clamp absorbs rounding at both ends; length must not be zero.
    return Clamp(v - std::floor(v / length) * length, 0.f, length);
}
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}
int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}  // default mode: half to even
float Round(float v) {
    return std::nearbyint(v);
}
float DeltaAngle(float current, float target) {
    // Takes the shorter way round: 350 to 10 wraps -340 to 20, while 10 to 350 gives 340 and then
    // -20.
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    // Within reach the caller's own target comes back; otherwise the step aims at current + d, so
    // 350 toward 10 by 5 climbs to 355.
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x), the decay of a critically damped spring, without calling exp. With
    // smoothTime 0.5 and deltaTime 0.1, x is 0.4 and e about 0.67.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Measures from a target pulled in to the clamped distance, which limits the speed; the true
    // one stays in original for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Equal answers mean that out has reached or passed the real target from the side current was
    // on, so it stops there.
    if ((original - current > 0.f) == (out > original)) {
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}
float Sign(float v) {
    return v >= 0.f ? 1.f : -1.f;
}
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The zero test matters for a negative maxDistance, where the first test fails and d / len
    // would be NaN.
    if (len <= maxDistance || len == 0.f) return target;
    return current + d / len * maxDistance;
}
Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float l2 = glm::dot(v, v);
    if (l2 > maxLength * maxLength) return v / std::sqrt(l2) * maxLength;
    return v;
}
Vec3 Normalized(const Vec3& v) {
    float len = glm::length(v);
    return len > kEpsilon ? v / len : Vec3(0);
}
Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    float d = glm::dot(onNormal, onNormal);
    if (d < 1e-12f) return Vec3(0);
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is
    // (12, 0, 0) / 4 = (3, 0, 0).
    return onNormal * glm::dot(v, onNormal) / d;
}
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& n) {
    return v - Project(v, n);
}
Vec3 Reflect(const Vec3& direction, const Vec3& normal) {
    return direction - 2.f * glm::dot(direction, normal) * normal;
}
float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
float Magnitude(const Vec3& v) {
    return glm::length(v);
}
float SqrMagnitude(const Vec3& v) {
    return glm::dot(v, v);
}
float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.f;
    float c = Clamp(glm::dot(from, to) / denom, -1.f, 1.f);
    return std::acos(c) * kRad2Deg;
}
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = Angle(from, to);
    // Positive when the turn from `from` to `to` is a positive turn about `axis`
    // (+z to +x about +y is +90).
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.f ? -a : a;
}
float Angle(const Vec2& from, const Vec2& to) {
    return Angle(Vec3(from, 0), Vec3(to, 0));
}
float SignedAngle(const Vec2& from, const Vec2& to) {
    float a = Angle(from, to);
    float s = from.x * to.y - from.y * to.x;
    return s >= 0.f ? a : -a;
}
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    Vec3 out;
    // Each axis is damped alone, so maxSpeed caps the axes, not the combined speed.
    for (int i = 0; i < 3; ++i)
        out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return out;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Normalized(axis);
    if (n == Vec3(0)) return kIdentity;
    return glm::angleAxis(degrees * kDeg2Rad, n);
}
Quat Euler(float x, float y, float z) {
    return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}
Quat Euler(const Vec3& d) {
    return Euler(d.x, d.y, d.z);
}

Vec3 EulerAngles(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    Mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz. Row/col naming: m[col][row].
    float sx = -m[2][1];  // element (row 1, col 2) = -sin(x)
    sx = Clamp(sx, -1.f, 1.f);
    // asin keeps x between -90 and 90, so a rotation may read back as other angles: (100, 0, 0)
    // becomes (80, 180, 180).
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // At x = 90 the matrix holds only the difference y - z, so (90, 50, 20) reads back as (90,
        // 30, 0), which is the same rotation.
        z = 0.f;
    }
    auto wrap = [](float r) {
        float d = Repeat(r * kRad2Deg, 360.f);
        // Adding a full turn to a tiny negative angle can round to exactly 360, which has to read
        // as 0.
        return d >= 360.f ? 0.f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return kIdentity;
    Vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // forward parallel to up: pick any right vector.
        x = glm::cross(std::fabs(z.y) < 0.9f ? kUp : kRight, z);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(Mat3(x, y, z)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 f = Normalized(from), t = Normalized(to);
    if (f == Vec3(0) || t == Vec3(0)) return kIdentity;
    float d = glm::dot(f, t);
    if (d >= 1.f - 1e-6f) return kIdentity;
    // Opposite directions leave no turn axis, since the cross product vanishes along with 1 + d.
    // Half a turn about a perpendicular to f does it, taken from kRight unless f lies along that.
    if (d <= -1.f + 1e-6f) {
        Vec3 axis = glm::cross(kRight, f);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(kUp, f);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    Vec3 axis = glm::cross(f, t);
    // 1 + d and the cross product stand in the ratio of the half angle's cosine and sine, so
    // normalising is enough: at 90 degrees w becomes 1 / sqrt(2).
    Quat q(1.f + d, axis.x, axis.y, axis.z);
    return glm::normalize(q);
}

Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) {
    // q and -q are the same rotation; flipping the sign of b makes the blend take the shorter arc.
    Quat bb = glm::dot(a, b) < 0.f ? -b : b;
    return glm::normalize(glm::slerp(a, bb, t));
}
Quat Slerp(const Quat& a, const Quat& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}
Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    Quat bb = glm::dot(a, b) < 0.f ? -b : b;
    return glm::normalize(
        Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}
float Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    // The dot product is the cosine of half the angle, hence the doubling. Close to 1 acos
    // magnifies rounding, so turns under about 0.16 degrees count as 0.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Zero here also covers nearly equal rotations, and catching it first keeps it out of the
    // division.
    if (angle == 0.f) return to;
    return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}
Quat Inverse(const Quat& q) {
    return glm::inverse(q);
}

Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Color HSVToRGB(float h, float s, float v) {
    if (s <= 0.f) return {v, v, v, 1};
    h = Repeat(h, 1.f) * 6.f;
    // The whole part picks one of six hue sectors and the fraction blends inside it: h 0.5 becomes
    // 3, so sector 3 with f 0, and full s and v give cyan (0, 1, 1).
    int i = static_cast<int>(std::floor(h)) % 6;
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}
void RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    v = mx;
    float d = mx - mn;
    s = mx > 0.f ? d / mx : 0.f;
    if (d <= 0.f) {
        h = 0.f;
        return;
    }
    // The largest channel sets the sector; 6 is added where red's offset would be negative, so
    // magenta (1, 0, 1) gives -1 + 6 = 5, then 5/6.
    if (mx == c.r)
        h = (c.g - c.b) / d + (c.g < c.b ? 6.f : 0.f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.f;
    else
        h = (c.r - c.g) / d + 4.f;
    h /= 6.f;
}

}  // namespace engine::math
