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
// The file LoadLibrary would load for FileName, looked for the same way;
// empty when there is none.
QString FindLibrary(const QString& FileName);
// The exact, case-sensitive export Name; null when the library has none.
void* GetProcAddress(HMODULE Module, const char* Name);
