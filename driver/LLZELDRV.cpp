#include "LLZELDRV.h"

#include "ExceptionGuard.h"
#include "Library.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <cstring>
#include <optional>

bool DriverLoaded = false;
TDriverEntryPoints Driver;

namespace {

using TAnswered = std::function<void(const TDriverAnswer&)>;

// The answer of a driver's process that wrote Output and ended normally, as
// SettingsDriverProbe writes it; none when it is no such answer.
std::optional<TDriverAnswer> ReadAnswer(const QByteArray& Output, TDriverEntryPoints& Found)
{
    if (Output == "unloadable\n")
        return TDriverAnswer{0, TDriverFailure::NotInstalled, {}};
    if (!Output.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> fields = Output.chopped(1).split(' ');
    const QByteArray& marks = fields[0];
    if (marks.size() != qsizetype(Found.size()) || marks.count('1') + marks.count('0') != marks.size())
        return std::nullopt;
    for (std::size_t i = 0; i < Found.size(); ++i)
        Found[i] = marks[qsizetype(i)] == '1';
    // GetNumCards answers exactly when it was found.
    if (fields.size() != (Found[0] ? 2 : 1))
        return std::nullopt;
    if (!Found[0])
        return TDriverAnswer{};
    if (fields[1] == "threw")
        return TDriverAnswer{0, TDriverFailure::Threw, {}};
    bool number = false;
    const int count = fields[1].toInt(&number);
    if (!number)
        return std::nullopt;
    return TDriverAnswer{count, TDriverFailure::None, {}};
}

QString FailureMessage(const QString& Library, TDriverFailure Failure, int Code, std::chrono::milliseconds Deadline)
{
    const QString failed = QStringLiteral("The driver library %1 failed: ").arg(Library);
    switch (Failure) {
    case TDriverFailure::None:
    case TDriverFailure::NotInstalled:
        return {};
    case TDriverFailure::Crashed:
        return failed + QStringLiteral("it crashed (%1).").arg(QString::fromLocal8Bit(strsignal(Code)));
    case TDriverFailure::Ended:
        return failed + QStringLiteral("its process ended (exit status %1) before it answered.").arg(Code);
    case TDriverFailure::NoAnswerInTime:
        return failed + QStringLiteral("it did not answer within %1 seconds.").arg(double(Deadline.count()) / 1000);
    case TDriverFailure::Unreadable:
        return failed + QStringLiteral("its answer could not be read.");
    case TDriverFailure::Threw:
        return failed + QStringLiteral("GetNumCards raised an exception.");
    case TDriverFailure::NotStarted:
        return QStringLiteral("The driver library %1 could not be asked: %2 did not start.")
            .arg(Library, QStringLiteral(DRIVER_PROCESS_NAME));
    }
    return {};
}

// One question to the driver's process, from its start to its end. The
// answer comes at the process's end or at the deadline, whichever is first;
// the question goes once the process is gone.
class TDriverQuestion : public QObject {
public:
    TDriverQuestion(QString Library, QObject* Context, TAnswered Answered, std::chrono::milliseconds Deadline)
        : QObject(QCoreApplication::instance())
        , FLibrary(std::move(Library))
        , FContext(Context)
        , FAnswered(std::move(Answered))
        , FDeadline(Deadline)
    {
        // Beside the program, never through the search path.
        FProcess.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(DRIVER_PROCESS_NAME)));
        FProcess.setArguments({FLibrary});
        FProcess.setProcessEnvironment(DriverEnvironment(QProcessEnvironment::systemEnvironment()));
        FProcess.setStandardInputFile(QProcess::nullDevice());
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(&FProcess, &QProcess::finished, this, [this](int Code, QProcess::ExitStatus Status) {
            Answer(Status == QProcess::CrashExit ? TDriverFailure::Crashed : TDriverFailure::Ended, Code);
            deleteLater();
        });
        connect(&FProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError Error) {
            if (Error != QProcess::FailedToStart)
                return;
            Answer(TDriverFailure::NotStarted, 0);
            deleteLater();
        });
        FTimer.setSingleShot(true);
        connect(&FTimer, &QTimer::timeout, this, [this] {
            Answer(TDriverFailure::NoAnswerInTime, 0);
            FProcess.kill();
        });
        FTimer.start(FDeadline);
        // Started from the event loop, so that even a process that cannot
        // start answers there.
        QTimer::singleShot(0, this, [this] { FProcess.start(); });
    }

    // The program ends before the driver's process: it is not waited for.
    ~TDriverQuestion() override
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(1000);
        }
    }

private:
    // Ended normally, the process's output is its answer; otherwise, or
    // when the output is no answer, Failure with Code says what went wrong.
    void Answer(TDriverFailure Failure, int Code)
    {
        if (FDone)
            return;
        FDone = true;
        FTimer.stop();
        // Nobody waits for the answer any more: it is not wanted, nor what
        // the load found.
        if (!FContext)
            return;
        std::optional<TDriverAnswer> answer;
        if (Failure == TDriverFailure::Ended && Code == 0) {
            TDriverEntryPoints found;
            const QByteArray output = FProcess.readAllStandardOutput();
            answer = ReadAnswer(output, found);
            if (answer && answer->Failure != TDriverFailure::NotInstalled && !DriverLoaded) {
                Driver = found;
                DriverLoaded = found.all();
            }
            if (!answer && !output.isEmpty())
                Failure = TDriverFailure::Unreadable;
        }
        if (!answer)
            answer = TDriverAnswer{0, Failure, {}};
        answer->Message = FailureMessage(FLibrary, answer->Failure, Code, FDeadline);
        Guarded([&] { FAnswered(*answer); });
    }

    QString FLibrary;
    QPointer<QObject> FContext;
    TAnswered FAnswered;
    std::chrono::milliseconds FDeadline;
    QProcess FProcess;
    QTimer FTimer;
    bool FDone = false;
};

} // namespace

QString DriverLibraryName() { return QStringLiteral(DRIVER_LIBRARY_NAME); }

void AskDriverForCards(QObject* Context, TAnswered Answered, std::chrono::milliseconds Deadline)
{
    const QString library = FindLibrary(DriverLibraryName());
    if (!library.isEmpty()) {
        new TDriverQuestion(library, Context, std::move(Answered), Deadline);
        return;
    }
    QTimer::singleShot(0, Context, [Answered = std::move(Answered)] {
        Guarded([&] { Answered(TDriverAnswer{0, TDriverFailure::NotInstalled, {}}); });
    });
}

QProcessEnvironment DriverEnvironment(QProcessEnvironment Environment)
{
    const QString variable = QStringLiteral("LD_LIBRARY_PATH");
    QStringList kept;
    for (const QString& entry : Environment.value(variable).split(u':'))
        if (QDir::isAbsolutePath(entry))
            kept << entry;
    if (kept.isEmpty())
        Environment.remove(variable);
    else
        Environment.insert(variable, kept.join(u':'));
    return Environment;
}
