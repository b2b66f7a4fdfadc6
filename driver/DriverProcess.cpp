// The process the program loads the maker's driver library in, so that
// nothing the library does, crash, exit, hang or close descriptors, can take
// the program with it. Started with the library's full path; the program
// has already looked for it, and the linker never searches here.
//
// Writes one line to its standard output and ends:
//   "unloadable" when the library does not load; else
//   one '1' or '0' per export, in the order of DriverExportNames, for found
//   or missing; then, when GetNumCards is found, a space and its count, or
//   "threw" when it raised an exception.
// Anything else, a signal, an early end or another line, the program reads
// as a failure of the library.

#include "DriverExports.h"

#include <csignal>
#include <cstdint>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

void Write(int Channel, const std::string& Line)
{
    for (std::size_t done = 0; done < Line.size();) {
        const ssize_t written = write(Channel, Line.data() + done, Line.size() - done);
        if (written <= 0)
            return;
        done += std::size_t(written);
    }
}

std::string Count(void* GetNumCards)
{
    try {
        return std::to_string(reinterpret_cast<std::int32_t (*)()>(GetNumCards)());
    } catch (...) {
        return "threw";
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    // A crash ends the process by its signal, whatever handler a runtime
    // linked in would install, so the program can tell it from an exit.
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        std::signal(signal, SIG_DFL);
    // The answer goes out on a descriptor of its own; what the library
    // prints goes to the error stream.
    const int answer = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);

    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Write(answer, "unloadable\n");
        _exit(0);
    }
    std::string line;
    for (const char* name : DriverExportNames)
        line += dlsym(library, name) ? '1' : '0';
    if (void* getNumCards = dlsym(library, DriverExportNames[0]))
        line += ' ' + Count(getNumCards);
    Write(answer, line + '\n');
    // The answer is given: the library's destructors are not waited for.
    _exit(0);
}
