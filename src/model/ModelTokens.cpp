/*
 * Helpers the model readers share: reading a whole file into memory up to a size cap, typed token
 * reads built on ReadToken, and the byte size of a stream.
 */
#include "model/ModelTokens.h"

#include "core/Tokenizer.h"
#include "model/ModelLoadReport.h"
#include "platform/FileBytes.h"

namespace model {

bool ReadModelFile(const String& fileName, std::vector<uint8_t>& bytes, ModelLoadReport* report) {
    platform::FileReadResult read = platform::ReadFileBytes(fileName.CStr(), MAX_FILE_BYTES, bytes);
    if (read == platform::FileReadResult::OK)
        return true;
    // Any result other than OK is turned into text for the report, when one is given.
    if (report)
        report->error = platform::DescribeFileRead(read);
    return false;
}

bool ReadIdent(std::istream& in, String& out) {
    return ReadToken(in, out) == TOKEN_IDENT;
}

bool ReadNumber(std::istream& in, String& out) {
    return ReadToken(in, out) == TOKEN_NUMBER;
}

bool ReadInt(std::istream& in, int32_t& value) {
    String token;
    if (!ReadNumber(in, token))
        return false;
    value = token.ToInt();
    return true;
}

bool ReadFloat(std::istream& in, float& value) {
    String token;
    if (!ReadNumber(in, token))
        return false;
    value = token.ToFloat();
    return true;
}

int64_t StreamSize(std::istream& in) {
    std::streampos here = in.tellg();
    in.seekg(0, std::ios::end);
    std::streampos end = in.tellg();
    in.seekg(here);
    // Measures the whole stream from its start, not what is left after the read position; a failed
    // tellg gives 0.
    return end < 0 ? 0 : static_cast<int64_t>(end);
}

} // namespace model
