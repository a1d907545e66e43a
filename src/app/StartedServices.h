#pragma once

// Takes down every platform service that App::Init starts — music, sound,
// display, input and the window — leaving them as they were before start-up,
// so a process can start the application again (tests and benchmarks do).
// The process-wide objects do the same at exit.
void StopStartedServices();
