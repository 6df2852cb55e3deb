/*
 * Answers exact geometry queries on posed shapes (boxes, spheres, capsules and triangle meshes):
 * ray hits, swept-sphere hits and the signed separation of a pair. RayShape, SphereCastShape and
 * Separation switch on the shape kind and hand the work to the file-local helpers. Box tests run
 * in the box's own frame; round shapes are treated as a core segment plus a radius, so a sphere
 * and a capsule share code. For meshes Bullet only picks candidate triangles, which are then
 * tested here in world space. Mesh casts also read the cached world box, so SetPose and then
 * UpdateAabb must have run for the current pose and scale before a query.
 */
#include "engine/physics/internal/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_internal {
namespace {

// Stands for "nothing found yet" in the searches below, and is what Separation returns when it has
// no result for a pair.
constexpr float kInf = std::numeric_limits<float>::infinity();
// Cut-off for squared lengths, direction components and determinants alike. For a squared length
// it means about 1e-6 units.
constexpr float kTiny = 1e-12f;

// --- closest points ----------------------------------------------------------

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len2 = Dot(ab, ab);
    // A segment of almost no length counts as the point a; dividing by len2 would blow up.
    if (len2 < kTiny) return a;
    float t = Clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest points of segments p1q1 and p2q2; returns the squared distance.
float ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                            Vector3& c2) {
    // Minimises the distance between p1 + d1*s and p2 + d2*t with s and t both in [0, 1]. Either
    // segment may shrink to a point, which is how spheres pass through here, so those cases are
    // taken out before any division by a or e.
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        c1 = p1;
        c2 = p2;
        return Dot(c1 - c2, c1 - c2);
    }
    if (a <= kTiny) {
        t = Clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= kTiny) {
            s = Clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t is solved from
            // it. The limit scales with a * e, so the test does not depend on how long the
            // segments are.
            s = denom > 1e-7f * a * e ? Clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end of the second segment, the earlier s no longer fits. It
            // is solved again as the point of the first segment closest to that end, p2 for t = 0
            // or q2 for t = 1.
            if (t < 0) {
                t = 0;
                s = Clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = Clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return Dot(c1 - c2, c1 - c2);
}

// Closest point of triangle abc to p (Voronoi regions).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    // The corner and edge regions are tested before the interior. Each early return leaves fewer
    // regions for the next test, so the order matters.
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are the unscaled barycentric weights of c, b and a. A weight of zero or less
    // puts p on the outer side of the opposite edge; the two dot product checks beside it make
    // sure p projects between that edge's ends.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // All three weights are positive here, so p lies over the face. Dividing by their sum gives
    // the projection of p onto the triangle's plane.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

Vector3 ClampToBox(const Vector3& p, const Vector3& h) {
    return Vector3(Clamp(p.x, -h.x, h.x), Clamp(p.y, -h.y, h.y), Clamp(p.z, -h.z, h.z));
}

bool InsideBoxStrict(const Vector3& p, const Vector3& h) {
    return std::fabs(p.x) < h.x && std::fabs(p.y) < h.y && std::fabs(p.z) < h.z;
}

// Segment (local coordinates) against the box [-h, h]: does it touch it?
bool SegmentTouchesBox(const Vector3& a, const Vector3& b, const Vector3& h) {
    // Narrows the parameter range [t0, t1] slab by slab; the segment misses as soon as the range
    // is empty. Touching a face counts as contact, because the comparisons are strict.
    float t0 = 0, t1 = 1;
    Vector3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kTiny) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float ta = (-h[i] - a[i]) * inv, tb = (h[i] - a[i]) * inv;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

float PointBoxDistance2(const Vector3& p, const Vector3& h) {
    Vector3 d = p - ClampToBox(p, h);
    return Dot(d, d);
}

// Closest points of a segment (local coordinates) and the box [-h, h] when the
// segment does not touch the box. The squared distance along the segment is
// convex, so a golden-section search finds its minimum.
float SegmentBoxDistance2(const Vector3& a, const Vector3& b, const Vector3& h, Vector3& onSeg, Vector3& onBox) {
    auto f = [&](float t) { return PointBoxDistance2(a + (b - a) * t, h); };
    const float g = 0.6180339887f;
    float lo = 0, hi = 1;
    // Two inner points split the range by the golden ratio, so after each cut one of them can be
    // reused and only one new distance is needed. 48 cuts shrink the range by 0.618^48, to about
    // 1e-10.
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 48; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    float best = 0.5f * (lo + hi);
    float fb = f(best);
    // The search only closes in on an end of the segment and never samples it. With h = (1, 1, 1)
    // and a segment from (2, 0, 0) to (5, 0, 0) the minimum is at t = 0 exactly, and this check
    // returns it.
    for (float t : {0.0f, 1.0f}) {
        float ft = f(t);
        if (ft < fb) {
            fb = ft;
            best = t;
        }
    }
    onSeg = a + (b - a) * best;
    onBox = ClampToBox(onSeg, h);
    return fb;
}

// Does segment pq cross triangle abc? Gives the crossing point.
bool SegmentCrossesTriangle(const Vector3& p, const Vector3& q, const Vector3& a, const Vector3& b, const Vector3& c,
                            Vector3& point) {
    // Solves for the barycentric u and v and the segment parameter t at once. Both sides of the
    // triangle count, unlike in RayTriangleFront. d is not normalised, so t in [0, 1] means
    // between p and q.
    Vector3 d = q - p;
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 pv = Cross(d, e2);
    float det = Dot(e1, pv);
    // A segment parallel to the plane reports no crossing even when it lies in the triangle;
    // SegmentTriangleDistance2 then finds the contact through its end point and edge tests.
    if (std::fabs(det) < kTiny) return false;
    float inv = 1.0f / det;
    Vector3 tv = p - a;
    float u = Dot(tv, pv) * inv;
    if (u < 0 || u > 1) return false;
    Vector3 qv = Cross(tv, e1);
    float v = Dot(d, qv) * inv;
    if (v < 0 || u + v > 1) return false;
    float t = Dot(e2, qv) * inv;
    if (t < 0 || t > 1) return false;
    point = p + d * t;
    return true;
}

// Squared distance between segment pq and triangle abc, with closest points.
float SegmentTriangleDistance2(const Vector3& p, const Vector3& q, const Vector3& a, const Vector3& b, const Vector3& c,
                               Vector3& onSeg, Vector3& onTri) {
    Vector3 x;
    if (SegmentCrossesTriangle(p, q, a, b, c, x)) {
        onSeg = onTri = x;
        return 0;
    }
    float best = kInf;
    auto consider = [&](const Vector3& s, const Vector3& t) {
        float d2 = Dot(s - t, s - t);
        if (d2 < best) {
            best = d2;
            onSeg = s;
            onTri = t;
        }
    };
    // Without a crossing, the closest pair includes either an end of the segment or a point on a
    // triangle edge. Two end tests and three edge tests therefore cover every case.
    consider(p, ClosestOnTriangle(p, a, b, c));
    consider(q, ClosestOnTriangle(q, a, b, c));
    const Vector3* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        Vector3 c1, c2;
        ClosestSegmentSegment(p, q, *v[i], *v[(i + 1) % 3], c1, c2);
        consider(c1, c2);
    }
    return best;
}

