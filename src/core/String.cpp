/*
 * Implements String as a heap block of capacity bytes that holds NUL-terminated text. Capacities
 * come from CapacityFor in multiples of 50. Length() recounts the text with strlen instead of
 * trusting the length field. Appends check whether their source lies in the string's own buffer
 * before it can move. The path helpers are built from Find and Substring with negative indices.
 */
#include "core/String.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

constexpr int32_t kGrowStep = 50;

// Always more than length, so the terminator fits: 0 and 49 give 50, and 50 gives 100.
int32_t CapacityFor(int32_t length) {
    return (length / kGrowStep) * kGrowStep + kGrowStep;
}

// Characters are passed as unsigned char so the ctype functions never see negative values; empty
// text passes.
template <typename Predicate> bool AllChars(const char* text, Predicate pass) {
    for (const char* p = text; *p; ++p)
        if (!pass(static_cast<unsigned char>(*p)))
            return false;
    return true;
}

int32_t LastSeparator(const String& name) {
    int32_t slash = name.Find('/', -1, String::FIND_BACKWARD);
    int32_t backslash = name.Find('\\', -1, String::FIND_BACKWARD);
    // Whichever separator comes later wins, so paths that mix '/' and '\\' work; -1 when there is
    // none.
    return slash > backslash ? slash : backslash;
}

} // namespace

// Allocates without freeing, so callers delete any old buffer first; textLength must be below
// bytes.
void String::Assign(const char* text, int32_t textLength, int32_t bytes) {
    capacity = bytes;
    length = textLength;
    buffer = new char[bytes];
    std::memcpy(buffer, text, static_cast<size_t>(textLength));
    buffer[textLength] = '\0';
}

String::String() {
    Assign("", 0, kGrowStep);
}

String::String(const char* text) {
    auto n = static_cast<int32_t>(std::strlen(text));
    Assign(text, n, CapacityFor(n));
}

String::String(const String& other) {
    // The copy keeps the source's capacity, not a fresh CapacityFor value.
    Assign(other.buffer, other.Length(), other.capacity);
}

String::String(int value) {
    char text[kGrowStep];
    std::snprintf(text, sizeof text, "%i", value);
    Assign(text, static_cast<int32_t>(std::strlen(text)), kGrowStep);
}

String::String(float value) {
    // "%f" of the largest float is 47 characters: it always fits in 50 bytes.
    char text[kGrowStep];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    Assign(text, static_cast<int32_t>(std::strlen(text)), kGrowStep);
}

String::~String() {
    delete[] buffer;
}

String& String::operator=(const String& other) {
    if (this == &other)
        return *this;
    delete[] buffer;
    Assign(other.buffer, other.Length(), other.capacity);
    return *this;
}

String& String::operator=(char c) {
    // A reservation can leave a block of one byte: the character and its
    // terminator need two.
    if (capacity < 2)
        Reserve(CapacityFor(1));
    buffer[0] = c;
    buffer[1] = '\0';
    length = 1;
    return *this;
}

String& String::operator+=(char c) {
    if (length + 2 >= capacity)
        Reserve(length + 2);
    buffer[length++] = c;
    buffer[length] = '\0';
    return *this;
}

String& String::operator+=(const char* text) {
    // std::less orders any two pointers; the built-in < leaves pointers into
    // different arrays unordered.
    std::less<const char*> before;
    // True only when text points inside this string's own block.
    if (!before(text, buffer) && before(text, buffer + capacity)) {
        String copy(text); // the text lives in our own buffer, which may move
        return *this += copy.buffer;
    }
    auto n = static_cast<int32_t>(std::strlen(text));
    int32_t oldLength = length;
    // length is raised before Reserve, but Reserve measures the old text with Length(). Example:
    // 40 characters plus 15 makes 55, which is at least 50, so the block is reserved at 100.
    length += n;
    if (length >= capacity)
        Reserve(CapacityFor(length));
    // n + 1 also copies the terminator.
    std::memmove(buffer + oldLength, text, static_cast<size_t>(n) + 1);
    return *this;
}

String& String::operator+=(const String& other) {
    return *this += other.buffer;
}

String& String::operator+=(float value) {
    return *this += String(value);
}

void String::Reserve(int32_t bytes) {
    int32_t keep = Length();
    // A request smaller than the text would cut it off or overrun the new
    // buffer; the text always survives a reservation.
    if (bytes <= keep)
        bytes = keep + 1;
    char* grown = new char[bytes];
    std::memcpy(grown, buffer, static_cast<size_t>(keep) + 1);
    // Everything after the text is zeroed, so the new tail reads as terminators.
    std::memset(grown + keep, 0, static_cast<size_t>(bytes - keep));
    delete[] buffer;
    buffer = grown;
    capacity = bytes;
}

int32_t String::Length() const {
    // Recounted on every call, so the cost grows with the text.
    return static_cast<int32_t>(std::strlen(buffer));
}

