// The geometric stages of the render list: back faces, camera space with the
// depth key, and the projection to screen pixels.
#include "render/RenderList.h"

#include "model/MeshPolygon.h"
#include "render/NearPlaneClip.h"
#include "render/SortKeyMode.h"
#include "scene/Camera.h"

namespace {

void WriteDepthKey(float z0, float z1, float z2, float& key) {
    switch (SortKeyMode) {
    case SORT_KEY_NEAREST: {
        float t = z1 > z0 ? z0 : z1;
        key = z2 <= t ? z2 : t;
        break;
    }
    case SORT_KEY_FARTHEST: {
        float t = z1 >= z0 ? z1 : z0;
        key = z2 >= t ? z2 : t;
        break;
    }
    case SORT_KEY_SUM:
        key = z0 + z1 + z2;
        break;
    default:
        break;
    }
}

// The depth key, and the guard of the projection: it divides by z, so a
// corner at or behind the eye (or NaN) would land anywhere and the polygon
// leaves the frame here.
void FinishInCameraSpace(RenderPolygon& p) {
    const float z0 = p.vertices[0].position.z;
    const float z1 = p.vertices[1].position.z;
    const float z2 = p.vertices[2].position.z;
    WriteDepthKey(z0, z1, z2, p.depth);
    if (!(z0 > 0 && z1 > 0 && z2 > 0))
        p.state |= POLY_CLIPPED;
}

} // namespace

void RenderList::RemoveBackfaces(const Camera& camera) {
    for (int32_t i = 0; i < count; ++i) {
        RenderPolygon& p = polygons[i];
        Vector4 toCamera = camera.position - p.vertices[0].position;
        if (Dot(p.normal, toCamera) <= 0 && !(p.attr & POLY_TWO_SIDED))
            p.state |= POLY_BACKFACE;
    }
}

void RenderList::WorldToCamera(const Camera& camera) {
    const Matrix4& m = camera.worldToCamera;
    // Pieces appended by the cut are in camera space already.
    const int32_t inserted = count;
    for (int32_t i = 0; i < inserted; ++i) {
        RenderPolygon& p = polygons[i];
        if (p.state & POLY_SKIPPED)
            continue;
        for (Vertex& v : p.vertices) {
            v.position *= m;
            v.normal *= m;
        }
        if (nearClipping)
            ClipAtNearPlane(i, camera.nearZ);
        FinishInCameraSpace(polygons[i]);
    }
}

void RenderList::ClipAtNearPlane(int32_t slot, float nearZ) {
    const Vertex(&v)[3] = polygons[slot].vertices;
    if (v[0].position.z >= nearZ && v[1].position.z >= nearZ && v[2].position.z >= nearZ)
        return; // the usual case: nothing to cut, nothing to copy
    RenderPolygon pieces[2];
    const int32_t kept = CutAtNearPlane(polygons[slot], nearZ, pieces);
    if (kept == 0) {
        polygons[slot].state |= POLY_CLIPPED;
        return;
    }
    polygons[slot] = pieces[0];
    if (kept == 2) {
        FinishInCameraSpace(pieces[1]);
        Add(pieces[1]); // may move the records: slot is an index, not a reference
    }
}

void RenderList::CameraToScreen(const Camera& camera) {
    const float alpha = 0.5f * camera.viewportWidth - 0.5f;
    const float beta = 0.5f * camera.viewportHeight - 0.5f;
    const float a = alpha * camera.viewDistance;
    const float b = beta * camera.viewDistance * camera.aspectRatio;
    for (int32_t i = 0; i < count; ++i) {
        RenderPolygon& p = polygons[i];
        if (p.state & POLY_SKIPPED)
            continue;
        for (Vertex& v : p.vertices) {
            float s = 1.0f / v.position.z;
            v.position.x = (a * v.position.x) * s + alpha;
            v.position.y = beta - (b * v.position.y) * s;
        }
    }
}

void RenderList::CameraToPerspective(const Camera& camera) {
    const float d = camera.viewDistance;
    const float dy = d * camera.aspectRatio;
    for (int32_t i = 0; i < count; ++i) {
        RenderPolygon& p = polygons[i];
        if (p.state & POLY_SKIPPED)
            continue;
        for (Vertex& v : p.vertices) {
            v.position.x = d * v.position.x / v.position.z;
            v.position.y = dy * v.position.y / v.position.z;
        }
    }
}

void RenderList::PerspectiveToScreen(const Camera& camera) {
    const float alpha = 0.5f * camera.viewportWidth - 0.5f;
    const float beta = 0.5f * camera.viewportHeight - 0.5f;
    for (int32_t i = 0; i < count; ++i) {
        RenderPolygon& p = polygons[i];
        if (p.state & POLY_SKIPPED)
            continue;
        for (Vertex& v : p.vertices) {
            v.position.x = alpha * v.position.x + alpha;
            v.position.y = beta - beta * v.position.y;
        }
    }
}

void RenderList::Transform(const Matrix4& m) {
    for (int32_t i = 0; i < count; ++i)
        for (Vertex& v : polygons[i].vertices)
            v.position *= m;
}
