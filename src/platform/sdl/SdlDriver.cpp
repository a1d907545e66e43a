/*
 * Builds the SDL backend's service table once, as a function-local static, from the sdl::
 * functions declared in SdlBackend.h, and hands every caller a reference to that same table.
 */
#include "platform/Backend.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {

const BackendDriver& SdlDriver() {
    // Aggregate initialization assigns entries by position, so this order must follow the member
    // order of BackendDriver.
    static const BackendDriver driver{
        sdl::StartVideo,
        sdl::StopVideo,
        sdl::DesktopBits,
        sdl::CreateWindow,
        sdl::DestroyWindow,
        sdl::ShowWindow,
        sdl::WindowBorders,
        sdl::ShowCursor,
        sdl::TranslateEvents,
        sdl::WaitForEvent,
        sdl::ShowMessageBox,
        sdl::OpenScreen,
        sdl::CloseScreen,
        sdl::SetScreenSize,
        sdl::ShowFrame,
        sdl::ResetScreen,
        sdl::WaitForVerticalBlank,
        sdl::AcquireInput,
        sdl::ReadKeyboard,
        sdl::ReadMouse,
        sdl::KeyDown,
        sdl::OpenAudio,
        sdl::CloseAudio,
    };
    return driver;
}

} // namespace platform
