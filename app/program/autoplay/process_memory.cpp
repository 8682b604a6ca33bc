// Reading VmRSS and VmHWM from /proc/self/status.
#include "app/program/autoplay/process_memory.h"

#include <cstdio>
#include <cstring>

namespace autoplay {

ProcessMemory readProcessMemory() {
    ProcessMemory memory;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    // Without the file, both values keep their -1.
    if (!status) return memory;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        long value = 0;
        // The space in the format skips any run of blanks or tabs, so a line holding VmRSS,
        // padding and 5120 kB sets residentKb to 5120. Other lines fail on the prefix and are
        // passed over.
        if (std::sscanf(line, "VmRSS: %ld kB", &value) == 1) memory.residentKb = value;
        else if (std::sscanf(line, "VmHWM: %ld kB", &value) == 1) memory.peakKb = value;
    }
    std::fclose(status);
    return memory;
}

} // namespace autoplay
