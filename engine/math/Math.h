#pragma once
// Maths for the engine and the game. GLM holds the data; this header gives the
// types their engine names and adds the helpers game code expects.
//
// Conventions
// - y up, z forward, x right, left-handed.
// - Angles in the API are degrees.
// - Euler(x, y, z) applies z first, then x, then y: q = Ry * Rx * Rz.
//   Positive pitch (about +x) looks down: Euler(30, 0, 0) * forward has y < 0.
//   Positive yaw (about +y) turns forward toward +x.
// - Quaternion * Vector3 is GLM's rotation. Its numbers are exactly those of the
//   statements above, so no conversion is needed anywhere except inside the
//   render backend.
// - EulerAngles reads back each angle in [0, 360). Pitch comes back in
//   [0, 90] or [270, 360). At the pitch poles (pitch within about 0.01
//   degrees of +-90, where the float data no longer tells roll from yaw) roll
//   is 0 and the whole remaining turn is put into yaw.
//
// Scalar helpers follow the usual game-engine meaning. Notes where a choice
// was made:
// - Lerp / LerpUnclamped return b exactly at t == 1.
// - InverseLerp is clamped to [0, 1] and returns 0 when a == b.
// - Repeat(t, length) is in [0, length) (0 when length <= 0); PingPong in
//   [0, length].
// - MoveTowards with a negative maxDelta moves away from the target.
// - Approximately: |a - b| < max(1e-6 * max(|a|, |b|), 8 * smallest subnormal),
//   i.e. a relative comparison.
// - Sign returns 1 for 0 (and for -0).
// - RoundToEven uses std::nearbyint, so halves go to even under the default
//   rounding mode and no floating-point exception is raised. RoundToInt,
//   FloorToInt and CeilToInt saturate to the int range, NaN gives 0.
// - SmoothDamp is the critically damped spring (exponential approximation);
//   deltaTime is always passed in. A deltaTime <= 0 leaves current and velocity
//   as they are. It never passes the target.
// - Normalized of a zero (or non-finite) vector is the zero vector.
// - MultiplyPoint does the perspective divide when w is neither 0 nor 1.
#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

inline constexpr float Deg2Rad = 0.017453292519943295f;  // pi / 180
inline constexpr float Rad2Deg = 57.29577951308232f;     // 180 / pi

// --- constants ---------------------------------------------------------------
constexpr Vector3 Vector3Zero() { return Vector3(0.0f, 0.0f, 0.0f); }
constexpr Vector3 Vector3One() { return Vector3(1.0f, 1.0f, 1.0f); }
constexpr Vector3 Vector3Up() { return Vector3(0.0f, 1.0f, 0.0f); }
constexpr Vector3 Vector3Down() { return Vector3(0.0f, -1.0f, 0.0f); }
constexpr Vector3 Vector3Forward() { return Vector3(0.0f, 0.0f, 1.0f); }
constexpr Vector3 Vector3Back() { return Vector3(0.0f, 0.0f, -1.0f); }
constexpr Vector3 Vector3Right() { return Vector3(1.0f, 0.0f, 0.0f); }
constexpr Vector3 Vector3Left() { return Vector3(-1.0f, 0.0f, 0.0f); }
// GLM's quaternion constructor takes w first.
constexpr Quaternion QuaternionIdentity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

// --- scalars -----------------------------------------------------------------
inline float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
inline int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline float LerpUnclamped(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
float InverseLerp(float a, float b, float value);

float MoveTowards(float current, float target, float maxDelta);
// Critically damped spring toward target; velocity is read and updated.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(), deltaTime);
}

float Repeat(float t, float length);
float PingPong(float t, float length);
// Shortest difference target - current, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp along the shortest way round; t clamped.
float LerpAngle(float a, float b, float t);
bool Approximately(float a, float b);
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

float RoundToEven(float f);
double RoundToEven(double d);
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

// --- vectors -----------------------------------------------------------------
inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline float Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Magnitude(const Vector3& v);
float Magnitude(const Vector2& v);
float Distance(const Vector3& a, const Vector3& b);
float Distance(const Vector2& a, const Vector2& b);
Vector3 Normalized(const Vector3& v);
Vector2 Normalized(const Vector2& v);

inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
inline Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                          float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(), deltaTime);
}

// Component of v along onNormal (zero when onNormal is zero).
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
// v shortened to at most maxLength (a negative maxLength counts as 0).
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

// Unsigned angle between two directions in degrees, [0, 180]; 0 if either is zero.
float Angle(const Vector3& from, const Vector3& to);
// Angle(from, to) with the sign of the turn about axis: positive when
// AngleAxis(+angle, axis) turns from toward to.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

// --- rotations -----------------------------------------------------------------
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
Vector3 EulerAngles(const Quaternion& q);
// Rotation of degrees about axis (identity when the axis is zero).
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (+z) is forward and whose up is as close to up as
// possible. Zero forward gives the identity; forward parallel to up (or a zero
// up) gives the shortest turn from +z onto forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3Up());
// Angle in degrees between two rotations, [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);
// Shortest-path spherical interpolation, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Turns from toward to by at most maxDegrees (negative moves away).
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Inverse(const Quaternion& q);
// Shortest rotation taking direction from onto direction to.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// --- matrices ------------------------------------------------------------------
// Translation * rotation * scale.
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point);
// Rotation and scale only (no translation).
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& vector);
Matrix4x4 Inverse(const Matrix4x4& m);

}  // namespace engine
