#pragma once

#include "core/String.h"

class Mesh;
struct ModelLoadReport;

// Reads any model format the import library knows (OBJ with MTL, glTF 2.0,
// PLY, STL, 3DS, Collada, FBX, ...) into `mesh`: triangulated, the node
// hierarchy flattened into model space, identical vertices joined, smooth
// normals made where the file has none, points and lines dropped, and only
// the materials some drawn triangle uses kept, so the first of them is at
// index 0. Textures are found beside the model file. False, with the reason
// in `report`, when the file cannot be read or yields no triangle to draw.
bool ImportModel(Mesh& mesh, const String& fileName, ModelLoadReport& report);
