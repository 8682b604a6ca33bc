// The icons of the game as a web app (the page's manifest and the browser tab): a burger on the
// sea's blue, in the sizes phones ask for.
#pragma once

#include <filesystem>
#include <string>

namespace art {

inline constexpr int kWebIconSizes[] = {192, 512};

// Writes icon-192.png and icon-512.png into the folder. False with error filled.
bool writeWebIcons(const std::filesystem::path& folder, std::string& error);

} // namespace art
