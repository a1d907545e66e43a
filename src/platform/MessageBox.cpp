/*
 * Warnings are recorded in a fixed buffer, then shown by the backend, or written to standard error
 * when the backend shows no box.
 */
#include "platform/MessageBox.h"

#include "platform/Backend.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {
// Holds 255 characters plus the terminator; snprintf cuts longer texts.
std::array<char, 256> lastWarning{};
}

void ShowWarningBox(const char* caption, const char* text) {
    std::snprintf(lastWarning.data(), lastWarning.size(), "%s", text);
    if (Backend::Driver().showMessageBox(caption, text))
        return;
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

void WarningBeep() {
    if (isatty(STDERR_FILENO))
        std::fputc('\a', stderr);
}

const char* LastWarningText() {
    return lastWarning.data();
}

void ResetLastWarning() {
    lastWarning[0] = '\0';
}

} // namespace platform