// --- rays ----------------------------------------------------------------------

bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    // Solves t*t + 2*b*t + cc = 0, which holds only for a unit d. For o = (-5, 0, 0), d = +X and a
    // unit sphere at the origin, b = -5 and cc = 24, so disc = 1 and t = 5 - 1 = 4.
    Vector3 m = o - c;
    float b = Dot(m, d);
    float cc = Dot(m, m) - r * r;
    if (cc >= 0 && b > 0) return false;
    if (cc < 0) return false;  // starts inside
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    // Rounding can push t slightly below zero when the start is on the surface.
    if (t < 0) t = 0;
    return true;
}

// Ray against the capsule (segment ab, radius r); false when starting inside.
bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float& t) {
    Vector3 ab = b - a;
    float len2 = Dot(ab, ab);
    if (len2 < kTiny) return RaySphere(o, d, a, r, t);
    Vector3 onSeg = ClosestOnSegment(o, a, b);
    // This test covers the whole capsule. The RaySphere calls below see only the end caps and
    // would not notice a start inside the middle part.
    if (Dot(o - onSeg, o - onSeg) < r * r) return false;
    float best = kInf;
    float len = std::sqrt(len2);
    Vector3 u = ab / len;
    Vector3 m = o - a;
    // Taking out the parts along the axis leaves a circle problem in the plane across it. qa is
    // near zero when the ray runs along the axis; then only the end caps can be hit.
    Vector3 mp = m - u * Dot(m, u);
    Vector3 dp = d - u * Dot(d, u);
    float qa = Dot(dp, dp), qb = Dot(mp, dp), qc = Dot(mp, mp) - r * r;
    if (qa > kTiny) {
        float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            float t0 = (-qb - std::sqrt(disc)) / qa;
            if (t0 >= 0) {
                // The quadratic is for an endless cylinder, so a hit counts only between a and b.
                // Past the ends the two spheres decide. Their inner halves do no harm, since the
                // side is always reached first and the smallest t wins.
                float s = Dot(m + d * t0, u);
                if (s >= 0 && s <= len) best = t0;
            }
        }
    }
    float ts;
    if (RaySphere(o, d, a, r, ts)) best = std::min(best, ts);
    if (RaySphere(o, d, b, r, ts)) best = std::min(best, ts);
    if (best == kInf) return false;
    t = best;
    return true;
}

