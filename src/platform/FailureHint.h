#pragma once

namespace platform {

// Why a start-up step failed, in words a person can act on, when the layer
// that failed knows the cause. Empty when the cause is unknown.
void SetFailureHint(const char* hint);
const char* FailureHint();
void ClearFailureHint();

} // namespace platform
