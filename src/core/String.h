#pragma once

#include <cstdint>

// The engine's growable, NUL-terminated 8-bit string. Storage grows in steps
// of 50 bytes and always holds more than `length` bytes.
class String {
  public:
    enum FindFlags { FIND_NOCASE = 0x1, FIND_BACKWARD = 0x2, FIND_WHOLE_WORD = 0x4 };

    int32_t length;
    int32_t capacity;
    char* buffer;

    String();
    String(const char* text);
    String(const String& other);
    explicit String(int value);
    explicit String(float value);
    ~String();

    String& operator=(const String& other);
    String& operator=(char c);

    String& operator+=(char c);
    String& operator+=(const char* text);
    String& operator+=(const String& other);
    String& operator+=(float value);

    // Reallocates to `bytes` (at least the text and its terminator) and
    // zeroes everything after the text.
    void Reserve(int32_t bytes);

    const char* CStr() const { return buffer; }
    char* CharAt(int32_t i) const { return buffer + i; }
    int32_t Length() const;
    bool IsEmpty() const { return buffer[0] == '\0'; }

    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }

    int ToInt() const;
    float ToFloat() const;
    void ToLower();

    // Characters start..end inclusive; negative indices count from the end.
    // Indices outside the text are clamped to it, so the result never reads
    // outside the buffer.
    String Substring(int32_t start, int32_t end) const;
    // Index of c searching from start (negative counts from the end) with
    // FindFlags, or -1.
    int32_t Find(char c, int32_t start, int flags) const;

    bool IsAlpha() const;
    bool IsAlnum() const;
    bool IsDigit() const;
    bool IsHexDigit() const;
    bool IsInteger() const;
    bool IsNumber() const;
    bool IsIdentifier() const;

  private:
    void Assign(const char* text, int32_t textLength, int32_t bytes);
};

String operator+(const String& a, const String& b);
String operator+(const String& s, float f);

String FileExtension(const String& name);
String FileTitle(const String& name);
String FileName(const String& name);
bool IsRelativePath(const String& name);
bool IsWordChar(char c);