// Ray (local coordinates) against the box [-h, h] up to maxT; the start may
// be inside (t = 0). axis is the slab entered last (-1 when starting inside).
bool RayAabb(const Vector3& o, const Vector3& d, const Vector3& h, float maxT, float& t, int& axis) {
    // With o = (-3, 0.5, 0), d = +X and h = (1, 1, 1), the x slab gives t1 = 2 and t2 = 4; y and z
    // are parallel and within range, so t = 2 and axis = 0. Only an entry strictly after the start
    // sets axis, so a start on a face also leaves it at -1.
    float tmin = 0, tmax = maxT;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A parallel ray can never enter or leave this slab, so it only has to start within it.
        // Skipping it also keeps 1 / d[i] finite.
        if (std::fabs(d[i]) < kTiny) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    t = tmin;
    return true;
}

// Bits 1, 2 and 4 choose the positive side on x, y and z, so bits = 5 gives (h.x, -h.y, h.z).
Vector3 Corner(const Vector3& h, int bits) {
    return Vector3(bits & 1 ? h.x : -h.x, bits & 2 ? h.y : -h.y, bits & 4 ? h.z : -h.z);
}

// Ray against a triangle's front side (n = Cross(b - a, c - a)).
bool RayTriangleFront(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, const Vector3& c,
                      float maxT, float& t) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 pv = Cross(d, e2);
    // det equals -Dot(d, n), so it is positive only when the ray runs against the normal. For a =
    // (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0), o = (0.2, 0.2, 5) and d = (0, 0, -1): det = 1, u =
    // v = 0.2 and tt = 5.
    float det = Dot(e1, pv);
    if (det <= kTiny) return false;  // back side or parallel
    float inv = 1.0f / det;
    Vector3 tv = o - a;
    float u = Dot(tv, pv) * inv;
    if (u < 0 || u > 1) return false;
    Vector3 qv = Cross(tv, e1);
    float v = Dot(d, qv) * inv;
    if (v < 0 || u + v > 1) return false;
    float tt = Dot(e2, qv) * inv;
    if (tt < 0 || tt > maxT) return false;
    t = tt;
    return true;
}

// --- meshes --------------------------------------------------------------------

Vector3 MeshToWorld(const ShapeGeom& s, const btVector3& v) { return s.ToWorld(FromBt(v) * s.scale); }

// Local (unscaled mesh space) box around a world box.
void WorldBoxToMeshLocal(const ShapeGeom& s, const Vector3& wmin, const Vector3& wmax, btVector3& lmin,
                         btVector3& lmax) {
    // Reverses MeshToWorld: first the pose, then the scale. All eight corners are needed because a
    // rotation or a negative scale changes which corner is the smallest. The result encloses the
    // world box, so it may pick extra triangles.
    Vector3 mn(kInf), mx(-kInf);
    for (int i = 0; i < 8; ++i) {
        Vector3 w(i & 1 ? wmax.x : wmin.x, i & 2 ? wmax.y : wmin.y, i & 4 ? wmax.z : wmin.z);
        Vector3 l = s.ToLocal(w);
        for (int k = 0; k < 3; ++k) {
            float sc = std::fabs(s.scale[k]) > kTiny ? s.scale[k] : kTiny;
            l[k] /= sc;
        }
        mn = glm::min(mn, l);
        mx = glm::max(mx, l);
    }
    lmin = ToBt(mn);
    lmax = ToBt(mx);
}

template <class F>
class TriangleVisitor : public btTriangleCallback {
public:
    // Holds references only, so the shape and the functor must outlive the Bullet call that uses
    // the visitor.
    TriangleVisitor(const ShapeGeom& s, F& f) : s_(s), f_(f) {}
    void processTriangle(btVector3* tri, int, int) override {
        Vector3 a = MeshToWorld(s_, tri[0]), b = MeshToWorld(s_, tri[1]), c = MeshToWorld(s_, tri[2]);
        // A mirroring scale turns the winding over; keep fronts where they were.
        if (s_.scale.x * s_.scale.y * s_.scale.z < 0) std::swap(b, c);
        f_(a, b, c);
    }

private:
    const ShapeGeom& s_;
    F& f_;
};

// Calls f(a, b, c) with the world corners of every triangle whose box may meet
// the world box.
template <class F>
void ForTrianglesInBox(const ShapeGeom& s, const Vector3& wmin, const Vector3& wmax, F f) {
    // An empty mesh has no Bullet shape to walk, so this check must come before shape is used.
    if (!s.mesh || s.mesh->empty()) return;
    btVector3 lmin, lmax;
    WorldBoxToMeshLocal(s, wmin, wmax, lmin, lmax);
    TriangleVisitor<F> visitor(s, f);
    s.mesh->shape->processAllTriangles(&visitor, lmin, lmax);
}

