#pragma once

// π/2 as a float: the field of view the sample's camera and the scenes use.
constexpr float kHalfPi = 1.5707964f;

// Float in, float out; each widens to double for the standard function so
// results match across compilers that would otherwise pick float overloads.
float Sqrt(float x);
float Fabs(float x);
float Sin(float x);
float Cos(float x);
inline float Square(float x) {
    return x * x;
}
