#include "model/assimp/AssimpReader.h"

#include "model/ImportedModel.h"
#include "model/ModelLoadReport.h"
#include "model/ModelTokens.h"
#include "model/PolygonTriangulation.h"
#include "platform/FileBytes.h"

#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// A file held whole in memory, read-only. Some of the library's readers,
// given a damaged file, keep asking for bytes at its end for ever (the PLY
// reader of assimp 5.2 does). Such a reader is stopped the way the library's
// own readers give up on a file: by throwing an exception, which the library
// catches around every reader and reports as the import's error.
class WholeFileStream : public Assimp::IOStream {
  public:
    explicit WholeFileStream(std::vector<uint8_t> file) : bytes(std::move(file)) {}

    size_t Read(void* buffer, size_t size, size_t count) override {
        if (size == 0 || count == 0)
            return 0;
        size_t whole = std::min(count, (bytes.size() - position) / size);
        // An empty file has no bytes, and its vector no address to copy from.
        if (whole > 0)
            std::memcpy(buffer, bytes.data() + position, whole * size);
        position += whole * size;
        delivered += whole * size;
        emptyReads = whole == 0 ? emptyReads + 1 : 0;
        if (emptyReads > kMaxEmptyReads || delivered / kMaxPasses > bytes.size() + kSlack)
            throw std::runtime_error("the file ends where its reader expects more");
        return whole;
    }
    size_t Write(const void*, size_t, size_t) override { return 0; }
    aiReturn Seek(size_t offset, aiOrigin origin) override {
        size_t base = origin == aiOrigin_SET ? 0 : origin == aiOrigin_CUR ? position : bytes.size();
        if (offset > bytes.size() - base)
            return aiReturn_FAILURE;
        position = base + offset;
        return aiReturn_SUCCESS;
    }
    size_t Tell() const override { return position; }
    size_t FileSize() const override { return bytes.size(); }
    void Flush() override {}

  private:
    // Reads in a row that find nothing left, and passes over the whole file,
    // beyond which a reader is taken to be stuck.
    static constexpr int kMaxEmptyReads = 1000;
    static constexpr size_t kMaxPasses = 64;
    static constexpr size_t kSlack = 1 << 20;

    std::vector<uint8_t> bytes;
    size_t position = 0;
    size_t delivered = 0;
    int emptyReads = 0;
};

// Opens files for the library only for reading, only regular files, and
// reads each whole at once, so nothing it is pointed at can block it.
class WholeFileSystem : public Assimp::IOSystem {
  public:
    bool Exists(const char* path) const override {
        struct stat info;
        return stat(path, &info) == 0 && S_ISREG(info.st_mode);
    }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* path, const char* mode) override {
        if (std::strchr(mode, 'w') || std::strchr(mode, 'a') || std::strchr(mode, '+') ||
            !Exists(path))
            return nullptr;
        std::vector<uint8_t> file;
        if (!model::ReadModelFile(String(path), file))
            return nullptr;
        return new WholeFileStream(std::move(file));
    }
    void Close(Assimp::IOStream* stream) override { delete stream; }
};

bool IsFinite(const aiVector3D& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Drops the faces of `mesh` that name a vertex it does not have or one at a
// NaN or infinite coordinate, counting them, then zeroes such coordinates:
// the library's own steps index and sort vertices without checking them.
void DropUnusableFaces(aiMesh& mesh, ModelLoadReport& report) {
    std::vector<bool> finite(mesh.mNumVertices, true);
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        if (!IsFinite(mesh.mVertices[i])) {
            finite[i] = false;
            mesh.mVertices[i] = aiVector3D(0, 0, 0);
        }
    }
    unsigned kept = 0;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        aiFace& face = mesh.mFaces[f];
        bool inRange = face.mNumIndices > 0 && face.mIndices != nullptr;
        bool allFinite = true;
        for (unsigned k = 0; inRange && k < face.mNumIndices; ++k) {
            inRange = face.mIndices[k] < mesh.mNumVertices;
            allFinite = allFinite && inRange && finite[face.mIndices[k]];
        }
        if (!inRange)
            ++report.outOfRangePolygons;
        else if (!allFinite)
            ++report.nonFinitePolygons;
        else {
            // Swapping keeps every index block owned by some face of the
            // array, which frees them all.
            std::swap(face.mNumIndices, mesh.mFaces[kept].mNumIndices);
            std::swap(face.mIndices, mesh.mFaces[kept].mIndices);
            ++kept;
        }
    }
    mesh.mNumFaces = kept;
}

