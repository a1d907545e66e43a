/*
 * Runs an import function in a forked child and carries its model and report back over a pipe. The
 * parent reads the child's stream until end of file or a deadline, then reaps the child and
 * decodes the stream; a timeout kills the child. Any short or inconsistent read marks the Wire
 * bad, and Decode turns that into an error.
 */
#include "model/ImportInChild.h"

#include "model/ImportedModel.h"
#include "model/ModelLoadReport.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

bool importInChildProcess = true;

namespace {

// What crosses the pipe: plain bytes, written and read in the same order.
class Wire {
  public:
    std::vector<uint8_t> bytes;
    size_t at = 0;
    // Cleared by the first short or malformed read; every later Get then returns a zero value and
    // leaves the cursor alone.
    bool ok = true;

    // Copies the raw object bytes, so T must be trivially copyable; both ends share one layout
    // because the child is a fork of the same program.
    template <typename T> void Put(const T& value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
    }
    // A length-prefixed block: a 3-byte block takes 8 + 3 = 11 bytes.
    void PutBlock(const void* data, size_t size) {
        Put(uint64_t(size));
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    void PutString(const String& text) { PutBlock(text.CStr(), size_t(text.Length())); }

    template <typename T> T Get() {
        T value{};
        if (ok && bytes.size() - at >= sizeof value) {
            std::memcpy(&value, bytes.data() + at, sizeof value);
            at += sizeof value;
        } else {
            ok = false;
        }
        return value;
    }
    // A block of `count` records of `recordSize` bytes; null when the wire
    // holds fewer bytes than that.
    const uint8_t* GetBlock(size_t recordSize, size_t& count) {
        uint64_t size = Get<uint64_t>();
        // Fails on a zero record size, on a length that is not a whole number of records, or on
        // one past the remaining bytes; for example, 25 bytes of 12-byte records fails because 25
        // % 12 is 1.
        if (!ok || recordSize == 0 || size % recordSize != 0 || size > bytes.size() - at) {
            ok = false;
            count = 0;
            return nullptr;
        }
        count = size_t(size / recordSize);
        const uint8_t* p = bytes.data() + at;
        at += size_t(size);
        return p;
    }
    String GetString() {
        size_t count = 0;
        const uint8_t* p = GetBlock(1, count);
        return p ? String(std::string(reinterpret_cast<const char*>(p), count).c_str()) : String();
    }
};

// This sequence is the wire format: Decode reads the same fields in the same order, so any change
// must be made in both.
void Encode(bool loaded, const ImportedModel& model, const ModelLoadReport& report, Wire& wire) {
    wire.Put(uint8_t(loaded));
    wire.PutString(report.error);
    wire.Put(uint64_t(report.warnings.size()));
    for (const String& warning : report.warnings)
        wire.PutString(warning);
    wire.Put(report.outOfRangePolygons);
    wire.Put(report.nonFinitePolygons);
    wire.Put(report.degeneratePolygons);
    wire.Put(uint64_t(model.materials.size()));
    for (const ImportedMaterial& m : model.materials) {
        wire.Put(m.color);
        wire.PutString(m.texture);
        wire.PutBlock(m.embedded.data(), m.embedded.size());
        wire.PutString(m.embeddedFormat);
    }
    wire.Put(uint64_t(model.parts.size()));
    for (const ImportedPart& part : model.parts) {
        wire.Put(part.material);
        // Raw vertex and index memory; Decode gets each count back by dividing the byte length by
        // the record size.
        wire.PutBlock(part.vertices.data(), part.vertices.size() * sizeof(Vertex));
        wire.PutBlock(part.indices.data(), part.indices.size() * sizeof(int32_t));
    }
}

bool Decode(Wire& wire, ImportedModel& model, ModelLoadReport& report) {
    bool loaded = wire.Get<uint8_t>() != 0;
    report.error = wire.GetString();
    // Each loop also stops once the wire goes bad, so a huge corrupt count cannot spin through
    // zero-value reads.
    for (uint64_t n = wire.Get<uint64_t>(); wire.ok && n > 0; --n)
        report.warnings.push_back(wire.GetString());
    report.outOfRangePolygons += wire.Get<int32_t>();
    report.nonFinitePolygons += wire.Get<int32_t>();
    report.degeneratePolygons += wire.Get<int32_t>();
    for (uint64_t n = wire.Get<uint64_t>(); wire.ok && n > 0; --n) {
        ImportedMaterial m;
        m.color = wire.Get<Color>();
        m.texture = wire.GetString();
        size_t count = 0;
        const uint8_t* embedded = wire.GetBlock(1, count);
        if (embedded)
            m.embedded.assign(embedded, embedded + count);
        m.embeddedFormat = wire.GetString();
        model.materials.push_back(std::move(m));
    }
    for (uint64_t n = wire.Get<uint64_t>(); wire.ok && n > 0; --n) {
        ImportedPart part;
        part.material = wire.Get<int32_t>();
        size_t count = 0;
        // An empty list has no storage to copy into.
        const uint8_t* v = wire.GetBlock(sizeof(Vertex), count);
        if (v && count > 0) {
            part.vertices.resize(count);
            std::memcpy(part.vertices.data(), v, count * sizeof(Vertex));
        }
        const uint8_t* i = wire.GetBlock(sizeof(int32_t), count);
        if (i && count > 0) {
            part.indices.resize(count);
            std::memcpy(part.indices.data(), i, count * sizeof(int32_t));
        }
        model.parts.push_back(std::move(part));
    }
    // The model may already hold partly read parts; only this result tells the caller the data is
    // bad.
    if (!wire.ok) {
        report.error = "the import process sent back a damaged result";
        return false;
    }
    return loaded;
}

// Loops because write may take fewer bytes than asked; EINTR retries, and any other error or a
// zero write fails.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

int64_t NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Reads the child's whole answer, or gives up at `deadline`.
bool ReadUntil(int fd, int64_t deadline, std::vector<uint8_t>& out) {
    uint8_t chunk[65536];
    for (;;) {
        int64_t left = deadline - NowMilliseconds();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, int(left > 1000 ? 1000 : left));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0)
            continue;
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // End of file means every write end is closed, normally by the child exiting, so the
        // answer is complete.
        if (n == 0)
            return true;
        out.insert(out.end(), chunk, chunk + n);
    }
}

} // namespace

