#pragma once

// What the model harnesses share: a scratch file for the input, and one frame
// of every geometric stage over whatever model loaded.
#include "display/PixelFormat.h"
#include "model/Mesh.h"
#include "render/RenderList.h"
#include "scene/Camera.h"
#include "scene/LightTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

// One scratch file per fuzzing process, removed at exit.
class ScratchFile {
  public:
    explicit ScratchFile(const char* extension)
        : path("/tmp/tarnwick-fuzz-" + std::to_string(getpid()) + extension) {}
    ~ScratchFile() { std::remove(path.c_str()); }

    String Write(const uint8_t* data, size_t size) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return String(path.c_str());
    }

  private:
    std::string path;
};

// The sample's set-up after a load, then one frame. Culling is reset so the
// render-list stages always see the model, wherever it lies.
inline void RunFrame(Mesh& mesh) {
    if (lightCount == 0) {
        NewLight()->SetAmbient(Color(255, 255, 255, 0));
        NewLight()->SetInfinite(Color(0, 0, 0, 0), Color(255, 255, 255, 0), Vector4(-1, -1, 1, 1));
    }
    Camera camera;
    camera.SetEuler(Vector4(0, 0, -4, 1), 0, 0, 0, 1, 10, 1.5707964f, 800, 600, 3);
    camera.BuildMatrices();
    mesh.ComputeNormals();
    mesh.ComputeRadii();
    mesh.Transform(Matrix4::RotationY(0.05f), TRANSFORM_LOCAL_ONLY);
    mesh.ResetFrameState();
    mesh.LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
    mesh.Cull(camera);
    mesh.ResetFrameState();
    RenderList list;
    list.InsertMesh(mesh);
    list.RemoveBackfaces(camera);
    list.Light();
    list.WorldToCamera(camera);
    list.Sort(false);
    list.CameraToScreen(camera);
    mesh.RemoveBackfaces(camera);
    mesh.WorldToCamera(camera);
    mesh.CameraToScreen(camera);
}
