// The property-list reader on well-formed files and on hostile or broken input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/plist.h"

namespace engine::plist {
namespace {

// The shape the art generator writes for a sheet, with the XML furniture around it.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<!-- generated -->
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>bird1.png</key>
    <dict>
      <key>frame</key><string>{{2,2},{40,30}}</string>
      <key>rotated</key><false/>
      <key>trimmed</key><true></true>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>scale</key><real>0.5</real>
    <key>textureFileName</key><string>bird &amp; gull.png</string>
    <key>empty</key><string/>
    <key>list</key><array><integer>-3</integer><real>1e3</real><array/></array>
  </dict>
</dict>
</plist>
)";

// A failed parse is recorded here as a non-fatal failure together with the parser's message, and
// the empty optional is still returned. Callers therefore assert on the result before they
// dereference it; otherwise a refused document would end in a read of an empty optional.
std::optional<Value> parseOk(std::string_view text) {
    ParseError error;
    auto v = parse(text, error);
    EXPECT_TRUE(v.has_value()) << error.message;
    return v;
}

TEST(PlistReader, ReadsASheetWithEveryValueKind) {
    auto root = parseOk(kSheet);
    ASSERT_TRUE(root && root->isDict());
    // Values are looked up one dictionary at a time, and get answers null for an absent key, as
    // the last line of this test checks. The "." in bird1.png is part of the key, not a path
    // separator.
    const Value* bird = root->get("frames")->get("bird1.png");
    ASSERT_TRUE(bird);
    EXPECT_EQ(bird->get("frame")->asString(), "{{2,2},{40,30}}");
    EXPECT_EQ(bird->get("rotated")->type(), Value::Type::Bool);
    // The fallback passed to asBool is the opposite of the expected answer. If the element were
    // not read as a boolean, the fallback would come back and fail the check. This also covers
    // both spellings of an empty element, <false/> and <true></true>.
    EXPECT_FALSE(bird->get("rotated")->asBool(true));
    EXPECT_TRUE(bird->get("trimmed")->asBool(false));

    const Value* meta = root->get("metadata");
    EXPECT_EQ(meta->get("format")->type(), Value::Type::Integer);
    EXPECT_EQ(meta->get("format")->asInteger(), 2);
    EXPECT_EQ(meta->get("scale")->asDouble(), 0.5);
    EXPECT_EQ(meta->get("textureFileName")->asString(), "bird & gull.png");
    // An empty string element is a value in its own right: the reader answers "" and does not fall
    // back, as it would for a value that is no string at all.
    EXPECT_EQ(meta->get("empty")->asString("fallback"), "");
    const Array* list = meta->get("list")->asArray();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    // The list mixes kinds and includes an empty array, so it shows that elements keep their order
    // and their own type. The real 1e3 uses an exponent and reads as 1000.
    EXPECT_EQ((*list)[0].asInteger(), -3);
    EXPECT_EQ((*list)[1].asDouble(), 1000.0);
    EXPECT_TRUE((*list)[2].isArray());
    EXPECT_EQ(root->get("missing"), nullptr);
}

TEST(PlistReader, DecodesEntitiesCharacterReferencesAndCdata) {
    // The input packs the five named entities, decimal and hexadecimal references, a CDATA section
    // and a comment into one string. All of them must join into a single text value, with no break
    // where one form ends and the next starts.
    auto root = parseOk("<plist><string>&lt;&gt;&amp;&quot;&apos; &#65;&#x42;&#xE9;&#x1F600; "
                        "<![CDATA[<raw & kept>]]>a<!-- note -->b</string></plist>");
    ASSERT_TRUE(root);
    // References come out as UTF-8: &#65; and &#x42; give one byte each (AB), &#xE9; gives C3 A9
    // and &#x1F600; gives F0 9F 98 80. Inside CDATA the < and & stay literal, and the comment
    // between a and b vanishes, leaving "ab".
    EXPECT_EQ(root->asString(), "<>&\"' AB\xC3\xA9\xF0\x9F\x98\x80 <raw & kept>ab");
}

TEST(PlistReader, IntegersAtTheEdgesOfTheirRangeAndRealsInAnyLocale) {
    // The root here is a bare array with no <plist> around it, which the parser accepts too.
    auto root = parseOk(
        "<array><integer>9223372036854775807</integer><integer>-9223372036854775808</integer>"
        "<integer> +42 </integer><real>-2.5e-3</real><real>.5</real><real>7</real></array>");
    ASSERT_TRUE(root);
    const Array& a = *root->asArray();
    // These are the two ends of the 64-bit signed range. INT64_MIN has no positive counterpart, so
    // a reader that parsed the digits first and negated afterwards would overflow on it. One step
    // further out is refused, as the hostile cases below show.
    EXPECT_EQ(a[0].asInteger(), INT64_MAX);
    EXPECT_EQ(a[1].asInteger(), INT64_MIN);
    // Surrounding spaces and a leading plus sign are accepted in an integer.
    EXPECT_EQ(a[2].asInteger(), 42);
    // Comparing exactly with the literal demands that the text be rounded to the nearest double,
    // not merely come close. The next two show that a real may lack its leading digit or its
    // decimal point.
    EXPECT_EQ(a[3].asDouble(), -2.5e-3);
    EXPECT_EQ(a[4].asDouble(), 0.5);
    EXPECT_EQ(a[5].asDouble(), 7.0);
}

TEST(PlistValue, LenientReadersConvertBetweenKinds) {
    EXPECT_EQ(Value::makeString(" 12 ").asInteger(), 12);
    EXPECT_EQ(Value::makeString("2.75").asDouble(), 2.75);
    // Conversion to an integer drops the fraction, toward zero: "2.75" gives 2, and -3.9 below
    // gives -3 where rounding down would give -4.
    EXPECT_EQ(Value::makeString("2.75").asInteger(), 2);
    EXPECT_EQ(Value::makeString("twelve").asInteger(-1), -1);
    // 1e300 is a valid double but far outside 64 bits, and converting it directly would be
    // undefined in C++. The reader has to check the range first and answer the fallback.
    EXPECT_EQ(Value::makeReal(1e300).asInteger(-1), -1);
    EXPECT_EQ(Value::makeReal(-3.9).asInteger(), -3);
    EXPECT_EQ(Value::makeInteger(5).asDouble(), 5.0);
    // The text is a short form that reads back as the same number, not the long decimal expansion
    // of the double nearest to 0.1.
    EXPECT_EQ(Value::makeReal(0.1).asString(), "0.1");
    EXPECT_EQ(Value::makeInteger(-7).asString(), "-7");
    EXPECT_TRUE(Value::makeString("true").asBool(false));
    EXPECT_TRUE(Value::makeInteger(3).asBool(false));
    // Leniency has limits: a boolean does not turn into a number, a default-constructed value has
    // no text, and an array is not a dictionary. Each of these gives the fallback or null.
    EXPECT_EQ(Value::makeBool(true).asDouble(-1), -1);
    EXPECT_EQ(Value().asString("none"), "none");
    EXPECT_EQ(Value::makeArray({}).asDict(), nullptr);
}

TEST(PlistBraceForms, PointsAndRectsWithSpacesAndSigns) {
    double x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(parsePoint("{-1.5, 2}", x, y));
    EXPECT_EQ(x, -1.5);
    EXPECT_EQ(y, 2);
    // Spaces are allowed around the whole form and after a comma.
    EXPECT_TRUE(parseRect(" {{2,3},{40, 30}} ", x, y, w, h));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    // The refused points are, in order: empty text, too few numbers, no closing brace, no braces,
    // trailing text, a letter for a number, too many numbers, and a number that overflows a
    // double. The contents of x and y after a refusal are not checked.
    for (const char* bad : {"", "{1}", "{1,2", "1,2", "{1,2}x", "{a,2}", "{1,2,3}", "{1e999,2}"})
        EXPECT_FALSE(parsePoint(bad, x, y)) << bad;
    // A rect needs two complete pairs, a comma between them and the outer braces. Four numbers in
    // a single pair of braces do not count as one.
    for (const char* bad : {"{{1,2},{3}}", "{{1,2}{3,4}}", "{1,2,3,4}", "{{1,2},{3,4}"})
        EXPECT_FALSE(parseRect(bad, x, y, w, h)) << bad;
}

// One row of the table below. An empty error means that the input must parse; otherwise error is
// the complete message, line prefix included.
struct HostileCase {
    const char* name;
    // Kept as a std::string because one row holds a NUL byte. That row passes its length, 20,
    // explicitly, since a plain literal would end at the NUL.
    std::string input;
    std::string error;
};

// Builds depth arrays, one inside the other and all closed: nested(2) is
// <array><array></array></array>. The result is well formed, so depth is the one reason it can be
// refused.
std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<array>";
    for (int i = 0; i < depth; ++i)
        s += "</array>";
    return s;
}

