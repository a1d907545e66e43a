#include "model/Mesh.h"

bool Mesh::Load(const String& fileName) {
    String extension = FileExtension(fileName);
    extension.ToLower();
    if (extension == ".plg" || extension == ".plx")
        return LoadPLG(fileName);
    if (extension == ".myf")
        return LoadMYF(fileName);
    return false;
}
