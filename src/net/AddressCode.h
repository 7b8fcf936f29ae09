#pragma once
#include <QString>
#include <optional>

class RandomSource;

// The address code: "a" and five pairs of base-36 digits, a random byte and then the four
// numbers of a dotted IPv4 address in the order third, first, fourth, second.
QString EncodeAddress(const QString& dottedAddress, RandomSource& random);

// The dotted address of a code, read in any case; nothing when a pair stands for more than 255.
std::optional<QString> DecodeAddress(const QString& code);

// A text beginning with "a" or "A" and holding no "." is a code rather than an address.
bool IsAddressCode(const QString& text);
