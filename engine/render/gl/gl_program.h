// Compiling and linking the renderer's shader program, with the GL info log in the error.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Attributes are bound to the locations of their index in `attributes` before linking.
// Returns 0 and fills error on failure.
unsigned buildGlProgram(const char* vertexSource, const char* fragmentSource,
                        const std::vector<const char*>& attributes, std::string& error);

} // namespace engine
