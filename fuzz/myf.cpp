// Any file handed to the MYF loader must load or fail cleanly, textures
// included; what loads goes through every geometric stage. Texture names are
// relative to the working folder, so each input is read from the folder of
// small real images the seeds name (tex.bmp, tex.gif, tex.jpg).
#include "ModelFuzzing.h"

#include <climits>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile file(".myf");
    static char home[PATH_MAX];
    if (home[0] == '\0' && getcwd(home, sizeof home) == nullptr)
        std::abort();
    // Alternate screen depths: 2-, 3- and 4-byte texels.
    static const int depths[] = {16, 24, 32};
    static unsigned run = 0;
    SelectPixelFormat(depths[run++ % 3]);
    String path = file.Write(data, size);
    if (chdir(TARNWICK_FUZZ_TEXTURES) != 0)
        std::abort();
    Mesh mesh;
    if (mesh.LoadMYF(path))
        RunFrame(mesh);
    // libFuzzer writes its corpus and crash files relative to where it started.
    if (chdir(home) != 0)
        std::abort();
    return 0;
}
