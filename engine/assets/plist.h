// Property lists in their XML form: dict, array, key, string, integer, real, true, false (and
// date/data read as strings). Input is outside data: depth, element count and size are limited,
// entities other than the five predefined ones and DOCTYPE internal subsets are refused, and an
// error names the line of the malformed input.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::plist {

class Value;
using Dict = std::map<std::string, Value>;
using Array = std::vector<Value>;

class Value {
  public:
    enum class Type { Null, String, Integer, Real, Bool, Array, Dict };

    Value() = default;
    static Value makeString(std::string s);
    static Value makeInteger(int64_t i);
    static Value makeReal(double d);
    static Value makeBool(bool b);
    static Value makeArray(Array a);
    static Value makeDict(Dict d);

    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    // Lenient readers: numbers convert between kinds, strings holding numbers convert, anything
    // else gives the fallback.
    std::string asString(const std::string& fallback = "") const;
    double asDouble(double fallback = 0) const;
    int64_t asInteger(int64_t fallback = 0) const;
    bool asBool(bool fallback = false) const;
    const Dict* asDict() const;
    const Array* asArray() const;
    // Dict member or null.
    const Value* get(const std::string& key) const;

  private:
    Type type_ = Type::Null;
    std::string string_;
    int64_t integer_ = 0;
    double real_ = 0;
    bool bool_ = false;
    std::shared_ptr<Array> array_;
    std::shared_ptr<Dict> dict_;
};

struct Limits {
    size_t maxBytes = 8u << 20;
    int maxDepth = 64;
    size_t maxElements = 200000;
};

struct ParseError {
    int line = 0;
    std::string message; // starts with "line N: ", ready to be logged after the file's name
};

// The root value (usually a dict), or nullopt with the error filled.
std::optional<Value> parse(std::string_view xml, ParseError& error, const Limits& limits = {});

// "{x,y}" and "{{x,y},{w,h}}" forms used by sprite sheets. False on malformed text.
bool parsePoint(const std::string& text, double& x, double& y);
bool parseRect(const std::string& text, double& x, double& y, double& w, double& h);

} // namespace engine::plist
