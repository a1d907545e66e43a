// Any byte sequence must give a finite token sequence with no crash and no
// read outside a buffer, with or without the loaders' push-backs.
#include "core/Tokenizer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    String text;
    // Every call consumes at least one byte, and a push-back after a word
    // (as the MYF loader does) gives back at most the word's first byte: the
    // count of calls stays within twice the input plus the final end.
    size_t calls = 0;
    for (;;) {
        TokenKind kind = ReadToken(in, text);
        if (++calls > 2 * size + 2)
            std::abort();
        if (text.Length() > static_cast<int32_t>(size))
            std::abort();
        if (kind == TOKEN_END && in.eof())
            break;
        // Re-read one-letter words once, the loader's use of UngetChar.
        if (kind == TOKEN_IDENT && text.Length() == 1) {
            char first = text.CStr()[0];
            UngetChar(in);
            if (ReadToken(in, text) != TOKEN_IDENT || text.CStr()[0] != first)
                std::abort();
            ++calls;
        }
    }
    return 0;
}
