// The game's pictures as a web app (the page's manifest and the browser tab): icons of a burger
// on the sea's blue in the sizes phones ask for, each as a rounded icon and as a full-bleed one
// for launchers that cut their own shape, and two screenshots for the install sheet.
#pragma once

#include <filesystem>
#include <string>

namespace art {

inline constexpr int kWebIconSizes[] = {192, 512};

// Writes icon-N.png and icon-maskable-N.png for each size, screenshot-kitchen.png and
// screenshot-menu.png (960 x 640) into the folder. False with error filled.
bool writeWebIcons(const std::filesystem::path& folder, std::string& error);

} // namespace art
