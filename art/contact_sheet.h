// The contact sheet: every picture and sheet frame of the catalogue, scaled into labelled cells
// over a checkerboard, on one PNG for review.
#pragma once

#include <string>

namespace art {

bool writeContactSheet(const std::string& file, std::string& error);

} // namespace art
