#pragma once

#include "platform/Messages.h"

#include <cstdint>

namespace platform {

using WindowProcedure = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam);

// Class styles kept for the record; redrawing is the engine's own business here.
constexpr uint32_t CS_VREDRAW = 0x0001;
constexpr uint32_t CS_HREDRAW = 0x0002;
constexpr uint32_t CS_DBLCLKS = 0x0008;
constexpr uint32_t CS_OWNDC = 0x0020;

// Stock resources a class can name.
enum class StockIcon : uint8_t { None, Application };
enum class StockCursor : uint8_t { None, Arrow };
enum class StockBrush : uint8_t { None, Black };

// What a window class says about every window made from it.
struct WindowClass {
    uint32_t size = 0;
    uint32_t style = 0;
    WindowProcedure windowProc = nullptr;
    int32_t classExtra = 0;
    int32_t windowExtra = 0;
    StockIcon icon = StockIcon::None;
    StockIcon smallIcon = StockIcon::None;
    StockCursor cursor = StockCursor::None;
    StockBrush background = StockBrush::None;
    const char* menuName = nullptr;
    const char* className = nullptr;
};

} // namespace platform
