#pragma once
// The maker's driver library, loaded on first need in a process of the
// program's own (SettingsDriverProbe, beside the program), never in the
// program: a library that crashes, aborts, exits, hangs or closes every
// descriptor ends that process alone. The process looks up the 33 exports
// at once and asks GetNumCards, the one the program calls, and its answer
// comes back over a pipe within a deadline.

#include "DriverExports.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QtGlobal>
#include <bitset>
#include <chrono>
#include <functional>

// One mark per export, in the order of DriverExportNames: set for each the
// driver's process found.
using TDriverEntryPoints = std::bitset<DriverExportNames.size()>;

// The platform's file name for the library ZELDRV: libZELDRV.so here,
// ZELDRV.dll on Windows. Looked for as a bare name, so only in the program's
// own directory and the system's library directories.
QString DriverLibraryName();

// True only after a load that found the library and every export.
extern bool DriverLoaded;
// The exports the last load that found the library found; after a load with
// every export, those of that load for good.
extern TDriverEntryPoints Driver;

// How asking the driver went wrong, when it did.
enum class TDriverFailure {
    None,
    // No library, or a file of its name that is no library: nothing to say.
    NotInstalled,
    Crashed,
    // Its process ended, by the library's exit or closed descriptors, before it answered.
    Ended,
    NoAnswerInTime,
    Unreadable,
    // GetNumCards raised an exception.
    Threw,
    // The driver's process is missing beside the program or cannot start.
    NotStarted,
};

struct TDriverAnswer {
    // What GetNumCards answered; 0 when it could not be asked.
    qint32 Count = 0;
    TDriverFailure Failure = TDriverFailure::None;
    // For a failure of the library, one line for the user saying so and how;
    // empty otherwise.
    QString Message;
};

// How long the driver has to load and count its cards.
inline constexpr std::chrono::milliseconds DriverDeadline{5000};

// Looks for the library, loads it in its own process and asks GetNumCards.
// Answered runs once, from the event loop, no later than Deadline after the
// call; before it runs, DriverLoaded and Driver take what the load found,
// unless an earlier load found every export. A missing library changes
// neither. A question whose Context is gone is dropped, answer and all.
void AskDriverForCards(QObject* Context, std::function<void(const TDriverAnswer&)> Answered,
                       std::chrono::milliseconds Deadline = DriverDeadline);

// The environment the driver's process gets: the program's, less the
// entries of LD_LIBRARY_PATH that are no absolute directory, which would
// have the linker look in the current directory for the libraries the
// driver needs.
QProcessEnvironment DriverEnvironment(QProcessEnvironment Environment);
