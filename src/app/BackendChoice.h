#pragma once

#include <cstdint>

// Which services a program runs on. Choose before App::Init; the choice holds
// until changed.

// A window, the sound card, the keyboard and the mouse (the default).
void UseWindowSystem();

// No display and no sound card: frames stay in memory (Display::primary holds
// the last one presented), sound plays into a silent output that keeps time,
// and input reads the scripted key and mouse state. `desktopBits` is the pixel
// depth the pretend desktop has: 15, 16, 24 or 32.
void UseHeadless(int32_t desktopBits = 32);
