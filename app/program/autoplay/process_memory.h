// The program's own memory, as the kernel reports it in /proc/self/status.
#pragma once

namespace autoplay {

struct ProcessMemory {
    long residentKb = -1;   // VmRSS: resident now
    long peakKb = -1;       // VmHWM: the most resident so far
};

// -1 for what can't be read (no /proc).
ProcessMemory readProcessMemory();

} // namespace autoplay
