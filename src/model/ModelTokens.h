#pragma once

#include "core/String.h"

#include <cstdint>
#include <istream>
#include <vector>

struct ModelLoadReport;

// Helpers the text model loaders share: typed token reads and the size of
// the open file, which bounds how many records a header may promise.
namespace model {

// The largest model file read: the loaders count records in 32 bits, and
// every record takes at least a byte.
constexpr uint64_t MAX_FILE_BYTES = INT32_MAX;

// Reads a whole model file (see platform::ReadFileBytes); false when it is
// missing, not a regular file, too large or unreadable, and then `report`,
// if given, says which in the reader's words.
bool ReadModelFile(const String& fileName, std::vector<uint8_t>& bytes,
                   ModelLoadReport* report = nullptr);

bool ReadIdent(std::istream& in, String& out);
bool ReadNumber(std::istream& in, String& out);
bool ReadInt(std::istream& in, int32_t& value);
bool ReadFloat(std::istream& in, float& value);

// Bytes in the stream from its start to its end; the read position is kept.
int64_t StreamSize(std::istream& in);

} // namespace model
