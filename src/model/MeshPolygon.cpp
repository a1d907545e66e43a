/*
 * Computes a triangle's unit face normal from three corners in its vertex list.
 */
#include "model/MeshPolygon.h"

void MeshPolygon::ComputeNormal() {
    const Vector4& v0 = vertexList[indices[0]].position;
    Vector4 e1 = vertexList[indices[1]].position - v0;
    Vector4 e2 = vertexList[indices[2]].position - v0;
    normal = Cross(e1, e2);
    normal.Normalize();
}
