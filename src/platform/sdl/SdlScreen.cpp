/*
 * Presents engine frames through an SDL renderer on the window and one streaming texture.
 * OpenScreen makes only the renderer. ShowFrame creates the texture on the first frame, and again
 * whenever the frame's bit depth changes, at the size the window had when the screen opened.
 * ResetScreen rebuilds the texture after a device reset. SetScreenSize sets the renderer's logical
 * size so the picture is scaled to the window.
 */
#include "platform/NativeWindow.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <new>

namespace platform {

// A renderer on the window and one streaming texture of the frame's format,
// made on the first frame and again after a device reset.
struct Screen {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Stays 0 until a texture has been asked for; ResetScreen reads 0 as nothing to rebuild.
    int32_t textureBits = 0;
    // Taken from the window at OpenScreen; the texture is always made at this size, not at the
    // frame's.
    int32_t width = 0;
    int32_t height = 0;
};

namespace sdl {

namespace {

// Texture formats whose memory layout matches the engine's pixels exactly.
uint32_t SdlFormatFor(int32_t bits) {
    switch (bits) {
    case 15:
        return SDL_PIXELFORMAT_RGB555;
    case 16:
        return SDL_PIXELFORMAT_RGB565;
    case 24:
        return SDL_PIXELFORMAT_BGR24; // bytes blue, green, red
    case 32:
        return SDL_PIXELFORMAT_RGB888; // 0x00RRGGBB words
    default:
        return SDL_PIXELFORMAT_UNKNOWN;
    }
}

// Any old texture is destroyed first. On failure the texture is null while textureBits is already
// set, so ShowFrame's null check tries again on the next frame.
bool CreateTexture(Screen& screen, int32_t bits) {
    if (screen.texture)
        SDL_DestroyTexture(screen.texture);
    screen.texture = SDL_CreateTexture(screen.renderer, SdlFormatFor(bits),
                                       SDL_TEXTUREACCESS_STREAMING, screen.width, screen.height);
    screen.textureBits = bits;
    return screen.texture != nullptr;
}

} // namespace

bool OpenScreen(NativeWindow& window, Screen*& screen) {
    screen = nullptr;
    // A window with no SDL window gets no screen and still succeeds; the other calls here
    // dereference screen unchecked, so that null must not be passed on to them.
    if (!window.system)
        return true;
    auto* made = new (std::nothrow) Screen;
    if (!made)
        return false;
    made->renderer = SDL_CreateRenderer(static_cast<SDL_Window*>(window.system), -1, 0);
    if (!made->renderer) {
        delete made;
        return false;
    }
    made->width = window.width;
    made->height = window.height;
    screen = made;
    return true;
}

void CloseScreen(Screen* screen) {
    if (!screen)
        return;
    if (screen->texture)
        SDL_DestroyTexture(screen->texture);
    if (screen->renderer)
        SDL_DestroyRenderer(screen->renderer);
    delete screen;
}

bool SetScreenSize(Screen* screen, int32_t width, int32_t height) {
    return SDL_RenderSetLogicalSize(screen->renderer, width, height) == 0;
}

bool ShowFrame(Screen* screen, const uint8_t* pixels, int32_t pitch, int32_t bits, int32_t width,
               int32_t height) {
    if ((!screen->texture || screen->textureBits != bits) && !CreateTexture(*screen, bits))
        return false;
    // Only the frame's own area is updated and copied, to the same place: a 320×200 frame in a
    // 640×480 texture fills its top-left corner.
    SDL_Rect area{0, 0, width, height};
    if (SDL_UpdateTexture(screen->texture, &area, pixels, pitch) != 0)
        return false;
    SDL_RenderClear(screen->renderer);
    SDL_RenderCopy(screen->renderer, screen->texture, &area, &area);
    SDL_RenderPresent(screen->renderer);
    return true;
}

bool ResetScreen(Screen* screen) {
    return screen->textureBits == 0 || CreateTexture(*screen, screen->textureBits);
}

void WaitForVerticalBlank(const NativeWindow& window) {
    if (!window.system)
        return;
    SDL_DisplayMode mode;
    int32_t refresh = 60;
    if (SDL_GetWindowDisplayMode(static_cast<SDL_Window*>(window.system), &mode) == 0 &&
        mode.refresh_rate > 0)
        refresh = mode.refresh_rate;
    // Whole milliseconds: at 60 Hz the period is 1000 / 60 = 16, and at tick 1000 the wait is 16 -
    // 1000 % 16 = 8 ms. Rates above 1000 Hz give 0 and no wait.
    uint32_t period = uint32_t(1000 / refresh);
    if (period > 0)
        SDL_Delay(period - SDL_GetTicks() % period);
}

} // namespace sdl
} // namespace platform
