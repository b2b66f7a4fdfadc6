// The demo host's entry: its window from its layout, then the message loop.

#include "Application.h"
#include "DemoForm.h"
#include "Display.h"
#include "FontWarmUp.h"
#include "WindowSystem.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    AskForX11(argc, argv);
    if (!DisplayOpens("SettingsDemo"))
        return 1;
    TFontWarmUp fonts;
    QApplication qtApplication(argc, argv);
    fonts.Wait();
    QApplication::setApplicationName(QStringLiteral("SettingsDemo"));
    Application->Initialize();
    return Application->Execute([] { Application->CreateForm(DemoForm); });
}
