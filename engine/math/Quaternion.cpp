/*
 * Creates, converts and blends rotations stored as x, y, z, w. Most operations normalize their
 * inputs first, and Normalized and Inverse answer the identity for near-zero input, so degenerate
 * values do not lead to a division by zero. Because q and -q are the same rotation, the blending
 * and measuring code picks the sign that gives the shorter turn. Euler and EulerAngles must keep
 * the same axis order, or converting back and forth would change the rotation.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

float NormalizeDegrees(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added 360 to become 270. A
    // tiny negative value can round up to exactly 360, which the last check turns into 0.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// Quaternion of an orthonormal basis given as its three columns.
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
    const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch computes the component it can take the largest root for, with s four times that
    // component, and divides the others by s. Using the first branch throughout would divide by
    // almost zero near half turns. A half turn about z has trace -1 and takes the last branch: s =
    // 4 and z = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // Turns about z first, then x, then y. Half angles are used because a quaternion acts on both
    // sides of the vector it rotates.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Entries of the rotation matrix R = Ry * Rx * Rz that determine the angles.
    const Quaternion q = Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float m00 = 1.0f - 2.0f * (yy + zz);
    const float m01 = 2.0f * (xy - wz);
    const float m02 = 2.0f * (xz + wy);
    const float m10 = 2.0f * (xy + wz);
    const float m11 = 1.0f - 2.0f * (xx + zz);
    const float m12 = 2.0f * (yz - wx);
    const float m22 = 1.0f - 2.0f * (xx + yy);
    // In this axis order m12 is minus the sine of the x angle. The clamp stops rounding from
    // pushing asin out of its domain.
    const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax, ay, az;
    // The atan2 arguments below all carry the cosine of the x angle as a factor, which vanishes
    // near 90 degrees and would leave only rounding noise.
    if (std::fabs(sx) < 0.99999f) {
        ax = std::asin(sx);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: y and z turn about the same axis; put it all in y.
        ax = sx > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        az = 0.0f;
        // Only the difference of y and z is defined when looking one way, and only their sum the
        // other way. Euler(90, 40, 10) reads back as (90, 30, 0), which is the same rotation.
        ay = sx > 0.0f ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    return {NormalizeDegrees(ax * Mathf::Rad2Deg), NormalizeDegrees(ay * Mathf::Rad2Deg),
            NormalizeDegrees(az * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 right = Vector3::Cross(up, f);
    // The length of this cross product shrinks to zero as up and forward line up, leaving no
    // usable direction for right.
    if (right.SqrMagnitude() < 1e-12f) {
        // up is parallel to forward (or zero): the shortest turn from +z is as good as any.
        return FromToRotation(Vector3::Forward(), f);
    }
    right = right.Normalized();
    // forward is kept exactly and up is only a hint: it is rebuilt at right angles to both. f and
    // right are perpendicular unit vectors, so this needs no normalizing.
    const Vector3 realUp = Vector3::Cross(f, right);
    return FromBasis(right, realUp, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    const float d = Vector3::Dot(a, b);
    // Near opposite directions both the cross product and 1 + d approach zero, so the general
    // formula below would have nothing to normalize.
    if (d < -0.999999f) {
        // Opposite directions: half a turn about any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // a itself lies along the x axis, so the y axis is used to find a perpendicular.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, whose ratio is the tangent of the half
    // angle, so normalizing gives the rotation without trigonometry. From +x to +y this is (0, 0,
    // 1, 1), scaled to 0.7071 each.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q alike, which keeps the result within 0..180 degrees.
    const float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    if (d > 1.0f - 1e-7f) return 0.0f;
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.Normalized();
    b = b.Normalized();
    float d = Dot(a, b);
    if (d < 0.0f) {
        // Flipping b keeps its rotation but takes the shorter way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) is close to zero, so the weights below would lose
    // precision. A straight blend is practically the same there.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Blends components and rescales to unit length. It follows the same arc as SlerpUnclamped, but
// the turning speed is not constant over t.
Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The step is turned into a fraction of the whole angle: 30 degrees out of 90 gives t = 1/3.
    // Min stops it at the target, while a negative step turns away from it. The zero check above
    // protects the division.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < 1e-20f) return Identity();
    // Dividing by the squared length makes this correct for non-unit input too: (0, 0, 0, 2) gives
    // w = 2 / 4 = 0.5, and 2 * 0.5 = 1.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-10f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = Normalized();
    // Keeps the angle within 0..180: 270 degrees about +z is reported as 90 about -z.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    angleDeg = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // s is the sine of the half angle. With almost no rotation the axis is undefined, so a fixed
    // unit axis is returned.
    axis = s < 1e-6f ? Vector3::Right() : Vector3{q.x / s, q.y / s, q.z / s};
}

}  // namespace engine
