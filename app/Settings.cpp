// The program entry: the main window from its layout, then the message loop.

#include "Application.h"
#include "CommandLine.h"
#include "Display.h"
#include "FontWarmUp.h"
#include "WindowSystem.h"
#include "template.h"

#include <QApplication>
#include <iostream>

int main(int argc, char* argv[])
{
    // Answered before Qt starts, so they need no display.
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv, std::cout))
        return *answered;
    AskForX11(argc, argv);
    if (!DisplayOpens("Settings"))
        return 1;
    TFontWarmUp fonts;
    QApplication qtApplication(argc, argv);
    fonts.Wait();
    QApplication::setApplicationName(QStringLiteral("Settings"));
    Application->Initialize();
    return Application->Execute([] { Application->CreateForm(MainForm); });
}
