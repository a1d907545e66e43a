/*
 * Checks ReadToken, UngetChar, SkipLine and MemoryStream. AllTokens calls ReadToken until it
 * returns TOKEN_END with the stream at end of file, and Check compares the whole token list for
 * each input string. The cases cover the kind and text of each token, bytes that start no token,
 * hexadecimal prefixes, and tokens cut off by the end of input. Other tests check where the stream
 * stands after a token, stepping back with UngetChar across file buffers, and a MemoryStream
 * reading the same tokens and positions as the file it was loaded from.
 */
#include "core/Tokenizer.h"

#include "TempDir.h"
#include "core/MemoryStream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Token {
    TokenKind kind;
    std::string text;
    bool operator==(const Token& o) const { return kind == o.kind && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const Token& t) {
    return os << "{" << t.kind << ", \"" << t.text << "\"}";
}

// Every token up to the end of the input, TOKEN_END results included (a
// stray byte gives one and reading goes on). Each call must consume a byte
// or stop, so the input's size bounds the count.
std::vector<Token> AllTokens(std::istream& in, size_t size) {
    std::vector<Token> tokens;
    String text;
    // At most size + 2 calls: one per consumed byte, plus the final TOKEN_END, plus one to spare,
    // before the loop gives up.
    for (size_t i = 0; i <= size + 1; ++i) {
        TokenKind kind = ReadToken(in, text);
        tokens.push_back({kind, text.CStr()});
        // TOKEN_END alone does not stop the loop, because a stray byte returns it too; only end of
        // file together with it does.
        if (kind == TOKEN_END && in.eof())
            return tokens;
    }
    ADD_FAILURE() << "more tokens than bytes";
    return tokens;
}

std::vector<Token> AllTokens(const std::string& input) {
    std::istringstream in(input);
    return AllTokens(in, input.size());
}

// The token every list ends with, and the one each stray byte produces.
const Token END{TOKEN_END, ""};
Token Ident(const char* s) {
    return {TOKEN_IDENT, s};
}
Token Str(const char* s) {
    return {TOKEN_STRING, s};
}
Token Num(const char* s) {
    return {TOKEN_NUMBER, s};
}
Token Sym(const char* s) {
    return {TOKEN_SYMBOL, s};
}

struct Case {
    std::string input;
    std::vector<Token> tokens;
};

// Each input's full token list must match exactly; the input is printed on a failure.
void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(AllTokens(c.input), c.tokens) << "input \"" << c.input << '"';
}

// The cases fix several edges. There are no exponents ("1e5" splits into 1 and e5). "+", "-" and
// "." alone are numbers, and so is "1.2.3". A letter after a digit ends the number, and a dot ends
// an identifier.
TEST(Tokenizer, KindsAndTexts) {
    Check({
        {"3.25 ", {Num("3.25"), END}},
        {"-0.5 0 007 ", {Num("-0.5"), Num("0"), Num("007"), END}},
        {"'earth.bmp'", {Str("earth.bmp"), END}},
        {"\"a b\"", {Str("a b"), END}},
        {"\"it's\" 'say \"hi\"'", {Str("it's"), Str("say \"hi\""), END}},
        {"\"two\nlines\"", {Str("two\nlines"), END}},
        {"#comment\nv ", {Ident("v"), END}},
        {"{", {Sym("{"), END}},
        {"1e5 ", {Num("1"), Ident("e5"), END}},
        {"ab9 1,2", {Ident("ab9"), Num("1"), Sym(","), Num("2"), END}},
        {"+ - . 1.2.3", {Num("+"), Num("-"), Num("."), Num("1.2.3"), END}},
        {"-x _a_1", {Num("-"), Ident("x"), Ident("_a_1"), END}},
        {"v1.5", {Ident("v1"), Num(".5"), END}},
        {"\r\n\t 12\t", {Num("12"), END}},
        {"", {END}},
        {" \t\r\n#one\n# two\n", {END}},
    });
}

