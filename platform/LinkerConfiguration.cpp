#include "LinkerConfiguration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <glob.h>

namespace {

// Includes may name each other; the linker's own reader has no such guard.
constexpr int MaxIncludeDepth = 8;

// The files a pattern names under Root, in glob's sorted order.
QStringList Matches(const QString& Root, const QString& Pattern)
{
    glob_t found{};
    QStringList files;
    if (glob(QFile::encodeName(Root + Pattern).constData(), 0, nullptr, &found) == 0)
        for (size_t i = 0; i < found.gl_pathc; ++i)
            files << QFile::decodeName(found.gl_pathv[i]);
    globfree(&found);
    return files;
}

class TConfigurationReader {
public:
    explicit TConfigurationReader(const QString& Root)
        : FRoot(QDir::cleanPath(Root) == QStringLiteral("/") ? QString() : QDir::cleanPath(Root))
    {
    }

    QStringList Read()
    {
        ReadFile(FRoot + QStringLiteral("/etc/ld.so.conf"), 0);
        return FDirectories;
    }

private:
    void ReadFile(const QString& Path, int Depth)
    {
        QFile file(Path);
        if (Depth > MaxIncludeDepth || !file.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        static const QRegularExpression space(QStringLiteral("\\s+"));
        while (!file.atEnd()) {
            const QString line = QString::fromLocal8Bit(file.readLine()).section(u'#', 0, 0).trimmed();
            QStringList words = line.split(space, Qt::SkipEmptyParts);
            if (words.isEmpty() || words.first() == QStringLiteral("hwcap"))
                continue;
            if (words.first() == QStringLiteral("include")) {
                words.removeFirst();
                for (const QString& pattern : words)
                    Include(Path, pattern, Depth);
            } else {
                AddDirectory(line);
            }
        }
    }

    // A relative pattern is taken from the including file's directory.
    void Include(const QString& From, const QString& Pattern, int Depth)
    {
        const QString absolute = QDir::isAbsolutePath(Pattern)
                                     ? Pattern
                                     : QFileInfo(From).path().mid(FRoot.size()) + u'/' + Pattern;
        for (const QString& file : Matches(FRoot, absolute))
            ReadFile(file, Depth + 1);
    }

    void AddDirectory(const QString& Entry)
    {
        if (!QDir::isAbsolutePath(Entry))
            return;
        const QString directory = FRoot + QDir::cleanPath(Entry);
        if (!FDirectories.contains(directory))
            FDirectories << directory;
    }

    const QString FRoot;
    QStringList FDirectories;
};

} // namespace

QStringList ConfiguredLibraryDirectories(const QString& Root) { return TConfigurationReader(Root).Read(); }
