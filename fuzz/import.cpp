// Any file handed to the importer must load or fail cleanly; what loads goes
// through every geometric stage. The first byte of the input picks the
// format (the importer goes by the extension), the rest is the file.
#include "ModelFuzzing.h"
#include "model/ImportInChild.h"
#include "model/ModelLoadReport.h"

#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile files[] = {
        ScratchFile(".obj"), ScratchFile(".gltf"), ScratchFile(".glb"),
        ScratchFile(".ply"), ScratchFile(".stl"),  ScratchFile(".dae"),
        ScratchFile(".3ds"), ScratchFile(".fbx"),  ScratchFile(".off"),
    };
    if (size == 0)
        return 0;
    // In this process, so the fuzzer sees the library's paths and faults.
    importInChildProcess = false;
    SelectPixelFormat(32);
    const ScratchFile& file = files[data[0] % std::size(files)];
    String path = file.Write(data + 1, size - 1);
    Mesh mesh;
    ModelLoadReport report;
    if (mesh.Load(path, report))
        RunFrame(mesh);
    return 0;
}
