/*
 * Each result is computed in double precision and rounded to float once, on return.
 */
#include "math/Scalar.h"

#include <cmath>

float Sqrt(float x) {
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}
float Fabs(float x) {
    return static_cast<float>(std::fabs(static_cast<double>(x)));
}
float Sin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float Cos(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
