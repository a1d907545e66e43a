#pragma once

#include <cstdint>

namespace platform {

// The scan code of an SDL scancode, or 0 for keys outside the standard layout.
uint8_t ScanCodeFromSdl(int32_t sdlScancode);

} // namespace platform
