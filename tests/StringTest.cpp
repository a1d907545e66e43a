/*
 * Checks String's buffer sizing, number formatting, appending, assignment and Reserve, numeric and
 * case conversion, Substring and Find index rules, the file-name helpers and the character-class
 * predicates. Most tests run a table of cases through one call and compare the result with a
 * literal or with a std::string built alongside. Failures stream the case's inputs, so the failing
 * row is named. Capacity and length are read as public fields, so these tests pin both the text
 * and the buffer size that each operation leaves.
 */
#include "core/String.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

namespace {

// Capacity is the smallest multiple of 50 strictly above the length, so the terminator always
// fits: a length of 49 gives 50, but 50 gives 100. A copy keeps that capacity yet owns a separate
// buffer, as the pointer comparison shows.
TEST(String, CapacityIsTheNextMultipleOfFiftyAboveTheLength) {
    struct Case {
        int length;
        int capacity;
    } cases[] = {{0, 50}, {3, 50}, {49, 50}, {50, 100}, {99, 100}, {100, 150}};
    for (const Case& c : cases) {
        String s(std::string(c.length, 'x').c_str());
        EXPECT_EQ(s.length, c.length);
        EXPECT_EQ(s.capacity, c.capacity) << "length " << c.length;
        String copy(s);
        EXPECT_EQ(copy.capacity, s.capacity);
        EXPECT_STREQ(copy.CStr(), s.CStr());
        EXPECT_NE(copy.CStr(), s.CStr());
    }
    // A default String holds no text but still starts at capacity 50.
    String empty;
    EXPECT_EQ(empty.length, 0);
    EXPECT_EQ(empty.capacity, 50);
    EXPECT_TRUE(empty.IsEmpty());
}

// Integers print like %d and floats like %f with six decimals. Even -FLT_MAX, at 47 characters,
// stays under the default capacity of 50.
TEST(String, NumbersFormatLikePrintf) {
    struct Case {
        String made;
        const char* text;
    } cases[] = {
        {String(42), "42"},
        {String(-7), "-7"},
        {String(1.5f), "1.500000"},
        {String(-FLT_MAX), "-340282346638528859811704183484516925440.000000"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.made.CStr(), c.text);
        EXPECT_EQ(c.made.length, static_cast<int32_t>(std::strlen(c.text)));
        EXPECT_EQ(c.made.capacity, 50);
    }
}

// Once the buffer first fills, each appended character grows it by exactly one. At i = 48 the
// length is 48, 48 + 2 >= 50 counts as full, and the expected capacity i + 2 is still 50. At i =
// 49 it becomes 51, then 52, so from then on capacity stays at length + 1.
TEST(String, AppendingCharactersGrowsOnlyWhenTheBufferIsFull) {
    String s;
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        int32_t before = s.capacity;
        bool full = s.length + 2 >= before;
        char c = static_cast<char>('a' + i % 26);
        s += c;
        expected += c;
        ASSERT_STREQ(s.CStr(), expected.c_str());
        ASSERT_EQ(s.length, i + 1);
        // Capacity must always exceed length to leave room for the terminator.
        ASSERT_GT(s.capacity, s.length);
        ASSERT_EQ(s.capacity, full ? i + 2 : before) << "append " << i;
    }
}

TEST(String, AppendingTextAndStrings) {
    String s(std::string(45, 'a').c_str());
    // The 45 + 10 = 55 characters move capacity to the next multiple of 50 above the length, which
    // is 100.
    s += "0123456789";
    EXPECT_EQ(s.length, 55);
    EXPECT_EQ(s.capacity, 100);
    EXPECT_EQ(s.Length(), 55);

    String t("ab");
    t += t; // the source is our own buffer
    EXPECT_STREQ(t.CStr(), "abab");
    // The 9-character tail from index 40 is appended while the buffer must grow past capacity 50,
    // so the source text has to survive the buffer being replaced: 49 + 9 = 58 characters.
    String long_(std::string(49, 'q').c_str());
    long_ += long_.CStr() + 40; // a tail of our own buffer, across a reallocation
    EXPECT_EQ(std::string(long_.CStr()), std::string(58, 'q'));

    String f("v");
    // Appending a float uses the same six-decimal form as the float constructor.
    f += 2.0f;
    EXPECT_STREQ(f.CStr(), "v2.000000");
    EXPECT_STREQ((String("fps ") + 60.0f).CStr(), "fps 60.000000");
    EXPECT_STREQ((String("earth") + String(".myf")).CStr(), "earth.myf");
}

