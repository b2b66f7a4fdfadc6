// A library under the driver's file name that leaves a trace when it loads:
// the file "ZELDRV-was-loaded" in the current directory.

#include <cstdio>

__attribute__((constructor)) static void LeaveTrace()
{
    if (std::FILE* trace = std::fopen("ZELDRV-was-loaded", "w"))
        std::fclose(trace);
}
