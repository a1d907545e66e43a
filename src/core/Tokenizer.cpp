#include "core/Tokenizer.h"

#include <limits>
#include <string>

namespace {

using Traits = std::istream::traits_type;

bool IsSpace(int c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsHexDigit(int c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsNumberPart(int c) {
    return IsDigit(c) || c == '.';
}
bool IsWordPart(int c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}

bool IsSymbol(int c) {
    for (const char* s = "!$%&()*,/:;<=>?@[\\]^{|}~"; *s; ++s)
        if (c == *s)
            return true;
    return false;
}

// Appends bytes while they pass; the first other byte is pushed back. The end
// of the input simply ends the token.
template <typename Predicate>
void ReadWhile(std::istream& stream, std::string& text, Predicate pass) {
    for (int c = stream.get(); c != Traits::eof(); c = stream.get()) {
        if (!pass(c)) {
            UngetChar(stream);
            return;
        }
        text += static_cast<char>(c);
    }
}

void ReadQuoted(std::istream& stream, std::string& text, int quote) {
    for (int c = stream.get(); c != Traits::eof() && c != quote; c = stream.get())
        text += static_cast<char>(c);
}

// The token is gathered in a std::string and handed to out in one append:
// String grows by a single byte per append once it is full, which would make
// a long token (a stray quote early in a large file) cost quadratic time.
TokenKind Deliver(String& out, const std::string& text, TokenKind kind) {
    out += text.c_str();
    return kind;
}

} // namespace

TokenKind ReadToken(std::istream& stream, String& out) {
    // Emptied in place: the buffer out already has is reused for the token.
    out.buffer[0] = '\0';
    out.length = 0;
    std::string text;
    for (;;) {
        int c;
        do {
            c = stream.get();
            if (c == Traits::eof())
                return TOKEN_END;
        } while (IsSpace(c));

        if (c == '"' || c == '\'') {
            ReadQuoted(stream, text, c);
            return Deliver(out, text, TOKEN_STRING);
        }
        if (c == '0') {
            int next = stream.get();
            if (next == 'x' || next == 'X') {
                text = {'0', static_cast<char>(next)};
                ReadWhile(stream, text, IsHexDigit);
                return Deliver(out, text, TOKEN_NUMBER);
            }
            if (next != Traits::eof())
                UngetChar(stream);
        }
        if (IsNumberPart(c) || c == '+' || c == '-') {
            text += static_cast<char>(c);
            ReadWhile(stream, text, IsNumberPart);
            return Deliver(out, text, TOKEN_NUMBER);
        }
        if (IsLetter(c) || c == '_') {
            text += static_cast<char>(c);
            ReadWhile(stream, text, IsWordPart);
            return Deliver(out, text, TOKEN_IDENT);
        }
        if (c == '#') {
            SkipLine(stream);
            continue;
        }
        if (IsSymbol(c)) {
            text += static_cast<char>(c);
            return Deliver(out, text, TOKEN_SYMBOL);
        }
        return TOKEN_END;
    }
}

void UngetChar(std::istream& stream) {
    // A read past the end leaves the stream failed; the last byte is still
    // there to step back over.
    if (stream.eof() && !stream.bad())
        stream.clear();
    // The buffer steps back by itself (a file buffer seeks when the byte has
    // left it); at the start of the input there is nothing to step back to.
    if (std::streambuf* buffer = stream.rdbuf())
        buffer->sungetc();
}

void SkipLine(std::istream& stream) {
    stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}
