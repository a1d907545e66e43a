// Any file handed to the PLG/PLX loader must load or fail cleanly, and a
// model that loads must go through every geometric stage without reading
// outside its lists.
#include "ModelFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile file(".plg");
    SelectPixelFormat(16);
    Mesh mesh;
    if (mesh.LoadPLG(file.Write(data, size)))
        RunFrame(mesh);
    return 0;
}
