// The driver library loader against the substitute driver and drivers that
// misbehave: every export by its exact name, all or nothing; a complete load
// standing, an incomplete one tried again, a missing library changing
// nothing, the library never taken from the current directory; and every way
// a driver can fail answered, within the deadline, as no card with one line
// that says how.

#include "CurrentDirectory.h"
#include "LLZELDRV.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "Seams.h"
#include "SubstituteDriver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Every export but the last.
TDriverEntryPoints AllButTheLast() { return TDriverEntryPoints().set().reset(DriverExportNames.size() - 1); }

class DriverLoaderTest : public ::testing::Test {
protected:
    // Asks with Directory standing for the program's own directory.
    static TDriverAnswer AskFrom(const QString& Directory)
    {
        const TestProgramDirectory program(Directory);
        const std::optional<TDriverAnswer> answer = AskDriverAndWait();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(TDriverAnswer{});
    }

    const TestFreshDriverLoader Fresh;
    const TestCardCount Cards{3};
    const QTemporaryDir Empty;
};

TEST_F(DriverLoaderTest, IsLookedForUnderTheFileNameTheSubstituteIsBuiltWith)
{
    EXPECT_EQ(DriverLibraryName(), QStringLiteral(ZELDRV_FILE_NAME));
    EXPECT_FALSE(DriverLibraryName().contains(u'/'));
}

TEST_F(DriverLoaderTest, ACompleteLibraryBindsEveryExportAndCountsTheCards)
{
    const TDriverAnswer answer = AskFrom(CompleteDriverDirectory);
    EXPECT_TRUE(DriverLoaded);
    EXPECT_TRUE(Driver.all());
    EXPECT_EQ(answer.Count, 3);
    EXPECT_EQ(answer.Failure, TDriverFailure::None);
    EXPECT_EQ(answer.Message, "");
}

TEST_F(DriverLoaderTest, ACompleteLoadStandsWhateverALaterLoadFinds)
{
    AskFrom(CompleteDriverDirectory);
    AskFrom(IncompleteDriverDirectory);
    EXPECT_TRUE(DriverLoaded);
    EXPECT_TRUE(Driver.all());
}

TEST_F(DriverLoaderTest, ALibraryMissingOnlyItsLastExportIsNotLoadedYetCountsTheCards)
{
    const TDriverAnswer answer = AskFrom(IncompleteDriverDirectory);
    EXPECT_FALSE(DriverLoaded);
    EXPECT_EQ(Driver, AllButTheLast());
    EXPECT_EQ(answer.Count, 3);
}

TEST_F(DriverLoaderTest, AnIncompleteLoadIsTriedAgainAtTheNextCall)
{
    AskFrom(IncompleteDriverDirectory);
    AskFrom(CompleteDriverDirectory);
    EXPECT_TRUE(DriverLoaded);
    EXPECT_TRUE(Driver.all());
}

TEST_F(DriverLoaderTest, WithoutGetNumCardsThereIsNoCardAndNothingToSay)
{
    const TDriverAnswer answer = AskFrom(DriverWithoutGetNumCardsDirectory);
    EXPECT_FALSE(DriverLoaded);
    EXPECT_FALSE(Driver[0]);
    EXPECT_EQ(Driver.count(), DriverExportNames.size() - 1);
    EXPECT_EQ(answer.Count, 0);
    EXPECT_EQ(answer.Failure, TDriverFailure::None);
}

TEST_F(DriverLoaderTest, NoLibraryLeavesEverythingEmptyAndQuiet)
{
    const TDriverAnswer answer = AskFrom(Empty.path());
    EXPECT_FALSE(DriverLoaded);
    EXPECT_TRUE(Driver.none());
    EXPECT_EQ(answer.Failure, TDriverFailure::NotInstalled);
    EXPECT_EQ(answer.Message, "");
}

TEST_F(DriverLoaderTest, AFileOfItsNameThatIsNoLibraryIsAsNoLibrary)
{
    for (const QString& directory : {EmptyDriverFileDirectory, RandomBytesDriverDirectory}) {
        const TDriverAnswer answer = AskFrom(directory);
        EXPECT_EQ(answer.Failure, TDriverFailure::NotInstalled) << directory.toStdString();
        EXPECT_EQ(answer.Message, "");
        EXPECT_TRUE(Driver.none());
    }
}

TEST_F(DriverLoaderTest, ALoadThatFindsNoLibraryKeepsWhatAnEarlierLoadFound)
{
    AskFrom(IncompleteDriverDirectory);
    AskFrom(Empty.path());
    EXPECT_FALSE(DriverLoaded);
    EXPECT_EQ(Driver, AllButTheLast());
}

TEST_F(DriverLoaderTest, ALibraryInTheCurrentDirectoryIsNeverLoaded)
{
    QTemporaryDir planted;
    ASSERT_TRUE(QFile::copy(QDir(CompleteDriverDirectory).filePath(DriverLibraryName()),
                            planted.filePath(DriverLibraryName())));
    const TCurrentDirectory current(planted.path());
    EXPECT_EQ(AskFrom(Empty.path()).Failure, TDriverFailure::NotInstalled);
    EXPECT_FALSE(DriverLoaded);
    EXPECT_TRUE(Driver.none());
}

