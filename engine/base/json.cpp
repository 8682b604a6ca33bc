/*
 * Appends JSON text to one string as the calls arrive, with no tree in between. A stack holds one
 * flag per open container, true until its first element is written, and a second flag marks that a
 * key awaits its value; together they decide where commas go. Each end call must match an earlier
 * begin, because it pops that stack.
 */
#include "json.h"

#include <cstdio>

namespace engine {

// For {"a":1,"b":2}, key a finds the flag true and clears it, 1 uses up afterKey_, and key b gets
// the comma. At top level the stack is empty and nothing is added.
void JsonWriter::separator() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separator();
    out_ += '{';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::beginArray() {
    separator();
    out_ += '[';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(const std::string& k) {
    // Reuses value() for the comma and escaping; afterKey_ must be set afterwards, or this call
    // would consume it.
    value(k);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(const std::string& s) {
    separator();
    out_ += '"';
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and get escaped as control
    // characters.
    for (unsigned char ch : s) {
        switch (ch) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            if (ch < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                out_ += buf;
            } else {
                out_ += static_cast<char>(ch);
            }
        }
    }
    out_ += '"';
    return *this;
}

// Without this overload a string literal would convert to bool and print true.
JsonWriter& JsonWriter::value(const char* s) { return s ? value(std::string(s)) : null(); }
JsonWriter& JsonWriter::value(bool b) {
    separator();
    out_ += b ? "true" : "false";
    return *this;
}
JsonWriter& JsonWriter::value(int i) { return value(static_cast<long long>(i)); }
JsonWriter& JsonWriter::value(unsigned i) { return value(static_cast<long long>(i)); }
JsonWriter& JsonWriter::value(long long i) {
    separator();
    out_ += std::to_string(i);
    return *this;
}

JsonWriter& JsonWriter::value(double d) {
    separator();
    // JSON has no NaN or infinity; d != d holds only for NaN.
    if (d != d || d > 1e300 || d < -1e300) {
        out_ += "null";
        return *this;
    }
    char buf[32];
    // Nine significant digits restore any float exactly, but a double may lose digits.
    std::snprintf(buf, sizeof buf, "%.9g", d);
    out_ += buf;
    return *this;
}

JsonWriter& JsonWriter::null() {
    separator();
    out_ += "null";
    return *this;
}

} // namespace engine
