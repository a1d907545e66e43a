#pragma once

namespace platform {

// Shows a warning with an OK button: a message box where a display exists,
// otherwise "caption: text" on standard error. Returns once it is dismissed.
void ShowWarningBox(const char* caption, const char* text);
// The warning sound: the terminal bell, when standard error is a terminal.
void WarningBeep();

// Test seam: the text of the last warning shown, "" when none since the reset.
const char* LastWarningText();
void ResetLastWarning();

} // namespace platform
