#pragma once

#include "math/Matrix4.h"
#include "render/BandSplit.h"
#include "render/RenderPolygon.h"

#include <cstdint>

class Camera;
class Mesh;
class Surface;
struct MeshPolygon;

// Render lists grow in steps of this many records.
constexpr int32_t RENDER_LIST_GROWTH = 64;

// The per-frame list of triangles to draw. Records keep their slots; only
// the order pointers move when the list is sorted. Storage grows and never
// shrinks while the list lives.
class RenderList {
  public:
    int32_t count = 0;
    int32_t capacity = 0;
    // Draw order. Whenever the arrays are (re)allocated every pointer is set
    // to its own slot, so a draw without a sort never follows a dangling one.
    RenderPolygon** order = nullptr;
    RenderPolygon* polygons = nullptr;
    // Cut polygons at the camera's near plane in WorldToCamera, so a camera
    // can stand inside a scene. Off, a polygon with a corner at or behind the
    // eye is dropped whole.
    bool nearClipping = true;
    // Draw textured polygons perspective-correct (and depth-test them on
    // 1/z) instead of with the affine fillers.
    bool perspectiveTexturing = false;

    RenderList();
    ~RenderList();
    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;

    void Reset() { count = 0; }
    void Add(const RenderPolygon& record);
    // Copies every active, unculled polygon of a live mesh with its world-space vertices.
    void InsertMesh(const Mesh& mesh);
    // Copies one polygon with the vertices of its own vertex list.
    void InsertPolygon(const MeshPolygon& polygon);

    void RemoveBackfaces(const Camera& camera);
    // To camera space with the depth key of SortKeyMode. With nearClipping a
    // polygon partly nearer than the camera's nearZ is cut at that plane
    // into one or two triangles (the second appended to the list) and one
    // wholly nearer is marked POLY_CLIPPED. Whatever is left with a corner
    // at z <= 0 is marked POLY_CLIPPED too: it cannot be projected.
    void WorldToCamera(const Camera& camera);
    void CameraToScreen(const Camera& camera);
    void CameraToPerspective(const Camera& camera);
    void PerspectiveToScreen(const Camera& camera);
    void Transform(const Matrix4& matrix);
    // Packs lit colours from the materials and the light table.
    void Light();
    // Far to near (largest depth first), or near to far when frontToBack.
    void Sort(bool frontToBack);
    // Hands every polygon in draw order to its filler (rasterizer side).
    void Draw(Surface& surface);

  private:
    // Sort scratch, two entries per slot: a radix sort over keys that lie
    // together in memory rather than behind the order pointers.
    struct SortEntry {
        uint32_t key;
        int32_t slot;
    };
    SortEntry* sortEntries = nullptr;
    // Draw's bands when several threads draw, kept from frame to frame.
    BandSplit split;

    // Grows the arrays to a multiple of the growth step holding `records`.
    void Reserve(int64_t records);
    void PointOrderAtSlots();
    // Cuts the camera-space polygon in `slot` at the near plane, appending a
    // second piece when the cut leaves a quadrilateral.
    void ClipAtNearPlane(int32_t slot, float nearZ);
};
