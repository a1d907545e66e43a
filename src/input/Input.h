#pragma once

namespace platform {
class InputSystem;
}

// The process-wide input service that the keyboard and mouse are made from.
// The one instance of the class releases it at process exit.
class Input {
  public:
    static platform::InputSystem* dinput;

    // Starts the service, replacing one that exists.
    static bool Init();
    static void Shutdown();

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input() { Shutdown(); }
};
