#pragma once
// Small text helpers of the record store: the JSON string writer of the key records, the
// 7-bit text form of the save blob and number parsing in the invariant form.
//
// Number parsing follows what stored files have always contained: surrounding blanks are
// allowed, one leading sign, decimal digits only; anything else (or an overflow) is no number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::textcodec {

// Appends `text` as a JSON string (with the quotes): quote, backslash and control characters
// are escaped, every other byte is written as it is.
void AppendJsonString(std::string& out, std::string_view text);

// One '?' for every character outside ASCII (a well-formed UTF-8 sequence is one character,
// a stray byte is one character too); ASCII passes unchanged.
std::string ToAscii(std::string_view utf8);

std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::int32_t> ParseInt32(std::string_view text);
// Point as the decimal separator, optional exponent; "inf"/"nan" as the float writer gives them.
std::optional<float> ParseFloat(std::string_view text);
// Shortest text that reads back as the same float ("0.6", "-1", "1e+20").
std::string FormatFloat(float value);

}  // namespace game::textcodec
