#include "math/Vector3.h"

const Vector3 Vector3::Zero(0.0f, 0.0f, 0.0f);
