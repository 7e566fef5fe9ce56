#pragma once
// Vector maths on glm with the conventions the game's numbers assume:
// y up, x right, z forward; angles in degrees; a positive turn about y swings +z toward +x,
// a positive turn about x tilts +z downward. Euler angles (x, y, z) mean: turn about z, then
// about x, then about y (rotation = Ry * Rx * Rz), and read back each in [0, 360).
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Mat3 = glm::mat3;

// RGBA in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kEpsilon = 1e-5f;

inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kDown{0, -1, 0};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kLeft{-1, 0, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kBack{0, 0, -1};
inline const Quat kIdentity{1, 0, 0, 0};

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// v wrapped into [0, length).
float Repeat(float v, float length);
float PingPong(float t, float length);
// Rounds to the nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float v);
float Round(float v);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
float Sign(float v);  // 1 for v >= 0, else -1
bool Approximately(float a, float b);

Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 Normalized(const Vec3& v);  // zero for a (near) zero vector
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
Vec3 Project(const Vec3& v, const Vec3& onNormal);
Vec3 Reflect(const Vec3& direction, const Vec3& normal);
float Distance(const Vec3& a, const Vec3& b);
float Magnitude(const Vec3& v);
float SqrMagnitude(const Vec3& v);
// Unsigned angle between two vectors in degrees, [0, 180].
float Angle(const Vec3& from, const Vec3& to);
// Angle from `from` to `to` in degrees, signed by the turn about `axis`.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
float Angle(const Vec2& from, const Vec2& to);
float SignedAngle(const Vec2& from, const Vec2& to);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);

Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
Vec3 EulerAngles(const Quat& q);  // each component in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose +z looks along forward and whose +y is as close to up as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
Quat Lerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);
Quat Inverse(const Quat& q);

Color Lerp(const Color& a, const Color& b, float t);
Color LerpUnclamped(const Color& a, const Color& b, float t);
// h, s, v in [0, 1].
Color HSVToRGB(float h, float s, float v);
void RGBToHSV(const Color& c, float& h, float& s, float& v);

}  // namespace math
}  // namespace engine