// Part [t0, t1] of a ray (unit d) inside a world box grown by pad.
bool ClipRayToBox(const Vector3& o, const Vector3& d, const Vector3& mn, const Vector3& mx, float pad, float maxT,
                  float& t0, float& t1) {
    // Changes the min/max box into a centre and half extents and moves the ray start to match,
    // because RayAabb expects a box around the origin.
    Vector3 c = (mn + mx) * 0.5f, h = (mx - mn) * 0.5f + Vector3(pad);
    Vector3 lo = o - c;
    int axis;
    float enter;
    if (!RayAabb(lo, d, h, maxT, enter, axis)) return false;
    // RayAabb reports only the entry. The exit is the nearest of the far slab planes, and it is
    // finite even for an infinite maxT because a unit d has at least one usable component.
    float exit = maxT;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kTiny) continue;
        float inv = 1.0f / d[i];
        float ta = (-h[i] - lo[i]) * inv, tb = (h[i] - lo[i]) * inv;
        exit = std::min(exit, std::max(ta, tb));
    }
    t0 = enter;
    t1 = exit;
    return t1 >= t0;
}

// --- separation per pair ---------------------------------------------------------

// Round shape a (sphere or capsule) against round shape b.
float SepRoundRound(const ShapeGeom& a, const ShapeGeom& b, Vector3* dir) {
    Vector3 ca, cb;
    float d2 = ClosestSegmentSegment(a.SegA(), a.SegB(), b.SegA(), b.SegB(), ca, cb);
    float d = std::sqrt(d2);
    if (dir) {
        if (d > 1e-6f) {
            *dir = (ca - cb) / d;
        } else {
            // Cores cross: any direction at right angles to a's core will do.
            Vector3 axisA = a.kind == ShapeGeom::Capsule ? a.axis[a.capsuleAxis] : Vector3(1, 0, 0);
            // The cross product vanishes when the core runs along Y; X is then used as the second
            // vector, so the direction is never built from a zero vector.
            Vector3 side = Cross(axisA, Vector3(0, 1, 0));
            if (Dot(side, side) < 1e-6f) side = Cross(axisA, Vector3(1, 0, 0));
            *dir = Normalized(side);
        }
    }
    return d - a.radius - b.radius;
}

// Round shape a against box b.
float SepRoundBox(const ShapeGeom& a, const ShapeGeom& box, Vector3* dir) {
    // Works in the box's frame and turns the direction back to world at the end. dir is the way to
    // move a out of the box.
    const Vector3& h = box.halfExtents;
    Vector3 la = box.ToLocal(a.SegA()), lb = box.ToLocal(a.SegB());
    if (!SegmentTouchesBox(la, lb, h)) {
        Vector3 onSeg, onBox;
        float d = std::sqrt(SegmentBoxDistance2(la, lb, h, onSeg, onBox));
        if (dir) *dir = d > 0 ? box.ToWorldDir((onSeg - onBox) / d) : box.axis[1];
        return d - a.radius;
    }
    // The core meets the box: the shortest way out is along a box axis or at
    // right angles to the core and a box edge.
    Vector3 u = lb - la;
    Vector3 axes[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, Cross(u, {1, 0, 0}), Cross(u, {0, 1, 0}), Cross(u, {0, 0, 1})};
    float best = kInf;
    Vector3 bestDir(0, 1, 0);
    for (Vector3 L : axes) {
        float len2 = Dot(L, L);
        if (len2 < 1e-10f) continue;
        L /= std::sqrt(len2);
        float rb = h.x * std::fabs(L.x) + h.y * std::fabs(L.y) + h.z * std::fabs(L.z);
        float pa = Dot(la, L), pb = Dot(lb, L);
        float smin = std::min(pa, pb), smax = std::max(pa, pb);
        // pos and neg are how far the core must move along +L or -L to clear the box. With a
        // sphere centre at (0.5, 0, 0), radius 0.25 and half extents of 1, the best is pos = 1 -
        // 0.5 = 0.5 along +X, so the result is -0.75. A sphere's u is zero, so its three cross
        // axes are skipped.
        float pos = rb - smin, neg = smax + rb;
        if (pos < best) {
            best = pos;
            bestDir = L;
        }
        if (neg < best) {
            best = neg;
            bestDir = -L;
        }
    }
    if (dir) *dir = box.ToWorldDir(bestDir);
    return -(best + a.radius);
}

