// The main window, its support windows open, ended the way the argument says:
//   close   the main window closed, which ends the loop
//   exit    exit(3) called from inside the loop
//   return  main returning without running the loop, so Qt's application
//           object goes with the forms still open
//   box     a message box "Box" with OK and Cancel up inside the loop; once
//           it is answered, "answered N" on the standard output, and the
//           loop runs on until the main window is closed
// Each must end with its own exit status: a crash or a sanitizer report in
// the forms' way out is what the test looks for.

#include "Application.h"
#include "Screen.h"
#include "WindowSystem.h"
#include "template.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// The first activation opens the support windows, the forms the way out has
// failed on.
bool SupportWindowsOpen(int FormsBefore) { return Screen->FormCount() > FormsBefore; }

void WaitForSupportWindows(int FormsBefore)
{
    const QDeadlineTimer deadline(30000);
    while (!SupportWindowsOpen(FormsBefore)) {
        if (deadline.hasExpired())
            std::exit(2);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    AskForX11(argc, argv);
    QApplication qtApplication(argc, argv);
    Application->Initialize();
    const QByteArray way = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    Application->CreateForm(MainForm);
    const int formsBefore = Screen->FormCount();
    MainForm->Show();
    WaitForSupportWindows(formsBefore);
    if (way == "return")
        return 0;
    QTimer::singleShot(0, qApp, [&way] {
        if (way == "box") {
            const int answer = Application->MessageBox(QStringLiteral("Destroy me"), QStringLiteral("Box"), MB_OKCANCEL);
            std::printf("answered %d\n", answer);
            std::fflush(stdout);
            return;
        }
        if (way == "exit")
            std::exit(3);
        MainForm->Close();
    });
    return Application->Run();
}