bool String::operator==(const char* text) const {
    return std::strcmp(buffer, text) == 0;
}

int String::ToInt() const {
    // The hexadecimal path is chosen by the second character alone; "0x1F" gives 31.
    if (buffer[0] != '\0' && (buffer[1] == 'x' || buffer[1] == 'X')) {
        // What "%x" reads, without its undefined behaviour on overflow: an
        // optional 0x prefix and hexadecimal digits, kept to 32 bits.
        auto value = static_cast<uint32_t>(std::strtoul(buffer, nullptr, 16));
        return static_cast<int>(value);
    }
    return std::atoi(buffer);
}

float String::ToFloat() const {
    return static_cast<float>(std::atof(buffer));
}

void String::ToLower() {
    for (char* p = buffer; *p; ++p)
        if (*p >= 'A' && *p <= 'Z')
            *p = static_cast<char>(*p - 'A' + 'a');
}

String String::Substring(int32_t start, int32_t end) const {
    int32_t n = Length();
    // Example: "abcdef" with (-3, -1) becomes start 3 and end 5, giving "def"; an end below the
    // start gives an empty string.
    if (start < 0)
        start += n;
    if (end < 0)
        end += n;
    if (start < 0)
        start = 0;
    if (end > n - 1)
        end = n - 1;
    String result;
    if (end < start)
        return result;
    int32_t count = end - start + 1;
    // The default buffer is freed because Assign does not free the old one.
    delete[] result.buffer;
    result.Assign(buffer + start, count, CapacityFor(count));
    return result;
}

int32_t String::Find(char c, int32_t start, int flags) const {
    int32_t n = Length();
    if (start < 0)
        start += n;
    bool noCase = flags & FIND_NOCASE;
    if (noCase && c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    int32_t step = (flags & FIND_BACKWARD) ? -1 : 1;
    // Candidates outside the text are passed over: searching backwards from
    // past the end starts at the last character, forwards from before the
    // start at the first.
    if (step < 0 && start > n - 1)
        start = n - 1;
    if (step > 0 && start < 0)
        start = 0;
    for (int32_t i = start; i >= 0 && i < n; i += step) {
        if (flags & FIND_WHOLE_WORD) {
            if (i > 0 && IsWordChar(buffer[i - 1]))
                continue;
            // At the last character this reads the terminator, which is not a word character.
            if (IsWordChar(buffer[i + 1]))
                continue;
        }
        char here = buffer[i];
        if (noCase && here >= 'A' && here <= 'Z')
            here = static_cast<char>(here - 'A' + 'a');
        if (here == c)
            return i;
    }
    return -1;
}

bool String::IsAlpha() const {
    return AllChars(buffer, [](int c) { return std::isalpha(c); });
}
bool String::IsAlnum() const {
    return AllChars(buffer, [](int c) { return std::isalnum(c); });
}
bool String::IsDigit() const {
    return AllChars(buffer, [](int c) { return std::isdigit(c); });
}
bool String::IsHexDigit() const {
    return AllChars(buffer, [](int c) { return std::isxdigit(c); });
}

bool String::IsInteger() const {
    const char* p = buffer;
    // A lone sign leaves empty text, which AllChars accepts.
    if (*p == '+' || *p == '-')
        ++p;
    return AllChars(p, [](int c) { return c >= '0' && c <= '9'; });
}

bool String::IsNumber() const {
    // Empty text counts as a number; otherwise strtod must consume every character.
    if (IsEmpty())
        return true;
    char* end = nullptr;
    std::strtod(buffer, &end);
    return *end == '\0';
}

bool String::IsIdentifier() const {
    return AllChars(buffer, [](int c) { return IsWordChar(static_cast<char>(c)); });
}

String operator+(const String& a, const String& b) {
    String result(a);
    result += b;
    return result;
}

String operator+(const String& s, float f) {
    String result(s);
    result += f;
    return result;
}

String FileExtension(const String& name) {
    int32_t dot = name.Find('.', -1, String::FIND_BACKWARD);
    if (dot < 0)
        return String();
    // The dot is kept: "a/b.txt" gives ".txt".
    return name.Substring(dot, -1);
}

String FileTitle(const String& name) {
    int32_t from = LastSeparator(name) + 1;
    int32_t dot = name.Find('.', -1, String::FIND_BACKWARD);
    if (dot < from)
        return name.Substring(from, -1);
    // Checked here because Substring would read an end of -1 as "the last
    // character": ".profile" has an empty title, not the whole name.
    if (dot == from)
        return String();
    // Example: "dir/name.ext" has from 4 and dot 8, so this returns characters 4..7, "name".
    return name.Substring(from, dot - 1);
}

String FileName(const String& name) {
    return name.Substring(LastSeparator(name) + 1, -1);
}

bool IsRelativePath(const String& name) {
    // Any colon anywhere marks the name as not relative.
    return std::strchr(name.CStr(), ':') == nullptr;
}

bool IsWordChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
