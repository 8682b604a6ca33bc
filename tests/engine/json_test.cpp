// The engine's JSON writer, read back by the tests' reader: what the state dump writes is what a
// test reads, strings and numbers included; and the reader refuses malformed text.
#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "json_reader.h"

namespace {

using engine::testing::JsonValue;

TEST(Json, WhatTheWriterWritesReadsBackValueForValue) {
    const std::string awkward = "a \"quote\", a \\ and\na line\tand \x01 and caf\xc3\xa9";
    engine::JsonWriter out;
    out.beginObject();
    out.key("text").value(awkward);
    out.key("numbers").beginArray().value(0).value(-7).value(0.1).value(1e-7).value(2.5e9);
    out.endArray();
    out.key("flags").beginArray().value(true).value(false).null().endArray();
    out.key("nested").beginObject().key("empty").beginArray().endArray();
    out.key("none").beginObject().endObject().endObject();
    out.endObject();

    std::string error;
    const JsonValue read = JsonValue::parse(out.str(), error);
    ASSERT_TRUE(error.empty()) << error << ": " << out.str();
    EXPECT_EQ(read["text"].asString(), awkward);
    const JsonValue& numbers = read["numbers"];
    ASSERT_EQ(numbers.size(), 5u);
    EXPECT_EQ(numbers[1].asInt(), -7);
    EXPECT_EQ(numbers[2].asNumber(), 0.1);
    EXPECT_EQ(numbers[3].asNumber(), 1e-7);
    EXPECT_EQ(numbers[4].asNumber(), 2.5e9);
    EXPECT_TRUE(read.at("flags.0").asBool());
    EXPECT_EQ(read.at("flags.1").kind(), JsonValue::Kind::Bool);
    EXPECT_TRUE(read.at("flags.2").isNull());
    EXPECT_EQ(read.at("nested.empty").kind(), JsonValue::Kind::Array);
    EXPECT_EQ(read.at("nested.none").size(), 0u);
    // A missing member or element is null, all the way down.
    EXPECT_TRUE(read.at("nested.missing.3.deeper").isNull());
    EXPECT_FALSE(read.has("missing"));
    // Member order does not count for equality; values do.
    EXPECT_EQ(JsonValue::parse(R"({"a":1,"b":[2]})"), JsonValue::parse(R"({"b":[2],"a":1})"));
    EXPECT_FALSE(JsonValue::parse(R"({"a":1})") == JsonValue::parse(R"({"a":1.5})"));
}

TEST(Json, MalformedTextIsAnErrorSayingWhere) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "the text ends where a value should be at offset 0"},
        {"{\"a\":1,}", "a key should be here at offset 7"},
        {"[1 2]", "an array without ',' or ']' at offset 3"},
        {"{\"a\" 1}", "a ':' should be here at offset 5"},
        {"\"open", "a string without its closing quote at offset 5"},
        {"{\"a\":1,\"a\":2}", "a key given twice at offset 11"},
        {"nul", "unknown word at offset 0"},
        {"1-2", "not a number at offset 3"},
        {"{} {}", "text after the value at offset 3"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(JsonValue::parse(c.text, error).isNull()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace
