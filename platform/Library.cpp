#include "Library.h"

#include "Desktop.h"
#include "LinkerConfiguration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <dlfcn.h>
#include <link.h>
#include <vector>

namespace {

// The directories the dynamic linker would search, as it reports them. A
// relative entry (an empty or "." entry in LD_LIBRARY_PATH among them) would
// mean the current directory and is left out.
QStringList LinkerDirectories()
{
    void* program = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return {};
    std::vector<char> buffer(size.dls_size);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *info = size;
    if (dlinfo(program, RTLD_DI_SERINFO, info) != 0)
        return {};
    QStringList directories;
    for (unsigned i = 0; i < info->dls_cnt; ++i) {
        const QString directory = QFile::decodeName(info->dls_serpath[i].dls_name);
        if (QDir::isAbsolutePath(directory))
            directories << directory;
    }
    return directories;
}

HMODULE Open(const QString& Path) { return dlopen(QFile::encodeName(Path).constData(), RTLD_NOW | RTLD_LOCAL); }

} // namespace

QString FindLibrary(const QString& FileName)
{
    if (FileName.contains(u'/'))
        return FileName;
    const QStringList directories =
        QStringList{Desktop().ProgramDirectory()} + LinkerDirectories()
        + ConfiguredLibraryDirectories(Desktop().LinkerConfigurationRoot());
    for (const QString& directory : directories) {
        const QString path = QDir(directory).filePath(FileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// Only full paths reach the linker, so its own search never runs.
HMODULE LoadLibrary(const QString& FileName)
{
    const QString path = FindLibrary(FileName);
    return path.isEmpty() ? nullptr : Open(path);
}

void* GetProcAddress(HMODULE Module, const char* Name) { return Module ? dlsym(Module, Name) : nullptr; }
