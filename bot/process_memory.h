// The program's own memory, as the kernel reports it in /proc/self/status and as the allocator
// counts it.
#pragma once

namespace autoplay {

struct ProcessMemory {
    long residentKb = -1; // VmRSS: resident now
    long peakKb = -1;     // VmHWM: the most resident so far
    // What the program's live allocations add up to, from the allocator itself. Under the address
    // sanitizer resident memory also holds the freed blocks it keeps in quarantine (up to 256 MB),
    // so this is the figure that shows whether the program itself keeps more.
    long heapInUseKb = -1;
};

// -1 for what can't be read (no /proc).
ProcessMemory readProcessMemory();

} // namespace autoplay