// Self-assignment leaves both text and capacity alone, and assignment never shrinks the buffer.
// After taking a 120-character string (capacity 150), the single character 'c' still sits in a
// 150-byte buffer.
TEST(String, AssignmentAndReserve) {
    String s("keep me");
    String& same = s;
    s = same;
    EXPECT_STREQ(s.CStr(), "keep me");
    EXPECT_EQ(s.capacity, 50);

    String big(std::string(120, 'z').c_str());
    s = big;
    EXPECT_EQ(s.capacity, 150);
    EXPECT_EQ(s.length, 120);

    s = 'c';
    EXPECT_STREQ(s.CStr(), "c");
    EXPECT_EQ(s.length, 1);
    EXPECT_EQ(s.capacity, 150);

    String r("text");
    // Reserve sets capacity to exactly the request when the text fits, and it zero-fills
    // everything past the text; the loop checks this byte by byte up to 80.
    r.Reserve(80);
    EXPECT_EQ(r.capacity, 80);
    EXPECT_STREQ(r.CStr(), "text");
    for (int i = 4; i < 80; ++i)
        ASSERT_EQ(r.buffer[i], '\0');
    r.Reserve(2); // too small for the text: the text wins
    EXPECT_STREQ(r.CStr(), "text");
    EXPECT_GT(r.capacity, 4);
}

// Reserve(0), (1) or (2) leaves too little room for a character plus its terminator, so assigning
// 'c' must grow the buffer before writing. The later += checks that the buffer is still usable.
TEST(String, AssigningACharacterAfterATinyReservationGrowsFirst) {
    for (int32_t reserved : {0, 1, 2}) {
        String s("");
        s.Reserve(reserved);
        s = 'c';
        EXPECT_STREQ(s.CStr(), "c") << "Reserve(" << reserved << ")";
        EXPECT_EQ(s.length, 1);
        EXPECT_GT(s.capacity, s.length) << "Reserve(" << reserved << ")";
        s += 'd';
        EXPECT_STREQ(s.CStr(), "cd");
    }
}

