// Reads back what the sound generator wrote, independently of how it was written: walks MP3
// frame headers and the Info/LAME tag, decodes MP3 (trimming the encoder's delay and padding as
// the tag tells a gapless player to) and parses WAV.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sound_test {

std::vector<uint8_t> readBytes(const std::filesystem::path& path);

struct Mp3Info {
    bool valid = false;
    std::string error;
    bool startsWithId3 = false;
    int sampleRate = 0;
    int channels = 0;
    size_t audioFrames = 0; // frames after the tag frame
    bool hasInfoTag = false;
    int delay = -1; // from the LAME tag
    int padding = -1;
    bool tagCrcOk = false;
    // Playing time as a gapless player sees it: frames times 1152 less delay and padding.
    double seconds() const;
};

Mp3Info probeMp3(const std::vector<uint8_t>& bytes);

struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> left, right; // right empty for mono
    double seconds() const { return sampleRate ? double(left.size()) / sampleRate : 0.0; }
};

// Decodes the whole stream and trims it to exactly the samples the tag promises.
bool decodeMp3(const std::vector<uint8_t>& bytes, Pcm& out, std::string& error);
// Parses a 16-bit PCM WAV (a 44-byte header as the generator writes, or any chunk order).
bool readWav(const std::vector<uint8_t>& bytes, Pcm& out, std::string& error);
bool readSound(const std::filesystem::path& path, Pcm& out, std::string& error);

} // namespace sound_test
