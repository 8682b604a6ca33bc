// The engine's log in the browser's console, each line at its own level: debug and info lines as
// messages, warnings as warnings, errors as errors (the console's filters then work as a
// developer expects, and a page's test can tell errors from chatter).
#pragma once

namespace engine {

// Sends every later log line to the console.
void logToBrowserConsole();

} // namespace engine