// ToInt reads a 0x or 0X prefix as hex and anything else as decimal, stopping at the first
// non-digit. So "12ab" gives 12, a bare "0x" or empty text gives 0, and "0xFFFFFFFF" wraps to -1
// in 32 bits. ToFloat likewise ignores trailing text.
TEST(String, Conversions) {
    struct Case {
        const char* text;
        int asInt;
    } cases[] = {
        {"0x1F", 31}, {"0X10", 16}, {"42", 42},         {"-7", -7},
        {"", 0},      {"12ab", 12}, {"0xFFFFFFFF", -1}, {"0x", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(String(c.text).ToInt(), c.asInt) << c.text;
    EXPECT_FLOAT_EQ(String("2.5").ToFloat(), 2.5f);
    EXPECT_FLOAT_EQ(String("-0.25x").ToFloat(), -0.25f);

    String mixed("MoDeL_9.PLG\xC4");
    // Only ASCII letters change case; digits, punctuation and the trailing high byte pass through
    // untouched.
    mixed.ToLower();
    EXPECT_STREQ(mixed.CStr(), "model_9.plg\xC4");
    EXPECT_TRUE(String("abc") == "abc");
    EXPECT_TRUE(String("abc") != "abd");
}

// Start and end are inclusive indices, and negative ones count from the end, with -1 as the last
// character: on the 9-character "model.plg", -3 is index 6, giving "plg". An end before the start
// yields empty text. Indices past either end are clamped rather than read outside the text.
TEST(String, SubstringStaysInsideTheText) {
    struct Case {
        const char* text;
        int32_t start, end;
        const char* result;
    } cases[] = {
        {"model.plg", -3, -1, "plg"},
        {"abc", 2, 1, ""},
        {"abc", 0, -1, "abc"},
        {"abc", 1, 1, "b"},
        {"abc", 3, 2, ""},
        {"", 0, -1, ""},
        // Outside the documented range: clamped, never read beyond the text.
        {"abc", -10, 1, "ab"},
        {"abc", 1, 100, "bc"},
        {"abc", 5, 9, ""},
        {"abc", 0, -10, ""},
        {"abc", 2, 0, ""},
    };
    for (const Case& c : cases) {
        String sub = String(c.text).Substring(c.start, c.end);
        EXPECT_STREQ(sub.CStr(), c.result) << c.text << " " << c.start << ".." << c.end;
        // The length field must match the text actually copied, not the requested range.
        EXPECT_EQ(sub.length, static_cast<int32_t>(std::strlen(c.result)));
    }
}

// A start of -1 means the last character, and the flags combine with |. FIND_WHOLE_WORD accepts a
// match only when neither neighbour is a word character, so '_' blocks it in "a_a" while '-' and '
// ' do not. A start outside the text is clamped to the nearer end: -10 searching backward begins
// at index 0, where 'a' is not 'c', so the result is -1.
TEST(String, Find) {
    const int NOCASE = String::FIND_NOCASE, BACK = String::FIND_BACKWARD,
              WHOLE = String::FIND_WHOLE_WORD;
    struct Case {
        const char* text;
        char c;
        int32_t start;
        int flags;
        int32_t index;
    } cases[] = {
        {"a.b.c", '.', -1, BACK, 3},
        {"a.b.c", '.', 0, 0, 1},
        {"a.b.c", '.', 2, 0, 3},
        {"abc", 'B', 0, NOCASE, 1},
        {"abc", 'B', 0, 0, -1},
        {"aXa", 'x', -1, NOCASE | BACK, 1},
        {"ab a", 'a', 0, WHOLE, 3},
        {"a_a", 'a', 0, WHOLE, -1},
        {"a-a", 'a', -1, WHOLE | BACK, 2},
        {"", 'a', -1, BACK, -1},
        // Starts outside the text begin at its nearest end.
        {"abc", 'c', 10, BACK, 2},
        {"abc", 'a', -10, 0, 0},
        {"abc", 'a', 5, 0, -1},
        {"abc", 'c', -10, BACK, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(String(c.text).Find(c.c, c.start, c.flags), c.index)
            << c.text << " '" << c.c << "' from " << c.start << " flags " << c.flags;
}

// FileExtension takes everything from the last dot anywhere in the name, even before a separator
// ("a.dir/big" gives ".dir/big"). FileTitle and FileName look only past the last '/' or '\\'. A
// leading dot makes the whole name the extension and leaves the title empty.
TEST(String, FileNameParts) {
    struct Case {
        const char* name;
        const char* extension;
        const char* title;
        const char* fileName;
    } cases[] = {
        {"earth.myf", ".myf", "earth", "earth.myf"},
        {"dir\\model.PLG", ".PLG", "model", "model.PLG"},
        {"c:\\fonts\\big.bmp", ".bmp", "big", "big.bmp"},
        {"fonts/big", "", "big", "big"},
        {"big", "", "big", "big"},
        {"a.dir/big", ".dir/big", "big", "big"},
        {"a/b\\c.d.e", ".e", "c.d", "c.d.e"},
        {".profile", ".profile", "", ".profile"},
        {"dir/.x", ".x", "", ".x"},
        {"dir/", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(FileExtension(c.name).CStr(), c.extension) << c.name;
        EXPECT_STREQ(FileTitle(c.name).CStr(), c.title) << c.name;
        EXPECT_STREQ(FileName(c.name).CStr(), c.fileName) << c.name;
    }
    // A drive-letter path counts as absolute, while a plain folder/file path is relative.
    EXPECT_FALSE(IsRelativePath("c:\\earth.myf"));
    EXPECT_TRUE(IsRelativePath("assets/earth.myf"));
}

// Every predicate holds for empty text, since no character fails it. IsHexDigit fails "0x1F" on
// the 'x', though IsNumber accepts it. IsInteger takes a sign, even "+" alone, which IsNumber
// refuses. A trailing space fails every class.
TEST(String, CharacterClasses) {
    struct Case {
        const char* text;
        bool alpha, alnum, digit, hex, integer, number, identifier;
    } cases[] = {
        {"", true, true, true, true, true, true, true},
        {"abc", true, true, false, true, false, false, true},
        {"123", false, true, true, true, true, true, true},
        {"-12", false, false, false, false, true, true, false},
        {"+", false, false, false, false, true, false, false},
        {"1.5e3", false, false, false, false, false, true, false},
        {"a_b", false, false, false, false, false, false, true},
        {"0x1F", false, true, false, false, false, true, true},
        {"1 ", false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.IsAlpha(), c.alpha) << '"' << c.text << '"';
        EXPECT_EQ(s.IsAlnum(), c.alnum) << '"' << c.text << '"';
        EXPECT_EQ(s.IsDigit(), c.digit) << '"' << c.text << '"';
        EXPECT_EQ(s.IsHexDigit(), c.hex) << '"' << c.text << '"';
        EXPECT_EQ(s.IsInteger(), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(s.IsNumber(), c.number) << '"' << c.text << '"';
        EXPECT_EQ(s.IsIdentifier(), c.identifier) << '"' << c.text << '"';
    }
    // Word characters are digits, ASCII letters and '_'; punctuation, space, the high byte and the
    // terminator are not.
    for (char c : std::string("09azAZ_"))
        EXPECT_TRUE(IsWordChar(c)) << c;
    for (char c : std::string("-. /\xE9"))
        EXPECT_FALSE(IsWordChar(c)) << c;
    EXPECT_FALSE(IsWordChar('\0'));
}

} // namespace
