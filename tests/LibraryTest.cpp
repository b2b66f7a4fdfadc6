// Libraries loaded while the program runs: exports by exact name, a missing
// library, and no loading of a bare name from the current directory.

#include "CurrentDirectory.h"
#include "Library.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LibraryTest, ABareNameLoadsFromTheProgramDirectoryWithExportsByExactName)
{
    TProgramLibraryDirectory programDirectory(QStringLiteral(PROBE_LIBRARY_DIR));
    const HMODULE probe = LoadLibrary(QStringLiteral(PROBE_LIBRARY_NAME));
    ASSERT_NE(probe, nullptr);
    const auto answer = reinterpret_cast<int (*)()>(GetProcAddress(probe, "ProbeAnswer"));
    const auto twice = reinterpret_cast<int (*)(int)>(GetProcAddress(probe, "ProbeTwice"));
    ASSERT_NE(answer, nullptr);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(GetProcAddress(probe, "probeanswer"), nullptr);
    EXPECT_EQ(GetProcAddress(probe, "ProbeMissing"), nullptr);
}

TEST(LibraryTest, AMissingLibraryLoadsNothing)
{
    TProgramLibraryDirectory programDirectory(QStringLiteral(PROBE_LIBRARY_DIR));
    EXPECT_EQ(LoadLibrary(QStringLiteral("libno-such-probe.so")), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "ProbeAnswer"), nullptr);
}

TEST(LibraryTest, ABareNameIsNeverLookedForInTheCurrentDirectory)
{
    QTemporaryDir planted;
    const QString path = planted.filePath(QStringLiteral("libplanted.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PROBE_LIBRARY_DIR "/" PROBE_LIBRARY_NAME), path));
    {
        TCurrentDirectory current(planted.path());
        EXPECT_EQ(LoadLibrary(QStringLiteral("libplanted.so")), nullptr);
    }
    EXPECT_NE(LoadLibrary(path), nullptr); // the file itself loads when named with its directory
}

} // namespace