bool ImportInChild(ImportFunction import, const String& fileName, ImportedModel& model,
                   ModelLoadReport& report) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        report.error = "cannot start the import process";
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        report.error = "cannot start the import process";
        return false;
    }
    // The import runs only here, so a crash or hang ends or stalls just this process.
    if (child == 0) {
        close(pipeEnds[0]);
        ImportedModel read;
        ModelLoadReport childReport;
        bool loaded = import(fileName, read, childReport);
        Wire wire;
        Encode(loaded, read, childReport, wire);
        bool sent = WriteAll(pipeEnds[1], wire.bytes.data(), wire.bytes.size());
        // _exit skips the atexit handlers and static destructors of this copied process; status 1
        // marks a failed send.
        _exit(sent ? 0 : 1);
    }
    // Without closing its own write end, the parent would never see end of file on the read end.
    close(pipeEnds[1]);
    struct stat info {};
    // For example, a 5 MiB file gives st_size >> 20 = 5 and a deadline 65000 ms away; a failed
    // stat counts as 0 MB.
    int64_t megabytes = stat(fileName.CStr(), &info) == 0 ? int64_t(info.st_size >> 20) : 0;
    int64_t deadline = NowMilliseconds() + 60000 + 1000 * megabytes;
    Wire wire;
    bool answered = ReadUntil(pipeEnds[0], deadline, wire.bytes);
    close(pipeEnds[0]);
    // The child is killed first so that the wait below cannot block on a hung child.
    if (!answered)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!answered) {
        report.error = "the import took too long and was stopped";
        return false;
    }
    // A signal or a non-zero status, including a failed send, fails the load even when bytes
    // arrived.
    if (WIFSIGNALED(status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        report.error = "the import library failed on this file (its process ended abnormally)";
        return false;
    }
    return Decode(wire, model, report);
}
