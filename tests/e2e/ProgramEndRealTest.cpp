// However the program ends, its forms go in order: no crash and no sanitizer
// report on the way out, only the exit status of the way it ended. The ends
// of the loop, of main and of exit() run on a host of the main window (its
// support windows open); the lost display on the real program, whose X
// server the test takes away.

#include "QtPrinters.h"
#include "RealSession.h"
#include "RowNames.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <csignal>
#include <sys/types.h>

namespace {

struct EndRow {
    std::string Name;
    const char* Way;
    int ExitCode;
};

void PrintTo(const EndRow& Row, std::ostream* os) { *os << Row.Name; }

class ProgramEndTest : public ::testing::TestWithParam<EndRow> {};

TEST_P(ProgramEndTest, FreesTheFormsAndEndsWithItsStatus)
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(END_HOST_EXE), {QString::fromLatin1(GetParam().Way)});
    ASSERT_TRUE(host.waitForFinished(60000)) << "the host never ended";
    const QString errors = QString::fromLocal8Bit(host.readAllStandardError());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(host.exitCode(), GetParam().ExitCode) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramEndTest,
    ::testing::Values(EndRow{"MainWindowClosed", "close", 0}, EndRow{"ExitCalledInTheLoop", "exit", 3},
        EndRow{"MainReturnsWithFormsOpen", "return", 0}),
    RowName());

TEST(LostDisplayTest, EndsWithOneLineAndNoCrash)
{
    const pid_t server = pid_t(qEnvironmentVariableIntValue("X_SERVER_PID"));
    ASSERT_GT(server, 0) << "run under with-x-session.sh";
    QProcess app;
    app.start(QStringLiteral(SETTINGS_EXE), {});
    ASSERT_TRUE(app.waitForStarted(10000));
    // The support windows are open once the help window is up.
    ASSERT_TRUE(PollUntil(30000, [] { return IsShown(QStringLiteral("Instructions for Settings utility")); }));
    ASSERT_EQ(::kill(server, SIGKILL), 0);
    ASSERT_TRUE(app.waitForFinished(30000)) << "the program outlived its display";
    const QString errors = QString::fromLocal8Bit(app.readAllStandardError());
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(app.exitCode(), 1) << errors.toStdString();
    EXPECT_EQ(errors.count(QStringLiteral("Settings: the connection to the display was lost; closing.\n")), 1)
        << errors.toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