// Every listed symbol is a single-byte token. Backquote, NUL, control bytes and bytes at 0x80 and
// above each return TOKEN_END without end of file, so "\x01\x7f\x80\xff" gives four of them plus
// the final one.
TEST(Tokenizer, SymbolsAndBytesThatStartNoToken) {
    std::vector<Token> symbols;
    for (char c : std::string("!$%&()*,/:;<=>?@[\\]^{|}~"))
        symbols.push_back({TOKEN_SYMBOL, std::string(1, c)});
    symbols.push_back(END);
    Check({
        {"!$%&()*,/:;<=>?@[\\]^{|}~", symbols},
        // A stray byte is consumed and reported; reading may go on after it.
        {"`x", {END, Ident("x"), END}},
        {std::string("a\0b", 3), {Ident("a"), END, Ident("b"), END}},
        {"\x01\x7f\x80\xff", {END, END, END, END, END}},
    });
}

// The prefix stays in the text for String::ToInt to read: "0x10" becomes 16 and "0X1F" becomes 31.
// Only a lone leading 0 starts a prefix, so "00x5" is 00 followed by x5.
TEST(Tokenizer, HexadecimalKeepsItsPrefixForToInt) {
    Check({
        {"0x10 ", {Num("0x10"), END}},
        {"0X1f,", {Num("0X1f"), Sym(","), END}},
        {"0xbeefy", {Num("0xbeef"), Ident("y"), END}},
        {"0x", {Num("0x"), END}},
        {"0xg", {Num("0x"), Ident("g"), END}},
        {"00x5", {Num("00"), Ident("x5"), END}},
        {"0.5", {Num("0.5"), END}},
    });
    std::istringstream in("0x10 0X1F 16");
    String text;
    for (int expected : {16, 31, 16}) {
        ASSERT_EQ(ReadToken(in, text), TOKEN_NUMBER);
        EXPECT_EQ(text.ToInt(), expected) << text.CStr();
    }
}

// An unclosed quote still gives a string, and a lone quote gives an empty one.
TEST(Tokenizer, TokensCutOffByTheEndKeepTheirKind) {
    Check({
        {"\"no closing quote", {Str("no closing quote"), END}},
        {"'", {Str(""), END}},
        {"word", {Ident("word"), END}},
        {"12", {Num("12"), END}},
        {"0", {Num("0"), END}},
        {"#only a comment", {END}},
    });
}

TEST(Tokenizer, CommentsOfAnyLengthAndNumber) {
    // A 5000-byte comment line must be skipped whole, with the next line read normally.
    std::string longLine = "# " + std::string(5000, 'c') + "\nv 1\n";
    EXPECT_EQ(AllTokens(longLine), (std::vector<Token>{Ident("v"), Num("1"), END}));

    // Enough comment lines in a row to exhaust the stack if each one cost a frame.
    std::string manyLines;
    for (int i = 0; i < 200000; ++i)
        manyLines += "#\n";
    manyLines += "end";
    EXPECT_EQ(AllTokens(manyLines), (std::vector<Token>{Ident("end"), END}));
}

// The text is cleared even when the result is TOKEN_END for a stray byte.
TEST(Tokenizer, OutputIsEmptiedFirst) {
    std::istringstream in("`");
    String text("left over");
    EXPECT_EQ(ReadToken(in, text), TOKEN_END);
    EXPECT_TRUE(text.IsEmpty());
}

// ReadToken puts back the byte that ended a token, so the next get returns that byte.
TEST(Tokenizer, StreamStandsOnTheByteThatEndedAToken) {
    std::istringstream in("abc,12;");
    String text;
    ASSERT_EQ(ReadToken(in, text), TOKEN_IDENT);
    EXPECT_EQ(in.get(), ',');
    ASSERT_EQ(ReadToken(in, text), TOKEN_NUMBER);
    EXPECT_EQ(in.get(), ';');
}

