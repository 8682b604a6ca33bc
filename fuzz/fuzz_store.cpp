// Fuzzes the store file's reader. The first byte chooses how the rest is used: odd, it is sealed
// with its correct checksum line first (the fuzzer can't forge a checksum, and without one it
// would never get past it to the lines); even, it is read as it is. Whatever is accepted holds
// only valid keys and reads back the same after writing.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <map>

#include "engine/store/file_store.h"
#include "fuzz_support.h"

namespace {

// The checksum the store writes: FNV-1a over everything before the checksum line.
std::string sealed(std::string_view body) {
    uint32_t h = 2166136261u;
    for (char c : body) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    char line[32];
    std::snprintf(line, sizeof line, "checksum %08" PRIx32 "\n", h);
    return std::string(body) + line;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest = fuzz::text(data + 1, size - 1);
    const std::string text = (data[0] & 1) ? sealed(rest) : std::string(rest);

    std::map<std::string, int> values{{"left over", 1}};
    std::string why;
    if (!engine::FileStore::parse(text, values, &why)) {
        FUZZ_CHECK(values.empty() && !why.empty());
        return 0;
    }
    for (const auto& [key, value] : values)
        FUZZ_CHECK(engine::FileStore::isValidKey(key));

    const std::string written = engine::FileStore::serialize(values);
    std::map<std::string, int> back;
    FUZZ_CHECK(engine::FileStore::parse(written, back));
    FUZZ_CHECK(back == values);
    return 0;
}
