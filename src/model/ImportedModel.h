#pragma once

#include "core/String.h"
#include "math/Color.h"
#include "model/Vertex.h"

#include <cstdint>
#include <vector>

class Mesh;
struct ModelLoadReport;

// A model as an importer reads it, before it becomes a Mesh: already in the
// engine's model space (left-handed, y up) and winding, texture rows top to
// bottom, but not yet checked.
struct ImportedMaterial {
    Color color{204, 204, 204, 255};
    // The texture's file name as the model file writes it; empty for none.
    String texture;
    // An image stored inside the model file, and its extension (".png").
    std::vector<uint8_t> embedded;
    String embeddedFormat;
};

// Triangles of one material over a vertex list of their own.
struct ImportedPart {
    int32_t material = 0;
    std::vector<Vertex> vertices;
    std::vector<int32_t> indices; // three per triangle
};

struct ImportedModel {
    std::vector<ImportedMaterial> materials;
    std::vector<ImportedPart> parts;
};

// Appends `model` to `mesh`: every triangle that can be drawn, and the
// materials those triangles use, in the model's order and numbered anew
// (materials no drawn triangle uses are left out), each Gouraud-lit with
// its colour (and its texture when one loads; one warning each that does
// not). Triangles with a corner outside their vertex list, at a NaN or
// infinite coordinate, or with no area are left out and counted in
// `report`. False, with the reason in `report`, when no triangle is left or
// the mesh cannot hold the model.
bool BuildMesh(Mesh& mesh, const ImportedModel& model, const String& modelFolder,
               ModelLoadReport& report);
