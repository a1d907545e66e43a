#pragma once

#include "math/Scalar.h"
#include "model/Mesh.h"
#include "scene/Camera.h"

constexpr float kPi = 3.14159265f;

// The sample's camera: 4 units behind the origin looking along +z, 90 degrees,
// near 1, far 10, an 800 x 600 viewport and a view distance of 3.
inline Camera SampleCamera(float fov = kPi / 2) {
    Camera camera;
    camera.SetEuler(Vector4(0, 0, -4, 1), 0, 0, 0, 1.0f, 10.0f, fov, 800.0f, 600.0f, 3.0f);
    camera.BuildMatrices();
    return camera;
}

// Appends a triangle over existing vertices; the mesh becomes loaded.
inline MeshPolygon& AddTriangle(Mesh& mesh, int32_t a, int32_t b, int32_t c, uint32_t attr = 0) {
    mesh.ReservePolygons(mesh.polygonCount + 1);
    MeshPolygon& p = mesh.polygons[mesh.polygonCount++];
    p = MeshPolygon{POLY_ACTIVE,       attr, 0, mesh.localVertices, {a, b, c}, p.normal,
                    &mesh.materials[0]};
    mesh.state = MESH_ACTIVE | MESH_VISIBLE;
    return p;
}

inline void AddVertex(Mesh& mesh, float x, float y, float z) {
    mesh.ReserveVertices(mesh.vertexCount + 1);
    mesh.localVertices[mesh.vertexCount++].position = Vector4(x, y, z, 1);
}
