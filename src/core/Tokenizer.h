#pragma once

#include "core/String.h"

#include <istream>

// The token reader of the text model formats. It keeps no state of its own:
// everything it needs is the stream position, so a loader may mix ReadToken
// with its own reads and push-backs.
//
// Kinds: a word is a letter or '_' followed by letters, digits and '_'; a
// number is a digit, '.', '+' or '-' followed by digits and dots (no
// exponent: 1e5 is the number 1 and the word e5); a string is the text
// between a pair of double or single quotes, line breaks included and no
// escapes; a symbol is one of ! $ % & ( ) * , / : ; < = > ? @ [ \ ] ^ { | } ~.
// White space is space, '\n', '\r' and '\t'; '#' starts a comment that runs
// to the end of its line. Any other byte gives TOKEN_END and is consumed.
//
// How the corners behave:
// - 0x or 0X followed by hexadecimal digits is one number token that keeps its
//   prefix ("0x1F"), so String::ToInt reads it as hexadecimal.
// - A token cut off by the end of the input ends there with the kind it had:
//   a quoted string without its closing quote is a string of what was read,
//   and a word or number is complete at the last byte of the file.
// - A comment line of any length is skipped whole, and any number of comment
//   lines in a row are skipped without growing the call stack.
// Every call consumes at least one byte or returns TOKEN_END at the end of
// the input, so any byte sequence gives a finite sequence of tokens.
enum TokenKind {
    TOKEN_END = 0,
    TOKEN_IDENT = 1,
    TOKEN_STRING = 2,
    TOKEN_NUMBER = 3,
    TOKEN_SYMBOL = 4,
};

// Reads the next token into out (always emptied first) and returns its kind.
// After a word or a number the stream stands on the byte that ended it.
TokenKind ReadToken(std::istream& stream, String& out);

// Steps the stream back by one byte, also from the end of the input, so the
// byte is read again. Two calls in a row step back two bytes.
void UngetChar(std::istream& stream);

// Discards everything up to and including the next '\n' (or to the end).
void SkipLine(std::istream& stream);
