// Parsing level lists.
#include "bot/level_range.h"

#include <charconv>
#include <string_view>

namespace autoplay {

namespace {

// Turns a comma-separated list into level numbers, cutting off one part per pass and expanding it
// into the result. Numbers are read strictly: the whole text must parse and lie within 1 to
// maxLevel, so "", "7x" and "+7" all fail.
bool readLevel(std::string_view text, int maxLevel, int& level) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, level);
    return !text.empty() && ec == std::errc() && ptr == end && level >= 1 && level <= maxLevel;
}

} // namespace

bool parseLevelList(const std::string& text, int maxLevel, std::vector<int>& levels,
                    std::string& error) {
    std::vector<int> result;
    std::string_view rest(text);
    const std::string limits = "levels are numbers from 1 to " + std::to_string(maxLevel);
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        // Only the first dash splits: "1-2-3" leaves "2-3" as the end of the range, which
        // readLevel refuses.
        const size_t dash = part.find('-');
        int first = 0, last = 0;
        if (dash == std::string_view::npos) {
            if (!readLevel(part, maxLevel, first)) {
                error = "'" + std::string(part) + "' is no level (" + limits + ")";
                return false;
            }
            last = first;
        } else if (!readLevel(part.substr(0, dash), maxLevel, first) ||
                   !readLevel(part.substr(dash + 1), maxLevel, last) || last < first) {
            error =
                "'" + std::string(part) + "' is no range of levels (FIRST-LAST, " + limits + ")";
            return false;
        }
        for (int n = first; n <= last; ++n)
            result.push_back(n);
        if (comma == std::string_view::npos) break;
        // After a trailing comma the rest is empty, so the next pass fails on it: "1," is an
        // error.
        rest = rest.substr(comma + 1);
    }
    // Written only on success, so a failed parse leaves the caller's list untouched.
    levels = std::move(result);
    return true;
}

} // namespace autoplay
