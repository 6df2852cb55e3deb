#pragma once
// Vector operations of the movement and camera code. A direction argument is
// used as it is when its squared length is exactly 1, divided by its length
// otherwise, and counts as the zero vector when its length is not above
// 0.00001 (the results are then 0 or the zero vector). Nothing allocates.
#include "engine/math/Math.h"

class MovementVectorMath {
public:
    // Angle from _vector1 to _vector2 in degrees, positive when the cross
    // product points along _planeNormal (or is at right angles to it); 0 when
    // either vector is (almost) zero.
    static float SignedAngle(const engine::Vector3& _vector1, const engine::Vector3& _vector2,
                             const engine::Vector3& _planeNormal);
    // Dot product of the vector with the normalised direction.
    static float DotAlong(const engine::Vector3& _vector, const engine::Vector3& _direction);
    // The vector minus its part along the normalised direction.
    static engine::Vector3 RemoveAlong(const engine::Vector3& _vector, const engine::Vector3& _direction);
    // The part of the vector along the normalised direction.
    static engine::Vector3 ProjectAlong(const engine::Vector3& _vector, const engine::Vector3& _direction);
    // Moves _currentVector toward _targetVector by _speed x _deltaTime, landing
    // exactly on the target when that reaches it; a negative step moves away.
    static engine::Vector3 StepTowards(const engine::Vector3& _currentVector, float _speed, float _deltaTime,
                                       const engine::Vector3& _targetVector);
    // The direction normalised as described above.
    static engine::Vector3 NormalizeDirection(const engine::Vector3& _direction);
};
