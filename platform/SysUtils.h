#pragma once
// Run-time helpers for numbers and text, with their classic behaviour.

#include <QString>
#include <cstdint>

// Reads hexadecimal text "$..." into a signed 32-bit Value. Code is 0 on
// success, else the 1-based position of the first character that fails: one
// that is not a hexadecimal digit, or a digit arriving while the value read so
// far exceeds $0FFFFFFF (so at most eight significant digits). Eight digits
// from $80000000 up read as negative values. Text without any digit fails just
// beyond its end; text not starting with "$" fails at its first character.
// Value is 0 after a failure.
void Val(const QString& S, std::int32_t& Value, int& Code);

// As Val, raising EConvertError "'S' is not a valid integer value" on failure.
std::int32_t StrToInt(const QString& S);

// Nearest integer, halves to the even neighbour (128.5 gives 128, 129.5 gives 130).
std::int64_t Round(double X);

// The value of a hexadecimal digit (0-9, A-F, a-f), -1 for any other character.
int HexDigit(QChar Character);

// Upper-case hexadecimal digits without leading zeros, as "%x" formats: the
// value's 32 bits read unsigned, so -1 gives FFFFFFFF.
QString FormatHex(std::int32_t Value);

// Only the letters a to z change; every other character stays as it is.
QString UpperCase(const QString& S);
