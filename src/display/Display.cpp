#include "display/Display.h"

platform::DisplayDevice* Display::device = nullptr;
int32_t Display::width = 0;
int32_t Display::height = 0;
int32_t Display::bitsPerPixel = 0;
bool Display::windowed = false;
int32_t Display::pixelBits = 0;
Surface Display::primary;
Surface Display::backBuffer;
