// Runs the real demo host on the session's X server from a directory that
// holds a library under the driver's file name, one whose load leaves a
// trace. The host comes up with its installed-cards window and help window,
// asks the driver from its own directory or, with none there, nowhere, in a
// process of its own that never maps into the host, and never loads the
// planted one, not even with "." on the linker's path.
// Each run leaves a screenshot of the screen in the shots directory.

#include "CurrentDirectory.h"
#include "QtPrinters.h"
#include "RealSession.h"
#include "RowNames.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

namespace {

const QString Trace = QStringLiteral("ZELDRV-was-loaded");
const QString DriverFileName = QStringLiteral(ZELDRV_FILE_NAME);

// The driver files the process has mapped, by their full paths.
QStringList LoadedDrivers(qint64 Pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(Pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList drivers;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        const QString file = path < 0 ? QString() : QString::fromLocal8Bit(line.mid(path));
        if (QFileInfo(file).fileName() == DriverFileName && !drivers.contains(file))
            drivers << file;
    }
    return drivers;
}

struct HostRow {
    std::string Name;
    bool DriverBesideHost;
};

void PrintTo(const HostRow& Row, std::ostream* os) { *os << Row.Name; }

class DemoHostRealTest : public ::testing::TestWithParam<HostRow> {};

TEST_P(DemoHostRealTest, NeverLoadsALibraryPlantedInItsCurrentDirectory)
{
    const QTemporaryDir planted;
    ASSERT_TRUE(QFile::copy(QStringLiteral(PLANTED_DRIVER), planted.filePath(DriverFileName)));
    {
        // The trace works: a copy of the library, new to this process,
        // leaves it where it is loaded.
        const QTemporaryDir elsewhere;
        const TCurrentDirectory current(elsewhere.path());
        const QString copy = elsewhere.filePath(DriverFileName);
        ASSERT_TRUE(QFile::copy(QStringLiteral(PLANTED_DRIVER), copy));
        QLibrary proof(copy);
        ASSERT_TRUE(proof.load()) << proof.errorString().toStdString();
        ASSERT_TRUE(QFile::exists(elsewhere.filePath(Trace)));
    }

    // The host in the build, the substitute beside it; or a copy of the host alone.
    const QFileInfo built(QStringLiteral(SETTINGS_DEMO_EXE));
    const QTemporaryDir alone;
    QString program = built.canonicalFilePath();
    if (!GetParam().DriverBesideHost) {
        program = alone.filePath(built.fileName());
        ASSERT_TRUE(QFile::copy(built.filePath(), program));
    }

    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both entries stand for the current directory to the dynamic linker.
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(".:"));
    environment.insert(QStringLiteral("ZELDRV_NUM_CARDS"), QStringLiteral("2"));
    host.setProcessEnvironment(environment);
    host.setWorkingDirectory(planted.path());
    host.setProcessChannelMode(QProcess::ForwardedChannels);
    host.start(program, {});
    ASSERT_TRUE(host.waitForStarted(10000));

    // The set-up shows the installed-cards window and asks the driver; the
    // help window comes up at the tick after its answer, centred on the main
    // window and clear of the installed-cards window, which stands on the
    // main window below its title bar.
    std::vector<WindowPlace> places;
    for (const char* title : {"Settings Demo", "QTR-40 Cards installed", "Instructions for Settings utility"}) {
        ASSERT_TRUE(PollUntil(30000, [&] { return IsShown(QString::fromLatin1(title)); })) << title;
        const std::optional<WindowPlace> place = SettledPlace(QString::fromLatin1(title));
        ASSERT_TRUE(place) << title;
        places.push_back(*place);
    }
    const auto& [main, cards, help] = std::tie(places[0], places[1], places[2]);
    using ::testing::PrintToString;
    EXPECT_FALSE(cards.Outer.intersects(help.Outer)) << PrintToString(cards.Outer) << " " << PrintToString(help.Outer);
    EXPECT_TRUE(WorkArea().contains(cards.Outer)) << PrintToString(cards.Outer);
    EXPECT_GE(cards.Outer.top(), main.Client.top()) << PrintToString(cards.Outer);
    EXPECT_EQ(LoadedDrivers(host.processId()), QStringList());
    EXPECT_FALSE(QFile::exists(planted.filePath(Trace)));

    Screenshot(QStringLiteral(SETTINGS_SHOT_DIR "/demo_host_%1.png").arg(GetParam().Name.c_str()));
    host.terminate();
    EXPECT_TRUE(host.waitForFinished(10000));
}

INSTANTIATE_TEST_SUITE_P(Hosts, DemoHostRealTest,
                         ::testing::Values(HostRow{"DriverBesideTheHost", true}, HostRow{"NoDriverBesideTheHost", false}),
                         RowName());

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
