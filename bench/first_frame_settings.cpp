// The program's own start-up, ended as soon as the card photograph has been
// painted once: the time to first frame, for run.sh to compare.

#include "Application.h"
#include "FontWarmUp.h"
#include "template.h"

#include "QuitAfterFirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    StartupTrace::Mark("main");
    TFontWarmUp fonts;
    QApplication qtApplication(argc, argv);
    fonts.Wait();
    StartupTrace::Mark("QApplication made");
    QApplication::setApplicationName(QStringLiteral("Settings"));
    Application->Initialize();
    Application->CreateForm(MainForm);
    StartupTrace::Mark("main window made");
    auto* board = qobject_cast<TWinControl*>(MainForm->FindComponent(QStringLiteral("BoardImage1")));
    if (!board || !board->Peer())
        return 2;
    QuitAfterFirstPaint quitter;
    board->Peer()->installEventFilter(&quitter);
    return Application->Run();
}
