#pragma once

#include "core/String.h"

#include <cstdint>
#include <fstream>

// Helpers the text model loaders share: typed token reads and the size of
// the open file, which bounds how many records a header may promise.
namespace model {

bool ReadIdent(std::istream& in, String& out);
bool ReadNumber(std::istream& in, String& out);
bool ReadInt(std::istream& in, int32_t& value);
bool ReadFloat(std::istream& in, float& value);

// Bytes in the stream from its start to its end; the read position is kept.
int64_t StreamSize(std::istream& in);

} // namespace model