// Separating axis test over the three face axes of each box and the nine edge cross products. With
// a gap it returns the widest one found on an axis, which can be less than the true distance. On
// overlap or touch it returns minus the smallest overlap. dir is written only in that second case,
// so read it only when the result is not positive.
float SepBoxBox(const ShapeGeom& a, const ShapeGeom& b, Vector3* dir) {
    Vector3 T = b.center - a.center;
    float minOverlap = kInf, maxGap = -kInf;
    Vector3 bestAxis(0, 1, 0);
    auto test = [&](Vector3 L) {
        float len2 = Dot(L, L);
        // Parallel edges give a cross product near zero. It is no usable axis, and the face axes
        // already cover that case.
        if (len2 < 1e-10f) return;
        L /= std::sqrt(len2);
        float ra = a.halfExtents.x * std::fabs(Dot(a.axis[0], L)) + a.halfExtents.y * std::fabs(Dot(a.axis[1], L)) +
                   a.halfExtents.z * std::fabs(Dot(a.axis[2], L));
        float rb = b.halfExtents.x * std::fabs(Dot(b.axis[0], L)) + b.halfExtents.y * std::fabs(Dot(b.axis[1], L)) +
                   b.halfExtents.z * std::fabs(Dot(b.axis[2], L));
        float proj = Dot(T, L);
        float overlap = ra + rb - std::fabs(proj);
        if (overlap < minOverlap) {
            minOverlap = overlap;
            bestAxis = proj > 0 ? -L : L;  // moves a away from b
        }
        maxGap = std::max(maxGap, -overlap);
    };
    for (int i = 0; i < 3; ++i) test(a.axis[i]);
    for (int i = 0; i < 3; ++i) test(b.axis[i]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) test(Cross(a.axis[i], b.axis[j]));
    if (minOverlap < 0) return maxGap;
    if (dir) *dir = bestAxis;
    return -minOverlap;
}

