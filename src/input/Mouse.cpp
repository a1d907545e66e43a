#include "input/Mouse.h"

#include "input/InputDeviceAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

platform::InputDevice* Mouse::device = nullptr;
int32_t Mouse::dx = 0;
int32_t Mouse::dy = 0;
int32_t Mouse::dz = 0;
uint8_t Mouse::buttons[4] = {0, 0, 0, 0};
int32_t Mouse::x = 0;
int32_t Mouse::y = 0;
int32_t Mouse::wheel = 0;
int32_t Mouse::areaWidth = 0;
int32_t Mouse::areaHeight = 0;
float Mouse::speed = 1.0f;

namespace {

constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

// Moves one axis by motion x speed, truncated toward zero, and keeps the
// position inside [0, area). The sum is taken in 64 bits and held to the
// 32-bit range, so no speed or motion can overflow the position.
int32_t MoveAxis(int32_t position, int32_t motion, float factor, int32_t area) {
    double step = std::trunc(double(motion) * double(factor));
    step = std::isnan(step) ? 0.0 : std::clamp(step, -4e9, 4e9);
    int64_t moved = std::clamp<int64_t>(int64_t(position) + int64_t(step), kMin, kMax);
    if (area != 0) {
        if (moved >= area)
            moved = int64_t(area) - 1;
        if (moved < 0)
            moved = 0;
    }
    return int32_t(moved);
}

} // namespace

bool Mouse::Init() {
    return StartInputDevice(platform::DeviceKind::Mouse, sizeof(platform::MouseState), device);
}

bool Mouse::Poll() {
    platform::MouseState state;
    if (!ReadInputDevice(device, sizeof state, &state))
        return false;
    dx = state.x;
    dy = state.y;
    dz = state.z;
    std::memcpy(buttons, state.buttons, sizeof buttons);
    x = MoveAxis(x, dx, speed, areaWidth);
    y = MoveAxis(y, dy, speed, areaHeight);
    wheel = int32_t(std::clamp<int64_t>(int64_t(wheel) + dz, kMin, kMax));
    return true;
}

bool Mouse::Release() {
    return ReleaseInputDevice(device);
}

Mouse::~Mouse() {
    delete device;
    device = nullptr;
}
