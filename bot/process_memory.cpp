// Reading VmRSS and VmHWM from /proc/self/status, and the allocator's count of live bytes.
#include "bot/process_memory.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature, so both are asked.
#define TARVOLIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVOLIN_ASAN 1
#endif
#endif

#ifdef TARVOLIN_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace autoplay {

ProcessMemory readProcessMemory() {
    ProcessMemory memory;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    // Leaves before the heap figure is taken too, so without /proc all three fields stay -1.
    if (!status) return memory;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        long value = 0;
        // sscanf gives 1 once the label matches and a number follows; other lines give 0 and fall
        // through.
        if (std::sscanf(line, "VmRSS: %ld kB", &value) == 1)
            memory.residentKb = value;
        else if (std::sscanf(line, "VmHWM: %ld kB", &value) == 1)
            memory.peakKb = value;
    }
    std::fclose(status);
#ifdef TARVOLIN_ASAN
    memory.heapInUseKb = static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    // Bytes to whole kilobytes, rounded down: 2047 bytes count as 1.
    memory.heapInUseKb = static_cast<long>(mallinfo2().uordblks / 1024);
#endif
    return memory;
}

} // namespace autoplay