// Box (local frame of box) against the triangle with local corners v.
float SepBoxTriangle(const ShapeGeom& box, const Vector3 tri[3], Vector3* dir) {
    const Vector3& h = box.halfExtents;
    // In the box's frame its projection on any axis is simply [-r, r], so only the triangle's
    // range has to be computed.
    Vector3 v[3] = {box.ToLocal(tri[0]), box.ToLocal(tri[1]), box.ToLocal(tri[2])};
    Vector3 e[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    float minOverlap = kInf, maxGap = -kInf;
    Vector3 bestDir(0, 1, 0);
    auto test = [&](Vector3 L) {
        float len2 = Dot(L, L);
        if (len2 < 1e-10f) return;
        L /= std::sqrt(len2);
        float r = h.x * std::fabs(L.x) + h.y * std::fabs(L.y) + h.z * std::fabs(L.z);
        float p0 = Dot(v[0], L), p1 = Dot(v[1], L), p2 = Dot(v[2], L);
        float pmin = std::min({p0, p1, p2}), pmax = std::max({p0, p1, p2});
        // For half extents of 1 and a flat triangle at y = 0.9, the Y axis gives down = 1 - 0.9 =
        // 0.1 and up = 1.9, so the box leaves along -Y by 0.1. Unlike a centre distance, this
        // works for a triangle that lies to one side of the axis.
        float down = r - pmin;  // move the box along -L
        float up = pmax + r;    // move the box along +L
        float overlap = std::min(down, up);
        if (overlap < minOverlap) {
            minOverlap = overlap;
            bestDir = down < up ? -L : L;
        }
        maxGap = std::max(maxGap, -overlap);
    };
    test({1, 0, 0});
    test({0, 1, 0});
    test({0, 0, 1});
    test(Cross(e[0], e[1]));
    for (int i = 0; i < 3; ++i) {
        test(Cross(Vector3(1, 0, 0), e[i]));
        test(Cross(Vector3(0, 1, 0), e[i]));
        test(Cross(Vector3(0, 0, 1), e[i]));
    }
    // As in SepBoxBox, a separated pair returns its widest axis gap and leaves dir unwritten.
    if (minOverlap < 0) return maxGap;
    if (dir) *dir = box.ToWorldDir(bestDir);
    return -minOverlap;
}

// Distance from the core to the triangle less the radius. A core that crosses the triangle has
// distance 0, so the result never goes below -radius. There is then no offset to take a direction
// from, and the face normal on the side of a's centre is used.
float SepRoundTriangle(const ShapeGeom& a, const Vector3 tri[3], Vector3* dir) {
    Vector3 onSeg(0), onTri(0);
    float d = std::sqrt(SegmentTriangleDistance2(a.SegA(), a.SegB(), tri[0], tri[1], tri[2], onSeg, onTri));
    if (dir) {
        if (d > 1e-6f) {
            *dir = (onSeg - onTri) / d;
        } else {
            Vector3 n = Normalized(Cross(tri[1] - tri[0], tri[2] - tri[0]));
            *dir = Dot(a.center - tri[0], n) >= 0 ? n : -n;
        }
    }
    return d - a.radius;
}

// Keeps the smallest separation over the nearby triangles, so the deepest contact decides both
// value and direction. a must not be a mesh. Only triangles near a's world box are looked at; with
// none in reach the result is kInf, which means "not close", not a measured distance.
float SepConvexMesh(const ShapeGeom& a, const ShapeGeom& mesh, Vector3* dir) {
    float best = kInf;
    Vector3 pad(1e-3f);
    ForTrianglesInBox(
        mesh, a.aabbMin - pad, a.aabbMax + pad, [&](const Vector3& p, const Vector3& q, const Vector3& r) {
            Vector3 n = Cross(q - p, r - p);
            // A triangle without area has no normal, which the tests below rely on.
            if (Dot(n, n) < kTiny) return;  // degenerate
            Vector3 tri[3] = {p, q, r};
            Vector3 d;
            float s = a.kind == ShapeGeom::Box ? SepBoxTriangle(a, tri, &d) : SepRoundTriangle(a, tri, &d);
            if (s < best) {
                best = s;
                if (dir) *dir = d;
            }
        });
    return best;
}

// --- sphere casts per shape ----------------------------------------------------

// Sphere swept against a box; o and d in the box's local frame.
bool SphereCastBoxLocal(const Vector3& h, const Vector3& o, float R, const Vector3& d, float maxT, float& t,
                        Vector3& point, Vector3& normal) {
    // First hits the ray of the sphere's centre against the box grown by R. That box has square
    // edges where the true swept shape is rounded, so a hit outside a face region is tested again
    // against capsules of radius R along the box edges.
    if (PointBoxDistance2(o, h) < R * R) return false;  // overlapping at the start
    Vector3 e = h + Vector3(R);
    int axis;
    float te;
    if (!RayAabb(o, d, e, maxT, te, axis)) return false;
    Vector3 p = o + d * te;
    int u = 0, v = 0;
    for (int i = 0; i < 3; ++i) {
        if (p[i] < -h[i]) u |= 1 << i;
        if (p[i] > h[i]) v |= 1 << i;
    }
    // Each set bit is an axis on which p lies beyond the original box: one bit is a face region,
    // two an edge, three a corner. A face hit keeps te as it is.
    int m = u | v;
    float hitT = te;
    if (m == 7) {
        float best = kInf, tc;
        Vector3 corner = Corner(h, v);
        // At a corner the sphere may touch any of the three edges that meet there. Flipping one
        // bit of v gives the other end of each.
        for (int bit : {1, 2, 4})
            if (RayCapsule(o, d, corner, Corner(h, v ^ bit), R, tc)) best = std::min(best, tc);
        if (best == kInf) return false;
        hitT = best;
    } else if (m & (m - 1)) {
        float tc;
        // The two corners differ only on the axis without a set bit, so they span the edge. With p
        // beyond +x and -y, u = 2 and v = 1: the corners are 5 (+x, -y, +z) and 1 (+x, -y, -z).
        if (!RayCapsule(o, d, Corner(h, u ^ 7), Corner(h, v), R, tc)) return false;
        hitT = tc;
    }
    // RayCapsule knows no length limit, and its hit can lie later than te.
    if (hitT > maxT) return false;
    t = hitT;
    Vector3 c = o + d * t;
    point = ClampToBox(c, h);
    Vector3 n = c - point;
    float len = std::sqrt(Dot(n, n));
    if (len > 1e-6f) {
        normal = n / len;
    } else {
        normal = Vector3(0);
        // The centre is on the box itself, as with R = 0, so no offset gives a normal. The face
        // entered last is used, facing against the motion, or +Y if there was no entry.
        normal[axis >= 0 ? axis : 1] = axis >= 0 && d[axis] > 0 ? -1.0f : 1.0f;
    }
    return true;
}

// Sphere swept against a triangle's front side (rounded by R).
bool SphereCastTriangle(const Vector3& o, float R, const Vector3& d, const Vector3& a, const Vector3& b,
                        const Vector3& c, float maxT, float& t) {
    Vector3 n = Cross(b - a, c - a);
    float n2 = Dot(n, n);
    if (n2 < kTiny) return false;
    n /= std::sqrt(n2);
    if (Dot(n, d) >= 0) return false;  // back side
    Vector3 q = ClosestOnTriangle(o, a, b, c);
    if (Dot(o - q, o - q) < R * R) return false;  // overlapping at the start
    float best = kInf, tt;
    // The rounded triangle is its face moved out by R plus a capsule along each edge. The earliest
    // hit among the four is the contact.
    Vector3 off = n * R;
    if (RayTriangleFront(o, d, a + off, b + off, c + off, maxT, tt)) best = tt;
    const Vector3* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i)
        if (RayCapsule(o, d, *v[i], *v[(i + 1) % 3], R, tt)) best = std::min(best, tt);
    if (best > maxT) return false;
    t = best;
    return true;
}

}  // namespace

// --- mesh data ---------------------------------------------------------------------

MeshData::MeshData(std::vector<Vector3> v, std::vector<int> i) : vertices(std::move(v)), indices(std::move(i)) {
    // The parameters have been moved from, so the body reads the members. Empty input leaves array
    // and shape unset, which is why mesh users check empty() first.
    if (indices.empty() || vertices.empty()) return;
    localMin = localMax = vertices[0];
    for (const Vector3& p : vertices) {
        localMin = glm::min(localMin, p);
        localMax = glm::max(localMax, p);
    }
    // Bullet keeps these pointers instead of copying the data. vertices and indices must not be
    // resized or freed while array and shape are in use, and array must outlive shape.
    btIndexedMesh part;
    // Integer division: one or two left-over indices at the end are ignored.
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    array = std::make_unique<btTriangleIndexVertexArray>();
    array->addIndexedMesh(part, PHY_INTEGER);
    shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
    shape->setMargin(0);
}