TEST_F(DriverLoaderTest, AQuestionWhoseAskerIsGoneIsDropped)
{
    const TestProgramDirectory program(CompleteDriverDirectory);
    bool answered = false;
    {
        QObject asker;
        AskDriverForCards(&asker, [&](const TDriverAnswer&) { answered = true; });
    }
    // A later question, answered, comes after the dropped one.
    ASSERT_TRUE(AskDriverAndWait().has_value());
    EXPECT_FALSE(answered);
}

// Each misbehaving driver is answered within the deadline as no card, and
// the line says which library failed, and how.
struct FaultRow {
    std::string Name;
    TDriverFailure Failure;
    QString How;
};

void PrintTo(const FaultRow& Row, std::ostream* os) { *os << Row.Name; }

class FaultyDriverTest : public DriverLoaderTest, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(FaultyDriverTest, IsAnsweredInTimeAsNoCardWithOneLineThatSaysHow)
{
    const QString directory = FaultyDriverDirectory(GetParam().Name.c_str());
    const TestProgramDirectory program(directory);
    constexpr std::chrono::milliseconds deadline = 2s;
    QElapsedTimer clock;
    clock.start();
    const std::optional<TDriverAnswer> answer = AskDriverAndWait(deadline);
    ASSERT_TRUE(answer.has_value());
    // The deadline, and a margin for a loaded machine's event loop.
    EXPECT_LT(clock.elapsed(), (deadline + 1s).count());
    EXPECT_EQ(answer->Count, 0);
    EXPECT_EQ(answer->Failure, GetParam().Failure);
    const QString library = QDir(directory).filePath(DriverLibraryName());
    EXPECT_TRUE(answer->Message.startsWith(QStringLiteral("The driver library %1 failed: ").arg(library)))
        << answer->Message.toStdString();
    EXPECT_TRUE(answer->Message.contains(GetParam().How)) << answer->Message.toStdString();
    EXPECT_FALSE(answer->Message.contains(u'\n'));
    EXPECT_FALSE(DriverLoaded);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyDriverTest,
    ::testing::Values(FaultRow{"Crashes", TDriverFailure::Crashed, "it crashed"},
                      FaultRow{"Aborts", TDriverFailure::Crashed, "it crashed (Aborted)"},
                      FaultRow{"Exits", TDriverFailure::Ended, "before it answered"},
                      FaultRow{"Spins", TDriverFailure::NoAnswerInTime, "it did not answer within 2 seconds"},
                      FaultRow{"Sleeps", TDriverFailure::NoAnswerInTime, "it did not answer within 2 seconds"},
                      FaultRow{"IsData", TDriverFailure::Crashed, "it crashed"},
                      FaultRow{"ConstructorCrashes", TDriverFailure::Crashed, "it crashed"},
                      FaultRow{"ConstructorClosesDescriptors", TDriverFailure::Ended, "before it answered"},
                      FaultRow{"Garbles", TDriverFailure::Unreadable, "its answer could not be read"},
                      FaultRow{"Throws", TDriverFailure::Threw, "GetNumCards raised an exception"}),
    RowName());

// The driver's process gets the program's environment, less the linker's
// path entries that would mean the current directory.
struct EnvironmentRow {
    std::string Name;
    std::optional<QString> Given;
    std::optional<QString> Passed;
};

void PrintTo(const EnvironmentRow& Row, std::ostream* os) { *os << Row.Name; }

class DriverEnvironmentTest : public ::testing::TestWithParam<EnvironmentRow> {};

TEST_P(DriverEnvironmentTest, KeepsOnlyAbsoluteDirectoriesOnTheLinkersPath)
{
    const QString variable = QStringLiteral("LD_LIBRARY_PATH");
    QProcessEnvironment given;
    given.insert(QStringLiteral("ZELDRV_NUM_CARDS"), QStringLiteral("2"));
    if (GetParam().Given)
        given.insert(variable, *GetParam().Given);
    const QProcessEnvironment passed = DriverEnvironment(given);
    EXPECT_EQ(passed.value(QStringLiteral("ZELDRV_NUM_CARDS")), "2");
    EXPECT_EQ(passed.contains(variable), GetParam().Passed.has_value());
    EXPECT_EQ(passed.value(variable), GetParam().Passed.value_or(QString()));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DriverEnvironmentTest,
    ::testing::Values(EnvironmentRow{"Unset", std::nullopt, std::nullopt},
                      EnvironmentRow{"CurrentDirectoryOnly", QStringLiteral(".:"), std::nullopt},
                      EnvironmentRow{"Mixed", QStringLiteral("/opt/a::lib:./b:/usr/c"), QStringLiteral("/opt/a:/usr/c")},
                      EnvironmentRow{"AbsoluteOnly", QStringLiteral("/opt/a:/usr/c"), QStringLiteral("/opt/a:/usr/c")}),
    RowName());

TEST(FreshDriverLoaderTest, GivesBackWhatWasLoadedBefore)
{
    const TestFreshDriverLoader outer;
    {
        const TestProgramDirectory program(CompleteDriverDirectory);
        ASSERT_TRUE(AskDriverAndWait().has_value());
    }
    {
        const TestFreshDriverLoader inner;
        EXPECT_FALSE(DriverLoaded);
        EXPECT_TRUE(Driver.none());
    }
    EXPECT_TRUE(DriverLoaded);
    EXPECT_TRUE(Driver.all());
}

} // namespace
