// Lists of levels as the command line writes them: "7", "1-45", "1,3,10-12".
#pragma once

#include <string>
#include <vector>

namespace autoplay {

// The levels in the order written, each from 1 to `maxLevel`; false with `error` for anything
// else (a bad number, a backwards or empty range).
bool parseLevelList(const std::string& text, int maxLevel, std::vector<int>& levels,
                    std::string& error);

} // namespace autoplay
