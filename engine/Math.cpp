/*
 * Builds rotation, projection and view matrices and inverts a general one. Each builder starts
 * from the identity that a new Mat4 holds and overwrites the entries it needs. Results are meant
 * for column vectors: view space looks along -z, and both projections take the near plane to depth
 * -1 and the far plane to +1.
 */
#include "engine/Math.h"

namespace eng {

Mat4 Mat4::RotationEuler(Vec3 deg) {
    auto rx = [](float a) { Mat4 r; float c = std::cos(a), s = std::sin(a); r.At(1, 1) = c; r.At(1, 2) = -s; r.At(2, 1) = s; r.At(2, 2) = c; return r; };
    auto ry = [](float a) { Mat4 r; float c = std::cos(a), s = std::sin(a); r.At(0, 0) = c; r.At(0, 2) = s; r.At(2, 0) = -s; r.At(2, 2) = c; return r; };
    auto rz = [](float a) { Mat4 r; float c = std::cos(a), s = std::sin(a); r.At(0, 0) = c; r.At(0, 1) = -s; r.At(1, 0) = s; r.At(1, 1) = c; return r; };
    // The rightmost factor acts first. With deg (0, 90, 0) the point (0, 0, 1) goes to about (1,
    // 0, 0).
    return ry(deg.y * kDegToRad) * rx(deg.x * kDegToRad) * rz(deg.z * kDegToRad);
}

// The two bounds of each pair must differ, since their difference is a divisor. With l = 0 and r =
// 800, x = 800 gives 2 / 800 * 800 - 1 = 1.
Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 m;
    m.At(0, 0) = 2 / (r - l);
    m.At(1, 1) = 2 / (t - b);
    m.At(2, 2) = -2 / (f - n);
    m.At(0, 3) = -(r + l) / (r - l);
    m.At(1, 3) = -(t + b) / (t - b);
    m.At(2, 3) = -(f + n) / (f - n);
    return m;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 m;
    float t = 1.0f / std::tan(fovYDeg * kDegToRad / 2);
    m.At(0, 0) = t / aspect;
    m.At(1, 1) = t;
    m.At(2, 2) = (f + n) / (n - f);
    m.At(2, 3) = 2 * f * n / (n - f);
    // Puts -z into w, so the later divide by w shrinks things with distance; clearing the
    // identity's last 1 keeps w exactly -z.
    m.At(3, 2) = -1;
    m.At(3, 3) = 0;
    return m;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    Vec3 f = (target - eye).Normalized();
    Vec3 s = Cross(f, up).Normalized();
    // Unit length already, as s and f are perpendicular unit vectors. `up` must not be parallel to
    // f: s would be zero, and u with it.
    Vec3 u = Cross(s, f);
    Mat4 m;
    m.At(0, 0) = s.x; m.At(0, 1) = s.y; m.At(0, 2) = s.z;
    m.At(1, 0) = u.x; m.At(1, 1) = u.y; m.At(1, 2) = u.z;
    m.At(2, 0) = -f.x; m.At(2, 1) = -f.y; m.At(2, 2) = -f.z;
    // Moves the eye to the origin, measured along the camera's axes: for eye (0, 0, 5) and target
    // (0, 0, 0), f is (0, 0, -1) and the z offset is -5.
    m.At(0, 3) = -Dot(s, eye);
    m.At(1, 3) = -Dot(u, eye);
    m.At(2, 3) = Dot(f, eye);
    return m;
}

Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // First row of the adjugate times first column of the matrix; the cofactors above are already
    // stored transposed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix that flattens space, such as a scale with a zero component, has no inverse; the
    // caller gets the identity.
    if (det == 0) return r;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
    return r;
}

}  // namespace eng
