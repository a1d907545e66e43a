// The MYF reader: an object name, then one-letter commands in any order:
// m (material), v (vertex with texture coordinates), p (polygon, split into
// a strip of triangles).
#include "model/Mesh.h"

#include "core/MemoryStream.h"
#include "core/Tokenizer.h"
#include "model/ModelLoadReport.h"
#include "model/ModelTokens.h"
#include "model/Texture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

int32_t ColorChannel(int32_t value) {
    return std::clamp(value, 0, 255);
}

// How many records to reserve when `needed` must fit: files list vertices
// and polygons one command at a time, and growing by one step of 64 each
// time would copy a large model's lists over and over. Doubling keeps the
// capacities multiples of 64 and the copying linear.
int64_t Headroom(int64_t needed, int32_t capacity) {
    if (needed <= capacity)
        return needed;
    return std::max<int64_t>(needed, std::min<int64_t>(2 * int64_t{capacity}, MESH_MAX_RECORDS));
}

class MyfReader {
  public:
    MyfReader(std::istream& in, Mesh& mesh, ModelLoadReport* report)
        : in(in), mesh(mesh), report(report), fileSize(model::StreamSize(in)),
          firstPolygon(mesh.polygonCount) {}

    bool Read();
    // The first polygon of this load that names a vertex or material the mesh
    // does not have, or polygonCount when there is none.
    int32_t FirstDanglingPolygon() const;

  private:
    bool ReadMaterial();
    bool ReadVertex();
    bool ReadPolygon();
    bool ReadTexture(Material& material);
    void AppendTriangle(int32_t a, int32_t b, int32_t c, uint32_t attr, Material* material);

    std::istream& in;
    Mesh& mesh;
    ModelLoadReport* report;
    const int64_t fileSize;
    const int32_t firstPolygon;
};

bool MyfReader::Read() {
    if (ReadToken(in, mesh.name) != TOKEN_IDENT)
        return false;
    String command;
    while (!in.eof()) {
        TokenKind kind = ReadToken(in, command);
        if (command.IsEmpty())
            break;
        if (kind != TOKEN_IDENT || command.Length() != 1)
            return false;
        bool read = true;
        switch (command.CStr()[0]) {
        case 'm':
            read = ReadMaterial();
            break;
        case 'v':
            read = ReadVertex();
            break;
        case 'p':
            read = ReadPolygon();
            break;
        default: // other commands are skipped, their operands read as commands
            break;
        }
        if (!read)
            return false;
    }
    // Vertices and materials may follow the polygons that use them, so the
    // references are checked only now.
    return FirstDanglingPolygon() == mesh.polygonCount;
}

bool MyfReader::ReadMaterial() {
    // A 33rd material has no slot: refused before anything is allocated for it.
    if (mesh.materialCount >= MESH_MAX_MATERIALS)
        return false;
    String shading;
    int32_t r = 0, g = 0, b = 0;
    if (!model::ReadIdent(in, shading) || !model::ReadInt(in, r) || !model::ReadInt(in, g) ||
        !model::ReadInt(in, b))
        return false;
    shading.ToLower();
    // Channels saturate to 0..255: the packers have no room for anything else.
    const Color color(ColorChannel(r), ColorChannel(g), ColorChannel(b), 255);
    Material material;
    if (shading == "pure") {
        material.SetPure(color, nullptr, false);
    } else {
        float ka = 0, kd = 0, ke = 0;
        if (!model::ReadFloat(in, ka) || !model::ReadFloat(in, kd) || !model::ReadFloat(in, ke))
            return false;
        if (shading == "flat")
            material.SetFlat(color, ka, kd, ke, nullptr, false);
        else if (shading == "gouraud")
            material.SetGouraud(color, ka, kd, ke, nullptr, false);
        else
            return false;
    }
    if (!ReadTexture(material))
        return false;
    mesh.materials[mesh.materialCount++] = material;
    return true;
}

