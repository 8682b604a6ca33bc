// A small JSON reader for the tests: they read the program's state dump by its keys and values,
// so that a test says what it checks and not where the text of it stands.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

class JsonValue {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // Parses a whole document; on malformed text, a Null value and `error` says where and why.
    static JsonValue parse(const std::string& text, std::string& error);
    // As above, failing the running test (with the text) when it is malformed.
    static JsonValue parse(const std::string& text);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool has(const std::string& key) const { return kind_ == Kind::Object && object_.count(key); }

    // A member or an element; a missing one is Null, so that a chain of lookups never throws.
    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](size_t index) const;
    // Follows a dotted path of keys and indices: "playing.windows.1.order".
    const JsonValue& at(const std::string& path) const;

    size_t size() const; // elements or members; 0 for anything else
    bool asBool() const { return kind_ == Kind::Bool && bool_; }
    double asNumber() const { return kind_ == Kind::Number ? number_ : 0.0; }
    int asInt() const { return static_cast<int>(asNumber()); }
    const std::string& asString() const { return string_; }
    const std::vector<JsonValue>& elements() const { return array_; }
    const std::map<std::string, JsonValue>& members() const { return object_; }
    std::vector<int> asInts() const; // an array of numbers

    // Same kind and the same values all the way down (member order does not count).
    bool operator==(const JsonValue& other) const;

    // Compact text again, members in key order (for failure messages).
    std::string str() const;

  private:
    friend class JsonParser;
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0.0;
    std::string string_;
    std::vector<JsonValue> array_;
    std::map<std::string, JsonValue> object_;
};

// For failure messages: EXPECT_EQ(dump["scene"], ...) prints the value.
void PrintTo(const JsonValue& value, std::ostream* out);

} // namespace engine::testing
