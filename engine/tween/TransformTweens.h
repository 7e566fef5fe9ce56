#pragma once
// Ready tweens of a transform. Each is tied to the transform (it dies with it) and reads its
// start pose when it starts.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// How a rotation tween reaches its end.
enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // Euler angles run from the current ones to the end ones: (0, 720, 0) is two turns
    LocalAxisAdd,   // the end angles are added about the transform's own axes
    WorldAxisAdd,   // the end angles are added about the world axes
};

enum class PathType { Linear };

Tween Move(Transform* t, const Vec3& to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveZ(Transform* t, float to, float duration);
Tween LocalMove(Transform* t, const Vec3& to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween LocalMoveZ(Transform* t, float to, float duration);
// Moves by an offset from where it is when it starts.
Tween MoveBy(Transform* t, const Vec3& offset, float duration);

Tween Rotate(Transform* t, const Vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, const Vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateQuaternion(Transform* t, const Quat& to, float duration);
Tween LocalRotateQuaternion(Transform* t, const Quat& to, float duration);
// Turns by `degrees` about an axis (the transform's own axis in Space::Self, a world axis in
// Space::World), from the rotation it has when it starts; any angle, several turns included.
Tween Turn(Transform* t, const Vec3& axis, float degrees, float duration, Space space = Space::Self);

Tween Scale(Transform* t, const Vec3& to, float duration);
Tween Scale(Transform* t, float uniform, float duration);

// Punches: the value springs from its start toward start + punch and back, `vibrato` swings
// in all, each smaller than the one before; elasticity 0 never swings past the start, 1 swings
// back as far as forward. Ends exactly at the start value.
Tween PunchPosition(Transform* t, const Vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.f);
Tween PunchScale(Transform* t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween PunchRotation(Transform* t, const Vec3& punchDegrees, float duration, int vibrato = 10,
                    float elasticity = 1.f);
// Shakes: `vibrato` random offsets per second within ±strength per axis, fading out; ends
// exactly at the start value.
Tween ShakePosition(Transform* t, float duration, const Vec3& strength, int vibrato = 10);
Tween ShakeScale(Transform* t, float duration, const Vec3& strength, int vibrato = 10);
Tween ShakeRotation(Transform* t, float duration, const Vec3& strengthDegrees, int vibrato = 10);

// Jumps `count` times to `to`, each hop `height` high (world position).
Tween Jump(Transform* t, const Vec3& to, float height, int count, float duration);
Tween LocalJump(Transform* t, const Vec3& to, float height, int count, float duration);

// Runs through the waypoints (world positions) from where it is when it starts, at an even
// speed; closed returns to the start.
Tween Path(Transform* t, std::vector<Vec3> waypoints, float duration, bool closed = false,
           PathType type = PathType::Linear);
Tween LocalPath(Transform* t, std::vector<Vec3> waypoints, float duration, bool closed = false,
                PathType type = PathType::Linear);

}  // namespace engine::tween