// --- shapes ----------------------------------------------------------------------------

void ShapeGeom::SetPose(const Vector3& c, const Quaternion& q) {
    // Caches the rotated unit axes for the box and capsule tests; they have unit length only if q
    // does. The world box is not touched here, so UpdateAabb has to follow.
    center = c;
    rotation = q;
    axis[0] = q * Vector3(1, 0, 0);
    axis[1] = q * Vector3(0, 1, 0);
    axis[2] = q * Vector3(0, 0, 1);
}

void ShapeGeom::UpdateAabb() {
    switch (kind) {
        case Box: {
            // Each world extent adds up what the three box axes reach in that direction. Half
            // extents of 1 turned 45 degrees about Z give e.x = 0.707 + 0.707 = 1.414.
            Vector3 e(0);
            for (int j = 0; j < 3; ++j)
                e[j] = halfExtents.x * std::fabs(axis[0][j]) + halfExtents.y * std::fabs(axis[1][j]) +
                       halfExtents.z * std::fabs(axis[2][j]);
            aabbMin = center - e;
            aabbMax = center + e;
            break;
        }
        case Sphere:
        case Capsule: {
            Vector3 a = SegA(), b = SegB();
            aabbMin = glm::min(a, b) - Vector3(radius);
            aabbMax = glm::max(a, b) + Vector3(radius);
            break;
        }
        case Mesh: {
            if (!mesh || mesh->empty()) {
                aabbMin = aabbMax = center;
                break;
            }
            Vector3 mn(kInf), mx(-kInf);
            for (int i = 0; i < 8; ++i) {
                // Scales and poses the corners of the local box rather than every vertex. The
                // world box always holds the mesh but can be larger than needed when rotated.
                Vector3 l(i & 1 ? mesh->localMax.x : mesh->localMin.x, i & 2 ? mesh->localMax.y : mesh->localMin.y,
                          i & 4 ? mesh->localMax.z : mesh->localMin.z);
                Vector3 w = ToWorld(l * scale);
                mn = glm::min(mn, w);
                mx = glm::max(mx, w);
            }
            aabbMin = mn;
            aabbMax = mx;
            break;
        }
    }
}

// --- rays --------------------------------------------------------------------------------

bool RayShape(const ShapeGeom& s, const Vector3& origin, const Vector3& dir, float maxDistance, CastHit& hit) {
    switch (s.kind) {
        case ShapeGeom::Box: {
            Vector3 o = s.ToLocal(origin), d = s.ToLocalDir(dir);
            if (InsideBoxStrict(o, s.halfExtents)) return false;
            float t;
            int axis;
            if (!RayAabb(o, d, s.halfExtents, maxDistance, t, axis)) return false;
            if (axis < 0) {  // starting on the surface
                // RayAabb names no axis for a start on the surface, so the face is the one whose
                // coordinate is nearest its half extent. For o = (1, 0.2, 0) and half extents of 1
                // that is x. The lower limit avoids dividing by a zero extent.
                Vector3 r = o / glm::max(s.halfExtents, Vector3(kTiny));
                axis = std::fabs(r.x) >= std::fabs(r.y) && std::fabs(r.x) >= std::fabs(r.z) ? 0
                       : std::fabs(r.y) >= std::fabs(r.z)                                   ? 1
                                                                                            : 2;
            }
            hit.distance = t;
            hit.point = origin + dir * t;
            hit.normal = s.axis[axis] * (d[axis] > 0 ? -1.0f : 1.0f);
            return true;
        }
        case ShapeGeom::Sphere:
        case ShapeGeom::Capsule: {
            float t;
            if (!RayCapsule(origin, dir, s.SegA(), s.SegB(), s.radius, t) || t > maxDistance) return false;
            hit.distance = t;
            hit.point = origin + dir * t;
            hit.normal = Normalized(hit.point - ClosestOnSegment(hit.point, s.SegA(), s.SegB()));
            return true;
        }
        case ShapeGeom::Mesh: {
            if (!s.mesh || s.mesh->empty()) return false;
            float t0, t1;
            // Cuts the ray down to the part near the mesh, which gives Bullet finite end points
            // even for an infinite maxDistance. It relies on an up-to-date world box.
            if (!ClipRayToBox(origin, dir, s.aabbMin, s.aabbMax, 1e-3f, maxDistance, t0, t1)) return false;
            float best = kInf;
            Vector3 bestN(0);
            Vector3 from = origin + dir * t0, to = origin + dir * t1;
            auto visit = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
                float t;
                // The test uses the full ray, not the clipped part, so t is the distance from
                // origin and needs no correction. Passing the best so far as the limit rejects
                // farther triangles early.
                if (RayTriangleFront(origin, dir, a, b, c, std::min(best, maxDistance), t) && t < best) {
                    best = t;
                    bestN = Normalized(Cross(b - a, c - a));
                }
            };
            TriangleVisitor<decltype(visit)> visitor(s, visit);
            btVector3 lfrom, lto;
            {
                // Bullet walks the mesh in its unscaled local space. These points only choose
                // candidates, so the stretched ray does not affect the reported distance.
                Vector3 lf = s.ToLocal(from), lt = s.ToLocal(to);
                for (int k = 0; k < 3; ++k) {
                    float sc = std::fabs(s.scale[k]) > kTiny ? s.scale[k] : kTiny;
                    lf[k] /= sc;
                    lt[k] /= sc;
                }
                lfrom = ToBt(lf);
                lto = ToBt(lt);
            }
            s.mesh->shape->performRaycast(&visitor, lfrom, lto);
            if (best == kInf) return false;
            hit.distance = best;
            hit.point = origin + dir * best;
            hit.normal = bestN;
            return true;
        }
    }
    return false;
}

