#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// The numeric value at the start of a text, the way every number of the files and the wire is
// read: leading blanks skipped, an optional sign, digits with a fraction, or "&H" hexadecimal
// with an optional trailing "&"; reading stops at the first character that cannot continue the
// number, and a text without a number is 0.
double LeadingNumericValue(QStringView text);

// True when the text (after leading blanks) starts with something LeadingNumericValue reads.
bool StartsWithNumber(QStringView text);

// Rounding to an integer with halves going to the even neighbour; empty when the result does
// not fit the width.
std::optional<std::int16_t> ToInt16(double value);
std::optional<std::int32_t> ToInt32(double value);

// Plain decimal, a fraction only where the value has one ("11280", "793.5").
QString FormatNumber(double value);
