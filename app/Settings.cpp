// The program entry: the main window from its layout, then the message loop.

#include "Application.h"
#include "Exceptions.h"
#include "template.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Settings"));
    Application->Initialize();
    try {
        Application->CreateForm(MainForm);
    } catch (const Exception& e) {
        Application->MessageBox(e.Message(), QStringLiteral("Settings"), MB_OK | MB_ICONERROR);
        return 1;
    }
    return Application->Run();
}
