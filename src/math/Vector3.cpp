#include "math/Vector3.h"

// A constant expression: filled in before any dynamic initialisation runs.
const Vector3 Vector3::Zero(0.0f, 0.0f, 0.0f);
