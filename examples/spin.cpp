// A model loaded from a file and turned a little in every frame, pushed
// through the engine's whole 3D pipeline: object stages, render list, draw.
#include "RunExample.h"

class SpinScene : public Scene {
  public:
    Mesh model;
    RenderList renderList;
    Camera camera;

    void SetUp(App&) override {
        // The cube's faces are textured and flat-lit: their filler tests depth.
        zBuffer.Create(800, 600);
        model.Load("test.myf"); // materials, vertices with texture coordinates, polygons
        model.ComputeNormals();
        model.ComputeRadii();
        // At (0, 0, -2.5) looking along +z; near and far planes; 90° field of
        // view on an 800 x 600 viewport.
        camera.SetEuler(Vector4{0, 0, -2.5f, 1}, 0, 0, 0, 0.5f, 10.0f, 1.5707964f, 800, 600, 3);
        camera.BuildMatrices();
        NewLight()->SetAmbient(Color{255, 255, 255, 255});
        NewLight()->SetInfinite(Color{0, 0, 0, 255}, Color{255, 255, 255, 255},
                                Vector4{-1, -1, 1, 1});
    }

    void Draw(App&) override {
        zBuffer.Clear();
        // Turn the model in its own space; the turns add up from frame to frame.
        model.Transform(Matrix4::RotationY(0.03f), TRANSFORM_LOCAL_ONLY);
        model.Transform(Matrix4::RotationX(0.02f), TRANSFORM_LOCAL_ONLY);
        model.ResetFrameState();
        model.LocalToWorld(TRANSFORM_LOCAL_TO_TRANS); // + worldPos, into transVertices
        model.Cull(camera);                           // outside the view: nothing inserted
        renderList.Reset();
        renderList.InsertMesh(model);
        renderList.RemoveBackfaces(camera);
        renderList.Light();
        renderList.WorldToCamera(camera);
        renderList.Sort(false); // far to near
        renderList.CameraToScreen(camera);
        renderList.Draw(Display::backBuffer);
    }
};

int main(int argc, char** argv) {
    SpinScene scene;
    return RunExample(scene, argc, argv);
}
