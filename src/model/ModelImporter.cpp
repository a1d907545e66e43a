/*
 * Reads a model with the import library, in a child process when importInChildProcess is set, then
 * builds the mesh from it with textures looked up in the model's folder. The mesh is named only
 * after building succeeds.
 */
#include "model/ModelImporter.h"

#include "model/ImportInChild.h"
#include "model/ImportedModel.h"
#include "model/Mesh.h"
#include "model/ModelLoadReport.h"
#include "model/assimp/AssimpReader.h"

#include <string>

namespace {

// The folder part of a path, with its trailing '/'; "" for a bare name.
String FolderOf(const String& fileName) {
    std::string path = fileName.CStr();
    // Only '/' counts as a separator: "models/ship.obj" gives "models/".
    size_t slash = path.rfind('/');
    return String(slash == std::string::npos ? "" : path.substr(0, slash + 1).c_str());
}

} // namespace

bool ImportModel(Mesh& mesh, const String& fileName, ModelLoadReport& report) {
    ImportedModel model;
    bool read = importInChildProcess ? ImportInChild(ReadWithAssimp, fileName, model, report)
                                     : ReadWithAssimp(fileName, model, report);
    if (!read)
        return false;
    if (!BuildMesh(mesh, model, FolderOf(fileName), report))
        return false;
    mesh.name = FileTitle(fileName);
    return true;
}
