// The per-object stages: transforms, model to world, bounding-sphere culling
// and the object-level back-face, camera and projection steps.
#include "model/Mesh.h"

#include "math/Scalar.h"
#include "scene/Camera.h"

#include <cmath>

namespace {

constexpr float kSqrt2 = 1.4142135f;

} // namespace

// Both the active and the visible bit are needed, and a failed load leaves state 0, so each stage
// below that checks this skips such a mesh.
bool Mesh::IsLive() const {
    return (state & (MESH_ACTIVE | MESH_VISIBLE)) == (MESH_ACTIVE | MESH_VISIBLE);
}

// Does not check IsLive. Only the local-only mode also turns the polygon normals, and an unknown
// mode changes nothing.
void Mesh::Transform(const Matrix4& m, int32_t mode) {
    switch (mode) {
    case TRANSFORM_LOCAL_TO_TRANS:
        for (int32_t i = 0; i < vertexCount; ++i) {
            transVertices[i].position = localVertices[i].position * m;
            transVertices[i].normal = localVertices[i].normal * m;
            transVertices[i].texCoord = localVertices[i].texCoord;
        }
        break;
    case TRANSFORM_LOCAL_ONLY:
        for (int32_t i = 0; i < vertexCount; ++i) {
            localVertices[i].position *= m;
            localVertices[i].normal *= m;
        }
        for (int32_t i = 0; i < polygonCount; ++i)
            polygons[i].normal *= m;
        break;
    case TRANSFORM_TRANS_ONLY:
        for (int32_t i = 0; i < vertexCount; ++i) {
            transVertices[i].position *= m;
            transVertices[i].normal *= m;
        }
        break;
    default:
        break;
    }
}

void Mesh::LocalToWorld(int32_t mode) {
    if (!IsLive())
        return;
    // Whole vertices are copied so normals and texture coordinates carry over;
    // TRANSFORM_LOCAL_ONLY has no case here and does nothing.
    if (mode == TRANSFORM_LOCAL_TO_TRANS) {
        for (int32_t i = 0; i < vertexCount; ++i) {
            transVertices[i] = localVertices[i];
            transVertices[i].position = localVertices[i].position + worldPos;
        }
    } else if (mode == TRANSFORM_TRANS_ONLY) {
        for (int32_t i = 0; i < vertexCount; ++i) {
            Vector4& p = transVertices[i].position;
            p.x += worldPos.x;
            p.y += worldPos.y;
            p.z += worldPos.z;
        }
    }
}

bool Mesh::Cull(const Camera& camera) {
    if (!IsLive())
        return false;
    const float r = maxRadius;
    const Vector4 c = worldPos * camera.worldToCamera;
    // The sphere's centre is taken into camera space, and the mesh is culled when the whole sphere
    // lies nearer than nearZ or beyond farZ.
    bool culled = c.z + r < camera.nearZ || c.z - r > camera.farZ;
    if (!culled) {
        if (std::fabs(static_cast<double>(camera.fov) - static_cast<double>(kHalfPi)) < 1e-6) {
            // A 90-degree view: both side planes are at 45 degrees.
            float t = r * kSqrt2;
            // The plane x = z has unit normal (1, -1)/√2, so the sphere lies wholly outside when
            // (|x| - z)/√2 > r, that is |x| > z + r·√2.
            culled = Fabs(c.x) > c.z + t || Fabs(c.y) > c.z + t;
        } else {
            // For half-angle h, the side plane x·cos h = z·sin h is passed by more than r when
            // |x|·cos h > z·sin h + r.
            float h = c.z * camera.sinHalfFov + r;
            culled = Fabs(c.x * camera.cosHalfFov) > h || Fabs(c.y * camera.cosHalfFov) > h;
        }
    }
    // Only sets MESH_CULLED; nothing here clears it, which ResetFrameState does.
    if (culled) {
        state |= MESH_CULLED;
        return false;
    }
    return true;
}

void Mesh::RemoveBackfaces(const Camera& camera) {
    if (!IsLive() || (state & MESH_CULLED))
        return;
    for (int32_t i = 0; i < polygonCount; ++i) {
        MeshPolygon& p = polygons[i];
        Vector4 toCamera = camera.position - localVertices[p.indices[0]].position;
        // A polygon faces away when its normal and the direction from its first corner to the
        // camera are at least 90 degrees apart; two-sided polygons are kept.
        if (Dot(p.normal, toCamera) <= 0 && !(p.attr & POLY_TWO_SIDED))
            p.state |= POLY_BACKFACE;
    }
}

void Mesh::WorldToCamera(const Camera& camera) {
    if (!IsLive() || (state & MESH_CULLED))
        return;
    const Matrix4& m = camera.worldToCamera;
    for (int32_t i = 0; i < vertexCount; ++i) {
        transVertices[i].position *= m;
        transVertices[i].normal *= m;
    }
    // A corner at or behind the eye cannot be projected: its polygon is
    // clipped, and the projection steps leave such vertices alone.
    for (int32_t i = 0; i < polygonCount; ++i) {
        MeshPolygon& p = polygons[i];
        // Written as a negated test so that a NaN depth also marks the polygon clipped.
        for (int32_t index : p.indices)
            if (!(transVertices[index].position.z > 0))
                p.state |= POLY_CLIPPED;
    }
}

void Mesh::CameraToPerspective(const Camera& camera) {
    if (!IsLive() || (state & MESH_CULLED))
        return;
    const float d = camera.viewDistance;
    const float dy = d * camera.aspectRatio;
    for (int32_t i = 0; i < vertexCount; ++i) {
        Vector4& p = transVertices[i].position;
        if (!(p.z > 0))
            continue;
        // Example: d = 1, z = 4 and x = 2 give 0.5; y uses d times the aspect ratio instead.
        p.x = (d / p.z) * p.x;
        p.y = (dy / p.z) * p.y;
    }
}

void Mesh::PerspectiveToScreen(const Camera& camera) {
    if (!IsLive() || (state & MESH_CULLED))
        return;
    const float alpha = 0.5f * camera.viewportWidth - 0.5f;
    const float beta = 0.5f * camera.viewportHeight - 0.5f;
    for (int32_t i = 0; i < vertexCount; ++i) {
        Vector4& p = transVertices[i].position;
        // Maps -1..1 onto 0..width-1 and flips y: a 640-pixel viewport gives alpha = 319.5, so x =
        // -1 lands on 0 and x = 1 on 639.
        p.x = alpha * p.x + alpha;
        p.y = beta - beta * p.y;
    }
}

void Mesh::CameraToScreen(const Camera& camera) {
    if (!IsLive() || (state & MESH_CULLED))
        return;
    const float alpha = 0.5f * camera.viewportWidth - 0.5f;
    const float beta = 0.5f * camera.viewportHeight - 0.5f;
    // Folds the two previous steps into one: the view distance and aspect ratio are multiplied
    // into the screen scale, and one reciprocal of z serves both x and y.
    const float a = alpha * camera.viewDistance;
    const float b = beta * camera.viewDistance * camera.aspectRatio;
    for (int32_t i = 0; i < vertexCount; ++i) {
        Vector4& p = transVertices[i].position;
        if (!(p.z > 0))
            continue;
        float s = 1.0f / p.z;
        p.x = (a * p.x) * s + alpha;
        p.y = beta - (b * p.y) * s;
    }
}
