#include "scenes/WalkCollision.h"

#include "model/Mesh.h"

#include <algorithm>
#include <cmath>

namespace {

// How far from upright a face may lean and still be a wall.
constexpr float kUprightNormalY = 0.1f;
// Pushes out of one thing can push into another (a corner); a few rounds
// settle every corner the world has.
constexpr int kRounds = 4;

// Moves (x, z) out to `radius` from the point (px, pz), along the line
// between them; a walker exactly on the point is left where it is.
void PushAway(float& x, float& z, float px, float pz, float radius) {
    const float dx = x - px, dz = z - pz;
    const float distance = std::sqrt(dx * dx + dz * dz);
    if (distance >= radius || distance == 0)
        return;
    x = px + dx * (radius / distance);
    z = pz + dz * (radius / distance);
}

} // namespace

void WalkCollision::AddUprightFaces(const Mesh& mesh, float bodyLow, float bodyHigh) {
    for (int32_t i = 0; i < mesh.polygonCount; ++i) {
        const MeshPolygon& polygon = mesh.polygons[i];
        if (std::fabs(polygon.normal.y) > kUprightNormalY)
            continue;
        Vector4 corner[3];
        float low = INFINITY, high = -INFINITY;
        for (int k = 0; k < 3; ++k) {
            const Vector4& p = polygon.vertexList[polygon.indices[k]].position;
            corner[k] =
                Vector4(p.x + mesh.worldPos.x, p.y + mesh.worldPos.y, p.z + mesh.worldPos.z, 1);
            low = std::min(low, corner[k].y);
            high = std::max(high, corner[k].y);
        }
        if (high <= bodyLow || low >= bodyHigh)
            continue;
        // An upright triangle covers, on the floor plan, the segment between
        // its two corners farthest apart there.
        int32_t a = 0, b = 1;
        float longest = -1;
        for (int p = 0; p < 3; ++p)
            for (int q = p + 1; q < 3; ++q) {
                const float dx = corner[p].x - corner[q].x, dz = corner[p].z - corner[q].z;
                if (dx * dx + dz * dz > longest) {
                    longest = dx * dx + dz * dz;
                    a = p, b = q;
                }
            }
        segments.push_back({corner[a].x, corner[a].z, corner[b].x, corner[b].z});
    }
}

void WalkCollision::Resolve(float& x, float& z, float radius) const {
    for (int round = 0; round < kRounds; ++round) {
        for (const Segment& s : segments) {
            const float ex = s.bx - s.ax, ez = s.bz - s.az;
            const float length2 = ex * ex + ez * ez;
            float t = length2 > 0 ? ((x - s.ax) * ex + (z - s.az) * ez) / length2 : 0;
            t = std::clamp(t, 0.0f, 1.0f);
            PushAway(x, z, s.ax + t * ex, s.az + t * ez, radius);
        }
        for (const Circle& c : circles)
            PushAway(x, z, c.x, c.z, radius + c.radius);
    }
}