bool SphereCastShape(const ShapeGeom& s, const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                     CastHit& hit) {
    switch (s.kind) {
        case ShapeGeom::Box: {
            float t;
            Vector3 p, n;
            if (!SphereCastBoxLocal(s.halfExtents, s.ToLocal(origin), radius, s.ToLocalDir(dir), maxDistance, t, p, n))
                return false;
            hit.distance = t;
            hit.point = s.ToWorld(p);
            hit.normal = s.ToWorldDir(n);
            return true;
        }
        case ShapeGeom::Sphere:
        case ShapeGeom::Capsule: {
            float t;
            // Sweeping a sphere against a round shape equals a ray against that shape with the
            // radii added. For a unit sphere at the origin, radius 0.5, origin (-5, 0, 0) and dir
            // +X: t = 3.5, the centre stops at (-1.5, 0, 0) and the contact is (-1, 0, 0).
            if (!RayCapsule(origin, dir, s.SegA(), s.SegB(), s.radius + radius, t) || t > maxDistance) return false;
            Vector3 c = origin + dir * t;
            Vector3 n = Normalized(c - ClosestOnSegment(c, s.SegA(), s.SegB()));
            hit.distance = t;
            hit.normal = n;
            hit.point = c - n * radius;
            return true;
        }
        case ShapeGeom::Mesh: {
            if (!s.mesh || s.mesh->empty()) return false;
            float t0, t1;
            // The pad includes the radius, since the sphere can touch the mesh while its centre is
            // still outside the world box.
            if (!ClipRayToBox(origin, dir, s.aabbMin, s.aabbMax, radius + 1e-3f, maxDistance, t0, t1)) return false;
            Vector3 a = origin + dir * t0, b = origin + dir * t1;
            Vector3 mn = glm::min(a, b) - Vector3(radius), mx = glm::max(a, b) + Vector3(radius);
            float best = kInf;
            ForTrianglesInBox(s, mn, mx, [&](const Vector3& p, const Vector3& q, const Vector3& r) {
                float t;
                if (SphereCastTriangle(origin, radius, dir, p, q, r, std::min(best, maxDistance), t) && t < best)
                    best = t;
            });
            if (best == kInf) return false;
            Vector3 c = origin + dir * best;
            // Closest surface point among the triangles near the stopped sphere.
            float bestD2 = kInf;
            Vector3 point = c;
            // The first pass gives only the distance, so a second one looks for the contact point.
            // At the stop the surface is one radius away; the extra 1% keeps rounding from
            // dropping the touched triangle.
            ForTrianglesInBox(s, c - Vector3(radius * 1.01f), c + Vector3(radius * 1.01f),
                              [&](const Vector3& p, const Vector3& q, const Vector3& r) {
                                  Vector3 x = ClosestOnTriangle(c, p, q, r);
                                  float d2 = Dot(c - x, c - x);
                                  if (d2 < bestD2) {
                                      bestD2 = d2;
                                      point = x;
                                  }
                              });
            hit.distance = best;
            hit.point = point;
            hit.normal = Normalized(c - point);
            return true;
        }
    }
    return false;
}

// --- separation -------------------------------------------------------------------------------

float Separation(const ShapeGeom& a, const ShapeGeom& b, Vector3* direction) {
    // Two meshes are not tested against each other; the pair reads as infinitely far apart and
    // direction is left as it was.
    if (a.kind == ShapeGeom::Mesh && b.kind == ShapeGeom::Mesh) return kInf;
    if (a.kind == ShapeGeom::Mesh) {
        float s = Separation(b, a, direction);
        if (direction) *direction = -*direction;
        return s;
    }
    if (b.kind == ShapeGeom::Mesh) return SepConvexMesh(a, b, direction);
    if (a.IsRound() && b.IsRound()) return SepRoundRound(a, b, direction);
    if (a.IsRound()) return SepRoundBox(a, b, direction);
    if (b.IsRound()) {
        float s = SepRoundBox(b, a, direction);
        if (direction) *direction = -*direction;
        return s;
    }
    return SepBoxBox(a, b, direction);
}

}  // namespace engine::physics_internal
