// The process-wide objects. Objects defined in one file are constructed in
// the order of their definitions, before main, and destroyed in the reverse
// order after it; keeping them all here makes that order the one the engine
// relies on:
//
//   1. the window system, so every window outlives the devices bound to it;
//   2. the display state, then its primary and back-buffer surfaces (the
//      surfaces release their pixels before the device shuts down);
//   3. the input service, then the mouse and keyboard holders (released
//      keyboard first, service last);
//   4. Vector3::Zero, a constant initialised before any code runs, so it
//      needs no place here (math/Vector3.cpp);
//   5. the sound and the music systems;
//   6. the log, which opens its file and writes its start banner when the
//      App is made;
//   7. the depth buffer, `zBuffer`, defined next to its code
//      (raster/ZBuffer.cpp): it is constant-initialised, so it exists before
//      any of these, and it holds only memory, so when it is freed at exit
//      does not matter to the others.
//
// A new process-wide object is defined below at its place in this list.
// Plain numbers and pointers of these classes are defined next to their
// code: they are constant-initialised and have nothing to release.

#include "app/Log.h"
#include "audio/MusicSystem.h"
#include "audio/SoundSystem.h"
#include "display/Display.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "platform/Backend.h"

namespace {
platform::Backend windowSystem;
Display displayState;
} // namespace

Surface Display::primary;
Surface Display::backBuffer;

namespace {
Input inputService;
Mouse mouseHolder;
Keyboard keyboardHolder;
SoundSystem soundSystem;
MusicSystem musicSystem;
} // namespace

Log Log::process;