// An optional quoted file name. Anything else is given back one character,
// so that a one-letter command right after the material is read again.
bool MyfReader::ReadTexture(Material& material) {
    String token;
    TokenKind kind = ReadToken(in, token);
    if (kind == TOKEN_STRING) {
        auto texture = std::make_unique<Texture>();
        if (!texture->Load(token)) {
            if (report)
                report->error = String("texture '") + token + "' cannot be loaded";
            return false; // freed here: no material holds it
        }
        material.texture = texture.release();
    } else if (!(kind == TOKEN_END && in.eof())) {
        // At the end of the file there is nothing to give back: stepping back
        // would read the material's last number again as a command.
        UngetChar(in);
    }
    return true;
}

bool MyfReader::ReadVertex() {
    if (!mesh.ReserveVertices(
            static_cast<int32_t>(Headroom(mesh.vertexCount + 1, mesh.vertexCapacity))))
        return false;
    Vertex& v = mesh.localVertices[mesh.vertexCount];
    if (!model::ReadFloat(in, v.position.x) || !model::ReadFloat(in, v.position.y) ||
        !model::ReadFloat(in, v.position.z) || !model::ReadFloat(in, v.texCoord.u) ||
        !model::ReadFloat(in, v.texCoord.v))
        return false;
    v.position.w = 1.0f;
    ++mesh.vertexCount;
    return true;
}

bool MyfReader::ReadPolygon() {
    int32_t corners = 0;
    if (!model::ReadInt(in, corners) || corners < 3)
        return false;
    // Every corner takes at least a byte of the file, which bounds the
    // reservation before anything is allocated.
    const int64_t needed = static_cast<int64_t>(mesh.polygonCount) + corners - 2;
    if (corners > fileSize || needed > MESH_MAX_RECORDS ||
        !mesh.ReservePolygons(static_cast<int32_t>(Headroom(needed, mesh.polygonCapacity))))
        return false;
    String token;
    TokenKind kind = ReadToken(in, token);
    uint32_t attr = 0;
    int32_t materialIndex = 0;
    if (kind == TOKEN_IDENT) {
        token.ToLower();
        if (token != "twosided" || !model::ReadInt(in, materialIndex))
            return false;
        attr = POLY_TWO_SIDED;
    } else if (kind == TOKEN_NUMBER) {
        materialIndex = token.ToInt();
    } else {
        return false;
    }
    if (materialIndex < 0 || materialIndex >= MESH_MAX_MATERIALS)
        return false;
    Material* material = &mesh.materials[materialIndex];
    int32_t a = 0, b = 0;
    if (!model::ReadInt(in, a) || !model::ReadInt(in, b))
        return false;
    // A strip: each triangle takes the previous one's last two corners in order.
    for (int32_t j = 2; j < corners; ++j) {
        int32_t c = 0;
        if (!model::ReadInt(in, c))
            return false;
        AppendTriangle(a, b, c, attr, material);
        a = b;
        b = c;
    }
    return true;
}

void MyfReader::AppendTriangle(int32_t a, int32_t b, int32_t c, uint32_t attr, Material* material) {
    MeshPolygon& p = mesh.polygons[mesh.polygonCount++];
    p.attr = attr;
    p.state = POLY_ACTIVE;
    p.material = material;
    p.vertexList = mesh.localVertices;
    p.indices[0] = a;
    p.indices[1] = b;
    p.indices[2] = c;
}

int32_t MyfReader::FirstDanglingPolygon() const {
    for (int32_t i = firstPolygon; i < mesh.polygonCount; ++i) {
        const MeshPolygon& p = mesh.polygons[i];
        if (p.material - mesh.materials >= mesh.materialCount)
            return i;
        for (int32_t index : p.indices)
            if (index < 0 || index >= mesh.vertexCount)
                return i;
    }
    return mesh.polygonCount;
}

} // namespace

bool Mesh::LoadMYF(const String& fileName, ModelLoadReport* report) {
    std::vector<uint8_t> file;
    if (!model::ReadModelFile(fileName, file, report))
        return false;
    MemoryStream in(file.data(), file.size());
    state = 0;
    MyfReader reader(in, *this, report);
    if (!reader.Read()) {
        // A failed model is never drawn, but its normals and radii may still be
        // computed: no polygon may keep a corner or material that is not there.
        polygonCount = reader.FirstDanglingPolygon();
        return false;
    }
    state = MESH_ACTIVE | MESH_VISIBLE;
    return true;
}
