/*
 * Turns JSON text into a tree of JsonValue and gives tests forgiving lookups, comparison and
 * printing over it. Parsing is a recursive descent: value() picks a reader by the first character,
 * arrays and objects call value() again for their contents, and all of them move one shared offset
 * through the text. A reader returns false at the first error, which passes up to parse() and
 * becomes a plain Null.
 */
#include "json_reader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <ostream>

namespace engine::testing {

// Stays outside the unnamed namespace because JsonValue befriends engine::testing::JsonParser; the
// readers fill its private fields directly.
class JsonParser {
  public:
    explicit JsonParser(const std::string& text) : text_(text) {}

    // Joins the reason left by fail() with the offset where reading stopped. The check after the
    // value rejects "1 2" at offset 2, which would otherwise pass as 1.
    bool document(JsonValue& out, std::string& error) {
        if (!value(out, 0)) {
            error = what_ + " at offset " + std::to_string(at_);
            return false;
        }
        space();
        if (at_ != text_.size()) {
            error = "text after the value at offset " + std::to_string(at_);
            return false;
        }
        return true;
    }

  private:
    void space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }
    bool fail(const char* what) {
        what_ = what;
        return false;
    }
    bool literal(const char* word) {
        const std::string w(word);
        if (text_.compare(at_, w.size(), w) != 0) return fail("unknown word");
        at_ += w.size();
        return true;
    }

    // Expects `out` to be freshly made, because strings are appended to and null sets nothing. The
    // root has depth 0, so 65 nested arrays are accepted and a 66th fails, which bounds the
    // recursion.
    bool value(JsonValue& out, int depth) {
        if (depth > 64) return fail("nested too deeply");
        space();
        if (at_ >= text_.size()) return fail("the text ends where a value should be");
        const char c = text_[at_];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            out.kind_ = JsonValue::Kind::String;
            return string(out.string_);
        }
        if (c == 't' || c == 'f') {
            out.kind_ = JsonValue::Kind::Bool;
            out.bool_ = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') return literal("null");
        return number(out);
    }

    // Takes the longest run of characters that could belong to a number, then requires from_chars
    // to use all of it. For "1-2" it stops after the 1, so the text is refused.
    bool number(JsonValue& out) {
        const size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        while (at_ < text_.size() &&
               std::string_view("0123456789.eE+-").find(text_[at_]) != std::string_view::npos)
            ++at_;
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        const auto [end, status] = std::from_chars(first, last, out.number_);
        if (start == at_ || status != std::errc() || end != last) return fail("not a number");
        out.kind_ = JsonValue::Kind::Number;
        return true;
    }

    bool string(std::string& out) {
        ++at_; // the opening quote
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character leaves the loop, and the check after it reports
            // the missing quote.
            if (at_ >= text_.size()) break;
            c = text_[at_++];
            switch (c) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                if (at_ + 4 > text_.size()) return fail("a short \\u escape");
                const unsigned code = std::strtoul(text_.substr(at_, 4).c_str(), nullptr, 16);
                at_ += 4;
                // UTF-8 of one code unit (the dump escapes only control characters).
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                break;
            }
            default:
                out += c; // \" \\ \/
            }
        }
        if (at_ >= text_.size()) return fail("a string without its closing quote");
        ++at_;
        return true;
    }

    // The elements of an array or the members of an object, after its opening bracket: `element`
    // reads one, and a ',' or the closing bracket follows each.
    template <class Element> bool sequence(char close, const char* unclosed, Element element) {
        ++at_;
        space();
        // Only here may the closing bracket come without an element before it; after a ',' the
        // loop asks for another one, so a trailing comma is an error.
        if (at_ < text_.size() && text_[at_] == close) return ++at_, true;
        for (;;) {
            if (!element()) return false;
            space();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == close) return ++at_, true;
            return fail(unclosed);
        }
    }

    bool array(JsonValue& out, int depth) {
        out.kind_ = JsonValue::Kind::Array;
        return sequence(']', "an array without ',' or ']'", [&] {
            out.array_.emplace_back();
            return value(out.array_.back(), depth + 1);
        });
    }

    bool object(JsonValue& out, int depth) {
        out.kind_ = JsonValue::Kind::Object;
        return sequence('}', "an object without ',' or '}'", [&] {
            space();
            if (at_ >= text_.size() || text_[at_] != '"') return fail("a key should be here");
            std::string key;
            if (!string(key)) return false;
            space();
            if (at_ >= text_.size() || text_[at_] != ':') return fail("a ':' should be here");
            ++at_;
            // Has to come before operator[] below, which would find the earlier member and read
            // the second value into it.
            if (out.object_.count(key)) return fail("a key given twice");
            return value(out.object_[key], depth + 1);
        });
    }

    const std::string& text_;
    size_t at_ = 0;
    std::string what_;
};