unsigned PrimitiveType(unsigned corners) {
    return corners == 1   ? aiPrimitiveType_POINT
           : corners == 2 ? aiPrimitiveType_LINE
           : corners == 3 ? aiPrimitiveType_TRIANGLE
                          : aiPrimitiveType_POLYGON;
}

// Splits every face of more than three corners into triangles by the
// engine's own ear clipping: the library's triangulation covers the notch of
// some concave polygons (an L-shaped hexagon, for one).
void SplitPolygons(aiMesh& mesh) {
    std::vector<std::vector<int32_t>> splits(mesh.mNumFaces);
    size_t total = 0;
    std::vector<float> corners;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices <= 3) {
            ++total;
            continue;
        }
        corners.clear();
        for (unsigned k = 0; k < face.mNumIndices; ++k) {
            const aiVector3D& p = mesh.mVertices[face.mIndices[k]];
            corners.insert(corners.end(), {p.x, p.y, p.z});
        }
        TriangulatePolygon(corners, splits[f]);
        total += splits[f].size() / 3;
    }
    if (total == mesh.mNumFaces)
        return;
    auto* faces = new aiFace[total];
    size_t out = 0;
    unsigned types = 0;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices <= 3) {
            std::swap(faces[out].mNumIndices, face.mNumIndices);
            std::swap(faces[out].mIndices, face.mIndices);
            types |= PrimitiveType(faces[out++].mNumIndices);
            continue;
        }
        for (size_t t = 0; t < splits[f].size(); t += 3) {
            faces[out].mNumIndices = 3;
            faces[out].mIndices = new unsigned[3];
            for (size_t k = 0; k < 3; ++k)
                faces[out].mIndices[k] = face.mIndices[splits[f][t + k]];
            ++out;
            types |= aiPrimitiveType_TRIANGLE;
        }
    }
    delete[] mesh.mFaces;
    mesh.mFaces = faces;
    mesh.mNumFaces = unsigned(total);
    mesh.mPrimitiveTypes = types;
}

// Removes the meshes that have no face left (the library refuses a scene
// holding one) and renumbers the nodes' references to the others.
void RemoveEmptyMeshes(aiScene& scene) {
    std::vector<int> newIndex(scene.mNumMeshes, -1);
    unsigned kept = 0;
    for (unsigned i = 0; i < scene.mNumMeshes; ++i) {
        if (scene.mMeshes[i]->mNumFaces == 0) {
            delete scene.mMeshes[i];
            continue;
        }
        newIndex[i] = int(kept);
        scene.mMeshes[kept++] = scene.mMeshes[i];
    }
    for (unsigned i = kept; i < scene.mNumMeshes; ++i)
        scene.mMeshes[i] = nullptr;
    scene.mNumMeshes = kept;

    std::vector<aiNode*> pending{scene.mRootNode};
    while (!pending.empty()) {
        aiNode* node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        unsigned refs = 0;
        for (unsigned k = 0; k < node->mNumMeshes; ++k) {
            unsigned old = node->mMeshes[k];
            if (old < newIndex.size() && newIndex[old] >= 0)
                node->mMeshes[refs++] = unsigned(newIndex[old]);
        }
        node->mNumMeshes = refs;
        for (unsigned c = 0; c < node->mNumChildren; ++c)
            pending.push_back(node->mChildren[c]);
    }
}

// Whether any face has three corners or more: points and lines are dropped.
bool HasPolygon(const aiScene& scene) {
    for (unsigned i = 0; i < scene.mNumMeshes; ++i)
        for (unsigned f = 0; f < scene.mMeshes[i]->mNumFaces; ++f)
            if (scene.mMeshes[i]->mFaces[f].mNumIndices >= 3)
                return true;
    return false;
}

uint8_t Channel(float value) {
    if (!(value > 0))
        return 0;
    return value >= 1 ? 255 : uint8_t(value * 255.0f + 0.5f);
}

