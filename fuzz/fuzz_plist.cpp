// Fuzzes the XML property-list reader: any input gives a value or one error with its line, the
// value tree respects the nesting limit, and tighter limits never accept what looser ones refuse.
#include <algorithm>
#include <cstdint>

#include "engine/assets/plist.h"
#include "fuzz_support.h"

namespace {

using engine::plist::Value;

// Depth of nested containers (a leaf or an empty container is 0: "<dict/>" opens nothing, so
// the reader rightly does not count it against the limit), reading every value through the lenient
// readers on the way so that their conversions see hostile data too.
int walk(const Value& v) {
    (void)v.asString();
    (void)v.asDouble();
    (void)v.asInteger();
    (void)v.asBool();
    if (v.isString()) {
        double x, y, w, h;
        engine::plist::parsePoint(v.asString(), x, y);
        engine::plist::parseRect(v.asString(), x, y, w, h);
    }
    int deepest = 0;
    if (const auto* a = v.asArray()) {
        for (const Value& child : *a)
            deepest = std::max(deepest, walk(child));
        return a->empty() ? 0 : deepest + 1;
    }
    if (const auto* d = v.asDict()) {
        for (const auto& [key, child] : *d) {
            FUZZ_CHECK(v.get(key) == &child);
            deepest = std::max(deepest, walk(child));
        }
        return d->empty() ? 0 : deepest + 1;
    }
    FUZZ_CHECK(!v.asArray() && !v.asDict() && !v.get(""));
    return 0;
}

bool same(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    if (const auto* x = a.asArray()) {
        const auto* y = b.asArray();
        return std::equal(x->begin(), x->end(), y->begin(), y->end(), same);
    }
    if (const auto* x = a.asDict()) {
        const auto* y = b.asDict();
        return std::equal(x->begin(), x->end(), y->begin(), y->end(),
                          [](const auto& p, const auto& q) {
                              return p.first == q.first && same(p.second, q.second);
                          });
    }
    return a.asString() == b.asString();
}

void checkError(std::string_view xml, const engine::plist::ParseError& error) {
    FUZZ_CHECK(error.line >= 1);
    FUZZ_CHECK(error.line <= 1 + std::count(xml.begin(), xml.end(), '\n'));
    const std::string prefix = "line " + std::to_string(error.line) + ": ";
    FUZZ_CHECK(fuzz::startsWith(error.message, prefix) && error.message.size() > prefix.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view xml = fuzz::text(data, size);
    const engine::plist::Limits defaults;
    engine::plist::ParseError error;
    auto root = engine::plist::parse(xml, error, defaults);
    if (!root) {
        checkError(xml, error);
    } else {
        FUZZ_CHECK(walk(*root) <= defaults.maxDepth);
    }

    // Small limits reach the refusals for size, depth and count with small inputs.
    engine::plist::Limits tight;
    tight.maxBytes = 4096;
    tight.maxDepth = 3;
    tight.maxElements = 40;
    engine::plist::ParseError tightError;
    auto tightRoot = engine::plist::parse(xml, tightError, tight);
    if (!tightRoot) {
        checkError(xml, tightError);
    } else {
        FUZZ_CHECK(walk(*tightRoot) <= tight.maxDepth);
        FUZZ_CHECK(root && same(*root, *tightRoot));
    }
    return 0;
}