namespace {
// Failed lookups return a reference to this, so it must outlive them; a lookup in it yields itself
// again.
const JsonValue kNull;
}

JsonValue JsonValue::parse(const std::string& text, std::string& error) {
    JsonValue out;
    if (!JsonParser(text).document(out, error)) return JsonValue();
    return out;
}

JsonValue JsonValue::parse(const std::string& text) {
    std::string error;
    JsonValue out = parse(text, error);
    // EXPECT_TRUE doesn't end the test, which goes on with the Null value. Testing for emptiness
    // works because the other parse() writes `error` only on failure.
    EXPECT_TRUE(error.empty()) << "malformed JSON (" << error << "): " << text;
    return out;
}

const JsonValue& JsonValue::operator[](const std::string& key) const {
    if (kind_ != Kind::Object) return kNull;
    const auto found = object_.find(key);
    return found == object_.end() ? kNull : found->second;
}

const JsonValue& JsonValue::operator[](size_t index) const {
    return kind_ == Kind::Array && index < array_.size() ? array_[index] : kNull;
}

const JsonValue& JsonValue::at(const std::string& path) const {
    const JsonValue* value = this;
    size_t start = 0;
    // "a.1" gives "a" (start 0, dot 1) and "1" (start 2, dot 3); start then becomes 4, past the
    // size of 3. With <=, an empty path still looks up the empty key.
    while (start <= path.size()) {
        const size_t dot = std::min(path.find('.', start), path.size());
        const std::string part = path.substr(start, dot - start);
        const bool index =
            !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
        // Digits are an index only on an array; on an object "1" is an ordinary key. After a miss
        // `value` stays at kNull.
        value =
            index && value->kind_ == Kind::Array ? &(*value)[std::stoul(part)] : &(*value)[part];
        start = dot + 1;
    }
    return *value;
}

size_t JsonValue::size() const {
    return kind_ == Kind::Array ? array_.size() : kind_ == Kind::Object ? object_.size() : 0;
}

// Elements that aren't numbers become 0 and fractions are cut off; a value that isn't an array
// gives an empty vector.
std::vector<int> JsonValue::asInts() const {
    std::vector<int> out;
    for (const JsonValue& element : array_)
        out.push_back(element.asInt());
    return out;
}

// Compares only the field the kind uses; arrays and objects come back here for their contents
// through the operators of vector and map.
bool JsonValue::operator==(const JsonValue& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case Kind::Null:
        return true;
    case Kind::Bool:
        return bool_ == other.bool_;
    case Kind::Number:
        return number_ == other.number_;
    case Kind::String:
        return string_ == other.string_;
    case Kind::Array:
        return array_ == other.array_;
    case Kind::Object:
        return object_ == other.object_;
    }
    return false;
}

std::string JsonValue::str() const {
    switch (kind_) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return bool_ ? "true" : "false";
    case Kind::Number: {
        char buffer[32];
        // Writes the shortest text that reads back as the same double, at most 24 characters, with
        // no terminating zero, so the end comes from result.ptr.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number_);
        return std::string(buffer, result.ptr);
    }
    case Kind::String:
        return "\"" + string_ + "\"";
    case Kind::Array: {
        std::string out = "[";
        for (size_t i = 0; i < array_.size(); ++i)
            out += (i ? "," : "") + array_[i].str();
        return out + "]";
    }
    case Kind::Object: {
        std::string out = "{";
        for (const auto& [key, value] : object_)
            out += (out.size() > 1 ? ",\"" : "\"") + key + "\":" + value.str();
        return out + "}";
    }
    }
    return "";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in JsonValue's namespace.
void PrintTo(const JsonValue& value, std::ostream* out) { *out << value.str(); }

} // namespace engine::testing
