// Number text of property lists and sprite sheets: strict grammars, overflow checks and C-locale
// conversion, shared by the reader and the value accessors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::plist {

enum class NumberStatus { Ok, Malformed, OutOfRange };

constexpr bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
std::string_view trimXmlSpace(std::string_view s);

// Decimal digits with an optional sign; OutOfRange beyond int64.
NumberStatus parseIntegerText(std::string_view text, int64_t& out);
// [sign] digits [. digits] [e [sign] digits] (or a leading '.'); OutOfRange when not finite.
NumberStatus parseRealText(std::string_view text, double& out);
// Truncates toward zero; false for NaN, infinities and values outside int64.
bool realToInteger(double d, int64_t& out);
// The shortest text that reads back as the same double.
std::string formatReal(double d);

} // namespace engine::plist
