/*
 * Scalar, vector, rotation and matrix helpers. Most vector and rotation functions widen their
 * float input to double, work there and narrow once at the end, so rounding does not pile up
 * between steps. Rotations share a few internal routines: normalising, axis-angle, slerp, angle
 * between, and shortest turn. Degenerate input, such as a zero vector or quaternion, generally
 * yields a zero vector or the identity instead of NaN. Euler and EulerAngles rely on the same axis
 * order and must be changed together.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <climits>

namespace engine {
namespace {

// Rotations are composed and taken apart in double and stored as float: the
// float result is then the correctly rounded value of the exact rotation.
using DVec3 = glm::dvec3;
using DQuat = glm::dquat;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
// Below this cos(pitch) the float data cannot tell roll from yaw any more
// (their noise grows as 1e-7 / cos(pitch)); folding roll into yaw there costs
// at most about 2 * cos(pitch) radians. 2e-4 keeps both near 0.02 degrees.
constexpr double kPoleCos = 2e-4;

DVec3 ToD(const Vector3& v) { return DVec3(v.x, v.y, v.z); }
// The glm constructor takes w first, here and in the conversion back.
DQuat ToD(const Quaternion& q) { return DQuat(q.w, q.x, q.y, q.z); }
Quaternion ToF(const DQuat& q) {
    return Quaternion(static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y),
                      static_cast<float>(q.z));
}
Vector3 ToF(const DVec3& v) {
    return Vector3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

// Squares of float components fit easily in a double, so a vector of length 1e30 does not overflow
// as it would in float.
double LengthD(const DVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Unit quaternion; a zero (or non-finite) one counts as the identity.
DQuat NormalizeD(const DQuat& q) {
    double len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // Written as a negation so that NaN, which fails every comparison, also ends in the identity.
    if (!(len > 0.0) || !std::isfinite(len)) return DQuat(1.0, 0.0, 0.0, 0.0);
    return DQuat(q.w / len, q.x / len, q.y / len, q.z / len);
}

// Rotation of radians about a unit axis.
DQuat AxisD(double radians, const DVec3& unitAxis) {
    double h = radians * 0.5;
    double s = std::sin(h);
    return DQuat(std::cos(h), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}

// Angle reduced to (-360, 360) before the trigonometry, so large inputs stay exact.
double ReduceDegrees(float degrees) { return std::fmod(static_cast<double>(degrees), 360.0); }

// Degrees folded into [0, 360) as a float (a value that rounds to 360 becomes 0, -0 becomes 0).
float FoldDegrees(double radians) {
    double d = std::fmod(radians * kRadToDeg, 360.0);
    if (d < 0.0) d += 360.0;
    // Narrowing can round up: -1e-9 degrees becomes 359.999999999, which as a float is 360 and
    // must fold to 0. Minus a quarter turn gives 270.
    float f = static_cast<float>(d);
    if (f >= 360.0f || f == 0.0f) f = 0.0f;
    return f;
}

DQuat SlerpUnclampedD(DQuat a, DQuat b, double t) {
    a = NormalizeD(a);
    b = NormalizeD(b);
    double d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    // q and -q are the same rotation. Flipping one when the dot product is negative makes the
    // blend take the shorter way round.
    if (d < 0.0) {
        b = DQuat(-b.w, -b.x, -b.y, -b.z);
        d = -d;
    }
    double wa, wb;
    // Also keeps sin(theta) away from zero in the division below. t is not clamped here, so values
    // outside 0 to 1 extrapolate.
    if (d > 0.99999) {
        // Nearly the same rotation: the chord is as good as the arc.
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(std::min(d, 1.0));
        double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return NormalizeD(DQuat(wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z));
}

// Angle in radians between two rotations.
double AngleD(const Quaternion& a, const Quaternion& b) {
    DQuat r = glm::conjugate(NormalizeD(ToD(a))) * NormalizeD(ToD(b));
    // The vector part has length sin(half angle) and |w| is its cosine. Taking |w| makes q and -q
    // agree, so the result lies in 0 to pi, and atan2 stays accurate for tiny angles where acos
    // does not.
    double v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0 * std::atan2(v, std::fabs(r.w));
}

DQuat FromToD(const DVec3& from, const DVec3& to) {
    double lf = LengthD(from), lt = LengthD(to);
    if (!(lf > 0.0) || !(lt > 0.0) || !std::isfinite(lf) || !std::isfinite(lt)) return DQuat(1.0, 0.0, 0.0, 0.0);
    DVec3 f = from / lf, t = to / lt;
    DVec3 c = glm::cross(f, t);
    // (1 + cos, cross) is the half-angle quaternion before scaling, so no trigonometry is needed.
    // For a right angle, w is 1 and the cross product has length 1, which normalises to 0.707
    // each: a turn of 90 degrees.
    double w = 1.0 + glm::dot(f, t);
    if (std::sqrt(w * w + glm::dot(c, c)) < 1e-10) {
        // Opposite directions: half a turn about an axis at right angles to
        // them, preferring up (a turn round) over right (a flip).
        DVec3 axis = DVec3(0, 1, 0) - f * f.y;
        // If f is vertical, nothing is left of up after removing its part along f, so right is
        // used.
        if (LengthD(axis) < 1e-6) axis = DVec3(1, 0, 0) - f * f.x;
        axis /= LengthD(axis);
        return DQuat(0.0, axis.x, axis.y, axis.z);
    }
    return NormalizeD(DQuat(w, c.x, c.y, c.z));
}

// Converting an out-of-range double to int is undefined, so the ends are clamped first: 3e9 gives
// INT_MAX, and NaN gives 0.
int SaturatingInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

// --- scalars -----------------------------------------------------------------

float InverseLerp(float a, float b, float value) {
    // Avoids 0 / 0. The ends may be in falling order: from 10 to 0, the value 2.5 gives -7.5 / -10
    // = 0.75.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself means repeated steps end exactly on it. A negative maxDelta
    // moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// One step of a critically damped spring. The caller keeps velocity between calls and passes it
// back unchanged; a step of zero or less leaves both position and velocity alone.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;

    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The spring then chases a nearer target, which is why
    // the real one is kept for the crossing test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;

    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never pass the target: once it would be crossed, stop on it.
    float before = originalTarget - current;
    float after = output - originalTarget;
    // Equal signs mean a crossing: from 0 towards 5 with an output of 5.1, before is 5 and after
    // is 0.1.
    if ((before > 0.0f && after > 0.0f) || (before < 0.0f && after < 0.0f)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = std::fmod(t, length);
    // fmod keeps the sign of t, so -30 with length 360 becomes 330. A tiny negative remainder can
    // round up to length itself, which the next line turns into 0; it also removes -0.
    if (r < 0.0f) r += length;
    if (r >= length || r == 0.0f) r = 0.0f;
    return r;
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // Folds into one rise and fall: with length 3, t = 4 stays 4 in [0, 6) and gives 3 - |4 - 3| =
    // 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // Gives the short way round, in (-180, 180]: from 350 to 10 is +20, from 10 to 350 is -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not folded: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

bool Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The tolerance is relative, about 0.001 at 1000. The denormal floor lets two zeros pass the
    // strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

// nearbyint follows the current rounding mode; under the default one ties go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
float RoundToEven(float f) { return std::nearbyint(f); }
double RoundToEven(double d) { return std::nearbyint(d); }
int RoundToInt(float f) { return SaturatingInt(RoundToEven(f)); }
int FloorToInt(float f) { return SaturatingInt(std::floor(f)); }
int CeilToInt(float f) { return SaturatingInt(std::ceil(f)); }

// --- vectors -----------------------------------------------------------------

float Magnitude(const Vector3& v) { return static_cast<float>(LengthD(ToD(v))); }
float Magnitude(const Vector2& v) {
    double x = v.x, y = v.y;
    return static_cast<float>(std::sqrt(x * x + y * y));
}
float Distance(const Vector3& a, const Vector3& b) { return static_cast<float>(LengthD(ToD(a) - ToD(b))); }
float Distance(const Vector2& a, const Vector2& b) {
    double x = static_cast<double>(a.x) - b.x, y = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(x * x + y * y));
}

Vector3 Normalized(const Vector3& v) {
    DVec3 d = ToD(v);
    double len = LengthD(d);
    if (!(len > 0.0) || !std::isfinite(len)) return Vector3Zero();
    return ToF(d / len);
}

Vector2 Normalized(const Vector2& v) {
    double x = v.x, y = v.y;
    double len = std::sqrt(x * x + y * y);
    if (!(len > 0.0) || !std::isfinite(len)) return Vector2(0.0f, 0.0f);
    return Vector2(static_cast<float>(x / len), static_cast<float>(y / len));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    DVec3 diff = ToD(target) - ToD(current);
    double dist = LengthD(diff);
    // The zero test matters for a negative delta, where the first test fails even at the target
    // and the division would be 0 / 0.
    if (dist <= maxDistanceDelta || dist == 0.0) return target;
    return ToF(ToD(current) + diff / dist * static_cast<double>(maxDistanceDelta));
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Clamps the length of the whole offset, not each axis, so the speed limit does not bend the
    // direction.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 clampedTarget = current - change;

    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;

    // Vector form of the crossing test: a positive dot product means the output lies beyond the
    // target along the direction of travel.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vector3Zero();
    }
    return output;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    DVec3 n = ToD(onNormal);
    double sqr = glm::dot(n, n);
    // Dividing by the squared length lets onNormal have any length. A zero normal gives zero, so
    // ProjectOnPlane then returns v unchanged.
    if (!(sqr > 0.0) || !std::isfinite(sqr)) return Vector3Zero();
    return ToF(n * (glm::dot(ToD(v), n) / sqr));
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    if (!(maxLength > 0.0f)) return Vector3Zero();
    DVec3 d = ToD(v);
    double len = LengthD(d);
    if (len <= maxLength) return v;
    if (!std::isfinite(len)) return Vector3Zero();
    return ToF(d * (static_cast<double>(maxLength) / len));
}

float Angle(const Vector3& from, const Vector3& to) {
    DVec3 a = ToD(from), b = ToD(to);
    if (!(LengthD(a) > 0.0) || !(LengthD(b) > 0.0)) return 0.0f;
    // atan2 of |a x b| and a . b stays accurate for tiny and near-180 angles.
    return static_cast<float>(std::atan2(LengthD(glm::cross(a, b)), glm::dot(a, b)) * kRadToDeg);
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    double s = glm::dot(glm::cross(ToD(from), ToD(to)), ToD(axis));
    // From +x to +y the cross product is +z, so the angle is 90 about +z and -90 about -z. When s
    // is zero the angle stays positive.
    return s < 0.0 ? -angle : angle;
}

// --- rotations -----------------------------------------------------------------

Quaternion Euler(float x, float y, float z) {
    DQuat qx = AxisD(ReduceDegrees(x) * kDegToRad, DVec3(1, 0, 0));
    DQuat qy = AxisD(ReduceDegrees(y) * kDegToRad, DVec3(0, 1, 0));
    DQuat qz = AxisD(ReduceDegrees(z) * kDegToRad, DVec3(0, 0, 1));
    // Applied right to left: z first, then x, then y.
    return ToF(qy * qx * qz);
}

Vector3 EulerAngles(const Quaternion& rotation) {
    DQuat q = NormalizeD(ToD(rotation));
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    // Entries of the rotation matrix R = Ry(yaw) * Rx(pitch) * Rz(roll), row-column.
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m01 = 2.0 * (x * y - w * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    // m12 = -sin(pitch), (m10, m11) = cos(pitch) * (sin(roll), cos(roll)).
    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    // cosPitch is never negative, so pitch stays within -90 to 90 before folding. Angles may
    // therefore come back in another form of the same rotation: (100, 0, 0) reads as (80, 180,
    // 180).
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw, roll;
    if (cosPitch > kPoleCos) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: only yaw -+ roll is defined. Put it all into yaw.
        roll = 0.0;
        // At pitch 90 the matrix holds yaw - roll, at -90 yaw + roll: (90, 30, 10) reads as about
        // (90, 20, 0), and (-90, 30, 10) as (270, 40, 0).
        yaw = -m12 > 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    return Vector3(FoldDegrees(pitch), FoldDegrees(yaw), FoldDegrees(roll));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    DVec3 a = ToD(axis);
    double len = LengthD(a);
    if (!(len > 0.0) || !std::isfinite(len)) return QuaternionIdentity();
    return ToF(AxisD(ReduceDegrees(degrees) * kDegToRad, a / len));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    DVec3 f = ToD(forward);
    double lf = LengthD(f);
    if (!(lf > 0.0) || !std::isfinite(lf)) return QuaternionIdentity();
    f /= lf;
    DVec3 u = ToD(up);
    double lu = LengthD(u);
    DVec3 r = glm::cross(u, f);
    double lr = LengthD(r);
    // lr / lu is the sine of the angle between up and forward, so this catches an up that is zero
    // or almost parallel to forward, whatever its length.
    if (!(lu > 0.0) || !(lr > 1e-6 * lu)) {
        // No usable up: take the shortest turn from +z onto forward.
        return ToF(FromToD(DVec3(0, 0, 1), f));
    }
    r /= lr;
    // Rebuilt from the other two axes, since the given up need not be at right angles to forward.
    DVec3 newUp = glm::cross(f, r);
    glm::dmat3 basis(r, newUp, f);  // columns: where x, y and z go
    return ToF(NormalizeD(glm::quat_cast(basis)));
}

float Angle(const Quaternion& a, const Quaternion& b) { return static_cast<float>(AngleD(a, b) * kRadToDeg); }

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    double tc = Clamp01(t);
    return ToF(SlerpUnclampedD(ToD(a), ToD(b), tc));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    double angle = AngleD(from, to) * kRadToDeg;
    if (angle == 0.0) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. Only the upper end is limited, so a
    // negative maxDegrees turns away from the goal.
    double t = std::min(1.0, static_cast<double>(maxDegrees) / angle);
    if (t == 1.0) return to;
    return ToF(SlerpUnclampedD(ToD(from), ToD(to), t));
}

Quaternion Inverse(const Quaternion& q) {
    // glm::inverse divides by the squared length, which must not be zero.
    if (!(glm::dot(q, q) > 0.0f)) return QuaternionIdentity();
    return glm::inverse(q);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) { return ToF(FromToD(ToD(from), ToD(to))); }

// --- matrices ------------------------------------------------------------------

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Normalised first, so a quaternion that is not unit length adds no scale of its own. Scaling
    // the columns afterwards applies scale before rotation, along the object's own axes.
    Matrix4x4 m = glm::mat4_cast(ToF(NormalizeD(ToD(rotation))));
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point) {
    Vector4 v = m * Vector4(point, 1.0f);
    // A projection matrix gives a w other than 1 and needs the divide; w = 0 has no finite point,
    // so xyz is returned undivided.
    if (v.w != 1.0f && v.w != 0.0f) return Vector3(v) / v.w;
    return Vector3(v);
}

// The 3x3 part drops the translation, so directions turn and scale but do not move.
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& vector) { return glm::mat3(m) * vector; }

Matrix4x4 Inverse(const Matrix4x4& m) { return glm::inverse(m); }

}  // namespace engine
