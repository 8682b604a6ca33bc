// Property-list values: construction, the lenient readers, and the "{x,y}" text forms.
#include <cmath>
#include <cstdio>

#include "engine/assets/plist.h"
#include "engine/assets/plist_numbers.h"

namespace engine::plist {

Value Value::makeString(std::string s) {
    Value v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}

Value Value::makeInteger(int64_t i) {
    Value v;
    v.type_ = Type::Integer;
    v.integer_ = i;
    return v;
}

Value Value::makeReal(double d) {
    Value v;
    v.type_ = Type::Real;
    v.real_ = d;
    return v;
}

Value Value::makeBool(bool b) {
    Value v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}

Value Value::makeArray(Array a) {
    Value v;
    v.type_ = Type::Array;
    v.array_ = std::make_shared<Array>(std::move(a));
    return v;
}

Value Value::makeDict(Dict d) {
    Value v;
    v.type_ = Type::Dict;
    v.dict_ = std::make_shared<Dict>(std::move(d));
    return v;
}

// Each scalar type is turned into text, with reals going through formatReal so that 0.5 gives
// "0.5" and the text reads back as the same double. Arrays and dicts give the fallback.
std::string Value::asString(const std::string& fallback) const {
    switch (type_) {
    case Type::String:
        return string_;
    case Type::Integer:
        return std::to_string(integer_);
    case Type::Real:
        return formatReal(real_);
    case Type::Bool:
        return bool_ ? "true" : "false";
    default:
        return fallback;
    }
}

double Value::asDouble(double fallback) const {
    switch (type_) {
    case Type::Real:
        return real_;
    case Type::Integer:
        return static_cast<double>(integer_);
    // The whole trimmed text has to be a number: " 1.5 " gives 1.5, while "1.5px" gives the
    // fallback.
    case Type::String: {
        double d = 0;
        return parseRealText(trimXmlSpace(string_), d) == NumberStatus::Ok ? d : fallback;
    }
    default:
        return fallback;
    }
}

int64_t Value::asInteger(int64_t fallback) const {
    switch (type_) {
    case Type::Integer:
        return integer_;
    // The fraction is dropped, so 2.9 gives 2 and -2.9 gives -2; a real that does not fit int64
    // gives the fallback.
    case Type::Real: {
        int64_t i = 0;
        return realToInteger(real_, i) ? i : fallback;
    }
    case Type::String: {
        std::string_view text = trimXmlSpace(string_);
        int64_t i = 0;
        // The integer grammar goes first because a double cannot hold every int64:
        // "9007199254740993" would lose its last digit on the way through one. Only text it
        // refuses is tried as a real, so "12.7" gives 12 and "1e3" gives 1000.
        if (parseIntegerText(text, i) == NumberStatus::Ok) return i;
        double d = 0;
        if (parseRealText(text, d) == NumberStatus::Ok && realToInteger(d, i)) return i;
        return fallback;
    }
    default:
        return fallback;
    }
}

bool Value::asBool(bool fallback) const {
    switch (type_) {
    case Type::Bool:
        return bool_;
    case Type::Integer:
        return integer_ != 0;
    case Type::Real:
        return real_ != 0;
    case Type::String: {
        std::string_view t = trimXmlSpace(string_);
        // Words are matched exactly, case included. "True" or "2" as text gives the fallback,
        // although the integer 2 counts as true.
        if (t == "true" || t == "YES" || t == "yes" || t == "1") return true;
        if (t == "false" || t == "NO" || t == "no" || t == "0") return false;
        return fallback;
    }
    default:
        return fallback;
    }
}

const Dict* Value::asDict() const { return type_ == Type::Dict ? dict_.get() : nullptr; }

const Array* Value::asArray() const { return type_ == Type::Array ? array_.get() : nullptr; }

// The result points into the dict's own entry, so it must not be used once that entry is gone. A
// value that is not a dict and a key that is absent both give null.
const Value* Value::get(const std::string& key) const {
    if (type_ != Type::Dict) return nullptr;
    auto it = dict_->find(key);
    return it == dict_->end() ? nullptr : &it->second;
}

namespace {

// A tiny scanner for the brace forms; whitespace is allowed around every part.
struct BraceScanner {
    // Only a view: the text scanned must outlive the scanner.
    std::string_view s;
    size_t i = 0;

    void space() {
        while (i < s.size() && isXmlSpace(s[i]))
            ++i;
    }
    // Skips whitespace even when the character does not match, but the character itself is then
    // left unread.
    bool take(char c) {
        space();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool number(double& out) {
        space();
        size_t start = i;
        // Takes everything up to the next comma or brace and leaves the judging to parseRealText,
        // so "{1 2,3}" fails on "1 2" and "{,3}" on an empty number.
        while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != '{')
            ++i;
        return parseRealText(trimXmlSpace(s.substr(start, i - start)), out) == NumberStatus::Ok;
    }
    bool point(double& x, double& y) {
        // The && chain reads left to right and stops at the first mismatch, by which time x may
        // already be written; callers therefore pass locals.
        return take('{') && number(x) && take(',') && number(y) && take('}');
    }
    bool atEnd() {
        space();
        return i == s.size();
    }
};

} // namespace

bool parsePoint(const std::string& text, double& x, double& y) {
    BraceScanner sc{text};
    double px = 0, py = 0;
    // The atEnd test refuses trailing text, as in "{1,2}x".
    if (!sc.point(px, py) || !sc.atEnd()) return false;
    x = px;
    y = py;
    return true;
}

bool parseRect(const std::string& text, double& x, double& y, double& w, double& h) {
    BraceScanner sc{text};
    double px = 0, py = 0, pw = 0, ph = 0;
    // For "{{2,4},{32,16}}" the outer brace is taken, the first point reads 2 and 4, the comma is
    // taken, the second point reads 32 and 16, and the closing brace must end the text.
    if (!sc.take('{') || !sc.point(px, py) || !sc.take(',') || !sc.point(pw, ph) || !sc.take('}') ||
        !sc.atEnd())
        return false;
    x = px;
    y = py;
    w = pw;
    h = ph;
    return true;
}

} // namespace engine::plist
