// The smallest program on the engine: a window showing one Gouraud-shaded
// triangle, with the main loop written out.
#include "RunExample.h"

// A program is a Scene: the App calls its steps in every frame.
class TriangleScene : public Scene {
  public:
    // After the back buffer has been cleared and before it is presented.
    void Draw(App&) override {
        Surface& screen = Display::backBuffer;
        if (!screen.Lock())
            return;
        // Corners in screen pixels, each with its own colour in the screen's format.
        DrawGouraudTriangle(400, 90, PackColor(255, 40, 40),  // top: red
                            680, 510, PackColor(40, 220, 40), // bottom right: green
                            120, 510, PackColor(40, 80, 255), // bottom left: blue
                            screen);
        screen.Unlock();
        screen.DrawText("one Gouraud triangle - Escape quits", 10, 10, PackColor(255, 255, 255));
    }
};

int main(int argc, char** argv) {
    TriangleScene scene;
    ExampleRun run(scene, argc, argv);
    if (!run.understood)
        return 2;
    App app(run.options);
    // Window, display, input, sound and music, then the scene's SetUp; on
    // failure the user has been told.
    if (!app.Init())
        return app.exitCode;
    // The main loop: handle every waiting window message, and draw a frame
    // whenever nothing is waiting and the window can show one. Escape (or
    // the frame limit) posts the quit message that ends it.
    while (Window::PumpMessages())
        if (App::CanRender())
            app.Frame(); // input, Toggles, clear, Draw, present
    app.OnExit();
    return run.Finish(app.exitCode);
}
