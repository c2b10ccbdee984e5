/*
 * Plain value types for positions, directions, colours and transforms, with the short arithmetic
 * inline and the longer matrix builders only declared. Matrices multiply column vectors, so in a
 * product the rightmost factor acts first. Points go through TransformPoint, which applies
 * translation and the perspective divide; directions go through TransformVector, which applies
 * neither.
 */
#pragma once
// Small vector and matrix types for the scene: right-handed, y up, column-major matrices.
#include <algorithm>
#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    // Exact comparison of components: 0 equals -0, and a NaN component makes a vector unequal even
    // to itself.
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // A zero vector stays zero instead of becoming NaN; Physics::Raycast relies on this to reject
    // a ray without direction.
    Vec3 Normalized() const { float l = Length(); return l > 0 ? *this / l : Vec3{}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters: x cross y gives +z, y cross x gives -z.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// t is not clamped, so 1.5 lands beyond b by half the distance.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
/// Moves `from` toward `to` by at most `maxStep`, never overshooting.
inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = d.Length();
    // Returning `to` itself makes arrival exact, so callers can compare with ==. The zero test
    // counts when maxStep is negative, where the division below would give NaN. From 0 to 10 with
    // maxStep 3, the result is 0 + 10 * (3 / 10) = 3.
    if (len <= maxStep || len == 0.0f) return to;
    return from + d * (maxStep / len);
}

/// RGBA colour, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Takes 0xRRGGBB and ignores higher bits: 0xFF8000 gives r = 1, g = 128 / 255 (about 0.5), b =
    // 0.
    static constexpr Color Rgb(unsigned hex, float a = 1.0f) {
        return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, a};
    }
    constexpr bool operator==(const Color&) const = default;
};

/// 4x4 matrix, column-major (m[col*4+row]), as OpenGL expects.
struct Mat4 {
    // The identity by default; the builders depend on it for the entries they leave alone.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Identity() { return {}; }
    // Row comes first here although columns are contiguous in memory: At(0, 3), the x translation,
    // is m[12].
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += At(rr, k) * o.At(k, c);
                r.At(rr, c) = s;
            }
        return r;
    }
    Vec3 TransformPoint(Vec3 p) const {
        float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
        float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
        float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
        float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
        // Affine matrices give w = 1 and skip the divide; w = 0 has no finite point, so the
        // undivided values are returned.
        return w != 0 && w != 1 ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
    }
    Vec3 TransformVector(Vec3 v) const {
        return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
                At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
                At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
    }
    static Mat4 Translation(Vec3 t) { Mat4 r; r.At(0, 3) = t.x; r.At(1, 3) = t.y; r.At(2, 3) = t.z; return r; }
    static Mat4 Scale(Vec3 s) { Mat4 r; r.At(0, 0) = s.x; r.At(1, 1) = s.y; r.At(2, 2) = s.z; return r; }
    /// Rotation from Euler angles in degrees, applied Z, then X, then Y (the usual engine order).
    static Mat4 RotationEuler(Vec3 deg);
    // Scales, then rotates, then moves: with t = (5, 0, 0), no rotation and scale 2, the point (1,
    // 0, 0) becomes 2, then 7 in x.
    static Mat4 TRS(Vec3 t, Vec3 eulerDeg, Vec3 s) { return Translation(t) * RotationEuler(eulerDeg) * Scale(s); }
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    // nearZ and farZ are distances in front of the eye, not z coordinates; they must differ, and
    // aspect must not be 0.
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);
    Mat4 Inverse() const;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace eng
