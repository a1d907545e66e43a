#include "platform/FailureHint.h"

namespace platform {

namespace {
// Hints are fixed texts, so keeping the pointer is enough.
const char* hint = "";
} // namespace

void SetFailureHint(const char* text) {
    hint = text ? text : "";
}

const char* FailureHint() {
    return hint;
}

void ClearFailureHint() {
    hint = "";
}

} // namespace platform