// The MYF loader pushes a one-letter word back with one UngetChar right after
// ReadToken has pushed back the byte that ended it: two steps back in a row,
// which in a file cross the stream's buffer boundaries, and at the end of the
// file one step from the end.
TEST(Tokenizer, UngetCharRereadsAOneLetterWord) {
    std::string content;
    // Each record is "v" and a digit, ended by a newline when i is a multiple of 5 and by a space
    // otherwise. The file is large enough that stepping back crosses the file stream's buffer.
    for (int i = 0; i < 6000; ++i)
        content += "v " + std::to_string(i % 7) + (i % 5 ? " " : "\n");
    // A last "v" with nothing after it makes 6001 words and ends the file on an identifier.
    content += "v";
    TempDir dir;
    std::string path = dir.File("words.myf");
    std::ofstream(path, std::ios::binary) << content;

    std::ifstream file(path, std::ios::binary);
    std::istringstream memory(content);
    MemoryStream bytes(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    // A file stream, a string stream and a MemoryStream must all behave the same.
    for (std::istream* in : {static_cast<std::istream*>(&file), static_cast<std::istream*>(&memory),
                             static_cast<std::istream*>(&bytes)}) {
        String text;
        int words = 0;
        for (TokenKind kind = ReadToken(*in, text); kind != TOKEN_END;
             kind = ReadToken(*in, text)) {
            if (kind != TOKEN_IDENT)
                continue;
            ++words;
            // ReadToken has already put back the byte after "v", so this one step back lands on
            // the "v" itself.
            UngetChar(*in);
            ASSERT_EQ(ReadToken(*in, text), TOKEN_IDENT) << "word " << words;
            ASSERT_STREQ(text.CStr(), "v");
        }
        EXPECT_EQ(words, 6001);
        EXPECT_TRUE(in->eof());
    }
}

// The model loaders read a file whole and tokenize it from memory: every
// token, and every position a loader measures, must be what the file gives.
TEST(Tokenizer, AModelReadsTheSameFromMemoryAsFromItsFile) {
    std::string path = std::string(TARNWICK_SOURCE_DIR) + "/assets/earth.myf";
    std::ifstream file(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(content.size(), 1000u);
    // Reading the whole file set end of file, so the state is cleared before seeking back to the
    // start.
    file.clear();
    file.seekg(0);
    MemoryStream memory(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    String fromFile, fromMemory;
    size_t tokens = 0;
    for (;;) {
        TokenKind kind = ReadToken(file, fromFile);
        ASSERT_EQ(ReadToken(memory, fromMemory), kind) << "token " << tokens;
        ASSERT_STREQ(fromMemory.CStr(), fromFile.CStr()) << "token " << tokens;
        if (kind == TOKEN_END)
            break;
        ++tokens;
        // After each token the memory stream must stand at the same offset as the file.
        ASSERT_EQ(int64_t(memory.tellg()), int64_t(file.tellg())) << "token " << tokens;
    }
    EXPECT_GT(tokens, 1000u);
    EXPECT_EQ(memory.eof(), file.eof());
}

TEST(Tokenizer, AMemoryStreamSeeksWithinItsBytes) {
    const uint8_t bytes[] = {'a', 'b', 'c', 'd'};
    MemoryStream in(bytes, sizeof bytes);
    in.seekg(0, std::ios::end);
    EXPECT_EQ(int64_t(in.tellg()), 4);
    in.seekg(1);
    EXPECT_EQ(in.get(), 'b');
    in.seekg(-1, std::ios::cur);
    EXPECT_EQ(in.get(), 'b');
    // 5 lies beyond the 4 bytes; seeking there fails where a seek to exactly 4 does not.
    in.seekg(5);
    EXPECT_TRUE(in.fail()) << "no position past the end";
    // A MemoryStream with no bytes gives TOKEN_END at once.
    MemoryStream empty(nullptr, 0);
    String text;
    EXPECT_EQ(ReadToken(empty, text), TOKEN_END);
}

TEST(Tokenizer, UngetCharAtTheStartDoesNothing) {
    std::istringstream in("ab");
    UngetChar(in);
    String text;
    EXPECT_EQ(ReadToken(in, text), TOKEN_IDENT);
    EXPECT_STREQ(text.CStr(), "ab");
}

TEST(Tokenizer, SkipLine) {
    // A \r\n line, a 3000-byte line and a last line with no newline.
    std::istringstream in("abc\r\ndef\n" + std::string(3000, 'x') + "\nlast");
    SkipLine(in);
    EXPECT_EQ(in.get(), 'd');
    SkipLine(in);
    SkipLine(in);
    EXPECT_EQ(in.get(), 'l');
    SkipLine(in);
    // With no newline left, SkipLine stops at end of file.
    EXPECT_TRUE(in.eof());
}

} // namespace
