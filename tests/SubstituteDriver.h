#pragma once
// The substitute driver library as the tests find it: the directories of its
// complete build, of the builds without its last export or without
// GetNumCards, of files of its name that are no library, and of drivers
// that misbehave; the number of cards it reports, set for one scope; the
// loader as at program start; and the driver asked, its answer awaited.

#include "EventLoop.h"
#include "LLZELDRV.h"

#include <QObject>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <utility>

inline const QString CompleteDriverDirectory = QStringLiteral(ZELDRV_COMPLETE_DIR);
inline const QString IncompleteDriverDirectory = QStringLiteral(ZELDRV_INCOMPLETE_DIR);
inline const QString DriverWithoutGetNumCardsDirectory = QStringLiteral(ZELDRV_WITHOUT_GETNUMCARDS_DIR);
inline const QString EmptyDriverFileDirectory = QStringLiteral(ZELDRV_EMPTY_FILE_DIR);
inline const QString RandomBytesDriverDirectory = QStringLiteral(ZELDRV_RANDOM_BYTES_DIR);
inline QString FaultyDriverDirectory(const char* Fault) { return QStringLiteral(FAULTY_DRIVERS_DIR "/") + Fault; }

// Asks the driver in the program's directory as the listing does; none when
// no answer came.
inline std::optional<TDriverAnswer> AskDriverAndWait(std::chrono::milliseconds Deadline = DriverDeadline)
{
    QObject context;
    std::optional<TDriverAnswer> answer;
    AskDriverForCards(&context, [&](const TDriverAnswer& Answer) { answer = Answer; }, Deadline);
    RunUntil([&] { return answer.has_value(); });
    return answer;
}

// While one lives, the substitute's GetNumCards answers Count.
class TestCardCount {
public:
    explicit TestCardCount(int Count)
        : FWasSet(qEnvironmentVariableIsSet(Variable))
        , FPrevious(qgetenv(Variable))
    {
        qputenv(Variable, QByteArray::number(Count));
    }
    ~TestCardCount()
    {
        if (FWasSet)
            qputenv(Variable, FPrevious);
        else
            qunsetenv(Variable);
    }
    TestCardCount(const TestCardCount&) = delete;
    TestCardCount& operator=(const TestCardCount&) = delete;

private:
    static constexpr const char* Variable = "ZELDRV_NUM_CARDS";
    bool FWasSet;
    QByteArray FPrevious;
};

// While one lives, the loader stands as at program start, nothing loaded;
// what was loaded before comes back when it goes.
class TestFreshDriverLoader {
public:
    TestFreshDriverLoader()
        : FLoaded(std::exchange(DriverLoaded, false))
        , FDriver(std::exchange(Driver, {}))
    {
    }
    ~TestFreshDriverLoader()
    {
        DriverLoaded = FLoaded;
        Driver = FDriver;
    }
    TestFreshDriverLoader(const TestFreshDriverLoader&) = delete;
    TestFreshDriverLoader& operator=(const TestFreshDriverLoader&) = delete;

private:
    bool FLoaded;
    TDriverEntryPoints FDriver;
};
