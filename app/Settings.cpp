// The program entry: the main window from its layout, then the message loop.

#include "Application.h"
#include "template.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Settings"));
    Application->Initialize();
    return Application->Execute([] { Application->CreateForm(MainForm); });
}