// The base colour (glTF) or else the diffuse colour, and the texture of
// either; embedded images are copied out of the scene.
ImportedMaterial ReadMaterial(const aiScene& scene, const aiMaterial& source) {
    ImportedMaterial material;
    aiColor4D color;
    if (source.Get(AI_MATKEY_BASE_COLOR, color) == aiReturn_SUCCESS ||
        source.Get(AI_MATKEY_COLOR_DIFFUSE, color) == aiReturn_SUCCESS)
        material.color = Color(Channel(color.r), Channel(color.g), Channel(color.b), 255);

    aiString path;
    if (source.GetTexture(aiTextureType_BASE_COLOR, 0, &path) != aiReturn_SUCCESS &&
        source.GetTexture(aiTextureType_DIFFUSE, 0, &path) != aiReturn_SUCCESS)
        return material;
    material.texture = path.C_Str();
    const aiTexture* embedded = scene.GetEmbeddedTexture(path.C_Str());
    // Only compressed images (PNG, JPEG, ...) are taken; height 0 marks them.
    if (embedded && embedded->mHeight == 0 && embedded->pcData) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(embedded->pcData);
        material.embedded.assign(bytes, bytes + embedded->mWidth);
        material.embeddedFormat = String(".") + String(embedded->achFormatHint);
    }
    return material;
}

// One mesh of the flattened scene, mirrored into the engine's left-handed
// space: z turns round and so does the winding, so faces that faced the
// viewer still do.
ImportedPart ReadPart(const aiMesh& mesh) {
    ImportedPart part;
    part.material = int32_t(mesh.mMaterialIndex);
    part.vertices.resize(mesh.mNumVertices);
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        Vertex& v = part.vertices[i];
        const aiVector3D& p = mesh.mVertices[i];
        v.position = Vector4(p.x, p.y, -p.z, 1.0f);
        if (mesh.mNormals) {
            const aiVector3D& n = mesh.mNormals[i];
            v.normal = Vector4(n.x, n.y, -n.z, 1.0f);
        }
        if (mesh.mTextureCoords[0]) {
            const aiVector3D& uv = mesh.mTextureCoords[0][i];
            v.texCoord = TexCoord{uv.x, uv.y};
        }
    }
    part.indices.reserve(size_t(mesh.mNumFaces) * 3);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3)
            continue; // points and lines were sorted out; nothing else is left
        part.indices.push_back(int32_t(face.mIndices[0]));
        part.indices.push_back(int32_t(face.mIndices[2]));
        part.indices.push_back(int32_t(face.mIndices[1]));
    }
    return part;
}

} // namespace

unsigned AssimpPostProcessing() {
    // Validation comes first: the steps after it trust the indices.
    return aiProcess_ValidateDataStructure | aiProcess_Triangulate | aiProcess_SortByPType |
           aiProcess_PreTransformVertices | aiProcess_JoinIdenticalVertices |
           aiProcess_GenSmoothNormals | aiProcess_FlipUVs;
}

bool ReadWithAssimp(const String& fileName, ImportedModel& model, ModelLoadReport& report) {
    // The library says only that it cannot open a file; the reader knows why.
    platform::ReadOnlyFile file;
    platform::FileReadResult opened = file.Open(fileName.CStr(), model::MAX_FILE_BYTES);
    if (opened != platform::FileReadResult::OK) {
        report.error = platform::DescribeFileRead(opened);
        return false;
    }
    Assimp::Importer importer;
    importer.SetIOHandler(new WholeFileSystem);
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE,
                                aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    const aiScene* read = importer.ReadFile(fileName.CStr(), 0);
    if (!read) {
        report.error = importer.GetErrorString();
        return false;
    }
    // The scene is the importer's; it is edited in place before the steps
    // below, which is what the library's own pre-processing does too.
    aiScene& scene = *const_cast<aiScene*>(read);
    for (unsigned i = 0; i < scene.mNumMeshes; ++i) {
        DropUnusableFaces(*scene.mMeshes[i], report);
        SplitPolygons(*scene.mMeshes[i]);
    }
    RemoveEmptyMeshes(scene);
    if (!HasPolygon(scene)) {
        report.error = "no triangles to draw";
        return false;
    }

    const aiScene* done = importer.ApplyPostProcessing(AssimpPostProcessing());
    if (!done) {
        report.error = importer.GetErrorString();
        return false;
    }
    for (unsigned i = 0; i < done->mNumMaterials; ++i)
        model.materials.push_back(ReadMaterial(*done, *done->mMaterials[i]));
    for (unsigned i = 0; i < done->mNumMeshes; ++i)
        if (done->mMeshes[i]->mPrimitiveTypes & aiPrimitiveType_TRIANGLE)
            model.parts.push_back(ReadPart(*done->mMeshes[i]));
    return true;
}
