#pragma once
// Plain saved forms of a position and a rotation (world poses in the layout,
// customer, worker and counter records). Neither normalises nor validates its
// values.
#include "engine/math/Math.h"

struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializableVector3() = default;
    SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit SerializableVector3(const engine::Vector3& v) { SetFromVector(v); }

    engine::Vector3 Info() const { return engine::Vector3(x, y, z); }
    void SetFromVector(const engine::Vector3& v3) {
        x = v3.x;
        y = v3.y;
        z = v3.z;
    }

    bool operator==(const SerializableVector3&) const = default;
};

struct SerializableQuaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    SerializableQuaternion() = default;
    SerializableQuaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit SerializableQuaternion(const engine::Quaternion& q) { SetFromQuaternion(q); }

    engine::Quaternion Value() const { return engine::Quaternion(w, x, y, z); }  // GLM takes w first
    void SetFromQuaternion(const engine::Quaternion& q) {
        x = q.x;
        y = q.y;
        z = q.z;
        w = q.w;
    }

    bool operator==(const SerializableQuaternion&) const = default;
};
