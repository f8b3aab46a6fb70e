// A point or direction of three floats, with the few operations the sample builders need.
#pragma once

struct SampleVec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline SampleVec3 operator+(SampleVec3 a, SampleVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline SampleVec3 operator-(SampleVec3 a, SampleVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline SampleVec3 operator*(SampleVec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float Dot(SampleVec3 a, SampleVec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline SampleVec3 Cross(SampleVec3 a, SampleVec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
