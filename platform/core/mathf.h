// Scalar helpers with the engine's conventions.
#pragma once

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);           // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference between two angles in degrees, in (−180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float Repeat(float t, float length);
// Nearest whole number; exact halves go to the even neighbour (16.5 → 16, 27.5 → 28).
float Round(float v);
int RoundToInt(float v);
float Sign(float v);  // 1 for zero and positives, as the engines do
bool Approximately(float a, float b);
float SmoothStep(float from, float to, float t);

}  // namespace engine::Mathf
