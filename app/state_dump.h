// The program's state dump: one JSON object describing the game when the program ends, for
// scripted runs and tests to check.
#pragma once

#include <string>
#include <vector>

// What the running back-end recorded; the rest is read from the director and the scene.
struct DumpSources {
    double time = 0;                    // simulated seconds
    std::vector<std::string> sounds;    // effects started, in order
    std::vector<std::string> urls;      // URLs opened
    std::vector<std::string> hostCalls; // host methods asked for
};

// Keys: scene, time, progress, bestStars (levels 1 to 45), musicVolume, effectsVolume, music,
// sounds, urls, hostCalls, log, then one object from each layer of the running scene that
// contributes its own state.
std::string buildStateDump(const DumpSources& sources);

// Writes the dump to a file, or to standard output for "-". False, with error filled, on failure.
bool writeStateDump(const std::string& target, const std::string& json, std::string& error);