// Puts count empty elements into one array. The array counts as an element as well, so
// manyElements(200000) holds 200001 and passes the limit of 200000 by one.
std::string manyElements(size_t count) {
    std::string s = "<array>";
    for (size_t i = 0; i < count; ++i)
        s += "<true/>";
    return s + "</array>";
}

TEST(PlistReader, RefusesHostileAndMalformedInputWithTheLine) {
    const HostileCase cases[] = {
        // clang-format off
        {"nesting at the limit is fine", nested(64), ""},
        {"nesting beyond the limit", nested(65), "line 1: nesting deeper than 64"},
        {"element count beyond the limit", manyElements(200000), "line 1: more than 200000 elements"},
        {"entity declaration", "<!ENTITY x \"y\"><plist/>", "line 1: entity declarations are not allowed"},
        // clang-format on
        {"DOCTYPE internal subset",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [\n<!ENTITY a \"b\">]>\n<plist/>",
         "line 2: DOCTYPE internal subsets are not allowed"},
        {"entity declaration inside a dict", "<dict>\n<!ENTITY x \"y\">\n</dict>",
         "line 2: entity declarations are not allowed"},
        // clang-format off
        {"unknown entity", "<plist>\n<string>&foo;</string></plist>", "line 2: unknown entity '&foo;'"},
        {"bare ampersand", "<string>fish & chips are tasty</string>", "line 1: malformed entity inside <string>"},
        {"NUL reference", "<string>&#0;</string>", "line 1: invalid character reference '&#0;'"},
        {"surrogate reference", "<string>&#xD800;</string>", "line 1: invalid character reference '&#xD800;'"},
        {"reference past Unicode", "<string>&#x110000;</string>", "line 1: invalid character reference '&#x110000;'"},
        // clang-format on
        {"integer too large", "<dict>\n<key>n</key>\n<integer>9223372036854775808</integer></dict>",
         "line 3: integer '9223372036854775808' out of range"},
        {"integer too small", "<integer>-9223372036854775809</integer>",
         "line 1: integer '-9223372036854775809' out of range"},
        // clang-format off
        {"malformed integer", "<integer>12a</integer>", "line 1: malformed integer '12a'"},
        {"hexadecimal integer", "<integer>0x10</integer>", "line 1: malformed integer '0x10'"},
        {"empty integer", "<integer/>", "line 1: empty <integer>"},
        {"real overflowing a double", "<real>1e999</real>", "line 1: real '1e999' out of range"},
        {"real spelled as a word", "<real>nan</real>", "line 1: malformed real 'nan'"},
        {"key without value", "<plist><dict>\n<key>a</key>\n</dict></plist>", "line 3: key 'a' has no value"},
        {"two keys in a row", "<dict><key>a</key>\n<key>b</key></dict>", "line 2: key 'a' has no value"},
        {"duplicate keys", "<dict><key>a</key><true/>\n<key>a</key><false/></dict>", "line 2: duplicate key 'a'"},
        {"value without key", "<dict><string>x</string></dict>", "line 1: <string> inside <dict> without a <key>"},
        {"key in an array", "<array><key>a</key></array>", "line 1: <key> outside a <dict>"},
        {"mismatched close", "<dict>\n</array>", "line 2: expected </dict>, found </array>"},
        {"unknown element", "<plist><set/></plist>", "line 1: unknown element <set>"},
        {"element inside a string", "<string>a<b>c</b></string>", "line 1: unexpected element inside <string>"},
        {"text inside a dict", "<dict>\nloose</dict>", "line 2: unexpected text inside <dict>"},
        {"two values in plist", "<plist><true/><false/></plist>", "line 1: more than one value inside <plist>"},
        {"content after the root", "<plist/>\n<plist/>", "line 2: unexpected content after the root element"},
        {"empty input", "", "line 1: no root element"},
        {"only a comment", "<!-- nothing -->\n", "line 2: no root element"},
        {"text before the root", "hello <plist/>", "line 1: unexpected text before the root element"},
        {"NUL character", std::string("<string>a\0b</string>", 20), "line 1: NUL character inside <string>"},
        {"non-empty true", "<true>yes</true>", "line 1: <true> must be empty"},
        {"nested plist", "<array><plist/></array>", "line 1: <plist> inside another element"},
        // Bytes of the file quoted in the message are printable ASCII: the log stays valid UTF-8.
        {"duplicate key in Latin-1", "<dict><key>caf\xE9</key><true/><key>caf\xE9</key><true/></dict>", "line 1: duplicate key 'caf?'"},
        {"mismatched close in UTF-8", "<dict></\xC3\xA9t\xC3\xA9>", "line 1: expected </dict>, found </?" "?t?" "?>"},
        // clang-format on
    };
    for (const HostileCase& c : cases) {
        ParseError error;
        auto v = parse(c.input, error);
        // Rows that must parse stop here, as there is no message to compare.
        if (c.error.empty()) {
            EXPECT_TRUE(v.has_value()) << c.name << ": " << error.message;
            continue;
        }
        EXPECT_FALSE(v.has_value()) << c.name;
        EXPECT_EQ(error.message, c.error) << c.name;
        EXPECT_EQ(error.message.rfind("line " + std::to_string(error.line) + ": ", 0), 0u)
            << c.name;
    }
}

TEST(PlistReader, LimitsCanBeTightened) {
    Limits tight;
    tight.maxBytes = 16;
    tight.maxDepth = 2;
    tight.maxElements = 3;
    ParseError error;
    // The input is 7 + 8 + 9 + 9 + 8 = 41 bytes long, and its size alone gets it refused.
    EXPECT_FALSE(parse("<plist><string>seventeen</string></plist>", error, tight));
    EXPECT_EQ(error.message, "line 1: input of 41 bytes is over the limit of 16");
    // The byte limit is raised so that the next inputs, both longer than 16 bytes, reach the depth
    // and element checks.
    tight.maxBytes = 1000;
    EXPECT_FALSE(parse("<array><array><array></array></array></array>", error, tight));
    EXPECT_EQ(error.message, "line 1: nesting deeper than 2");
    // Three children and their array make four elements, one over the limit, while the depth of
    // two is still allowed.
    EXPECT_FALSE(parse("<array><true/><true/><true/></array>", error, tight));
    EXPECT_EQ(error.message, "line 1: more than 3 elements");
}

// Cutting a file short anywhere before its root closes must give an end-of-input error on the
// line where the input stops, never a crash or a half-read value.
TEST(PlistReader, TruncationAtEveryByteIsAnErrorOnTheLastLine) {
    const std::string full = kSheet;
    // One past the final > of </plist>. The newline after it is left out, because a prefix
    // reaching this point is already a complete document.
    const size_t rootEnd = full.find("</plist>") + std::string("</plist>").size();
    for (size_t n = 0; n < rootEnd; ++n) {
        // The view is not NUL-terminated, and the rest of the sheet follows it in memory. A parser
        // that ignored the length would read on and find a complete document.
        std::string_view prefix(full.data(), n);
        ParseError error;
        auto v = parse(prefix, error);
        ASSERT_FALSE(v.has_value()) << "prefix of " << n << " bytes parsed";
        int lines = 1 + int(std::count(prefix.begin(), prefix.end(), '\n'));
        EXPECT_EQ(error.line, lines) << n << ": " << error.message;
        const std::string expectedStart = "line " + std::to_string(lines) + ": ";
        EXPECT_EQ(error.message.rfind(expectedStart, 0), 0u) << n << ": " << error.message;
        // Which wording applies depends on the cut. Input that ends before a root has opened can
        // have "no root element", as empty input does, while a cut inside an element or comment is
        // an unexpected end.
        const bool endOfInput =
            error.message.find("unexpected end of input") != std::string::npos ||
            error.message.find("no root element") != std::string::npos;
        EXPECT_TRUE(endOfInput) << n << ": " << error.message;
    }
    // The full length parses, which shows that the loop stopped at the right byte and did not
    // leave out a prefix that should fail.
    ParseError error;
    EXPECT_TRUE(parse(std::string_view(full.data(), rootEnd), error).has_value()) << error.message;
}

TEST(PlistReader, EndOfInputNamesTheInnermostElement) {
    ParseError error;
    EXPECT_FALSE(parse("<plist>\n<dict>\n<key>a</key>\n<array>\n", error));
    EXPECT_EQ(error.message, "line 5: unexpected end of input inside <array>");
    EXPECT_FALSE(parse("<plist><dict><key>a</key><string>abc", error));
    EXPECT_EQ(error.message, "line 1: unexpected end of input inside <string>");
    // An open comment is named in preference to the <plist> that holds it.
    EXPECT_FALSE(parse("<plist><!-- open", error));
    EXPECT_EQ(error.message, "line 1: unexpected end of input inside a comment");
}

} // namespace
} // namespace engine::plist
