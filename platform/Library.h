#pragma once
// Libraries loaded while the program runs, and their entry points by name.

#include <QString>

using HMODULE = void*;

// A bare file name is looked for in the program's own directory, then in the
// absolute directories of the dynamic linker's search path (LD_LIBRARY_PATH,
// run paths, the system's library directories), then in those its
// configuration names (/etc/ld.so.conf and its includes), never in the
// current directory; a name with a directory part is loaded as given. Null
// when no such library loads. Libraries stay loaded until the program ends.
HMODULE LoadLibrary(const QString& FileName);
// The exact, case-sensitive export Name; null when the library has none.
void* GetProcAddress(HMODULE Module, const char* Name);

// While one lives, bare names are looked for in Directory in place of the
// program's own directory, so tests can load a library the build made.
class TProgramLibraryDirectory {
public:
    explicit TProgramLibraryDirectory(const QString& Directory);
    ~TProgramLibraryDirectory();
    TProgramLibraryDirectory(const TProgramLibraryDirectory&) = delete;
    TProgramLibraryDirectory& operator=(const TProgramLibraryDirectory&) = delete;

private:
    QString FPrevious;
};

// While one lives, the linker's configuration is read under Root (its
// etc/ld.so.conf, includes and directories), as ldconfig -r reads it.
class TLinkerConfigurationRoot {
public:
    explicit TLinkerConfigurationRoot(const QString& Root);
    ~TLinkerConfigurationRoot();
    TLinkerConfigurationRoot(const TLinkerConfigurationRoot&) = delete;
    TLinkerConfigurationRoot& operator=(const TLinkerConfigurationRoot&) = delete;

private:
    QString FPrevious;
};
