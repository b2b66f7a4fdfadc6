#include "Application.h"

#include "ExceptionGuard.h"
#include "Font.h"
#include "Form.h"
#include "Peer.h"
#include "Screen.h"

#include "Display.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>

namespace {
TApplication TheApplication;
}

TApplication* Application = &TheApplication;

void TApplication::Initialize()
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (FInitialized)
        return;
    FInitialized = true;
    // Qt's post routines run first as its application object goes.
    qAddPostRoutine([] { Application->FreeForms(); });
    ExitOnLostDisplay();
    // Qt lays a new widget's text out in the application font before the
    // widget takes the control's own; with the window face there as well,
    // no other face is loaded only to be dropped.
    QApplication::setFont(TFont().ToWidgetFont());
    FEventBridge->FollowDesktop();
}

TApplication::TApplication()
    : TComponent(nullptr)
    , FEventBridge(std::make_unique<TEventBridge>())
{
    InstallExceptionReport([this](const QString& Message) {
        MessageBox(Message, QCoreApplication::applicationName(), MB_OK | MB_ICONERROR);
    });
}

TApplication::~TApplication() { FreeForms(); }

TForm* TApplication::MainForm() const { return Screen->MainForm(); }

void TApplication::SetMainForm(TForm* Form) { Screen->SetMainForm(Form, Form ? Form->Window() : nullptr); }

void TApplication::FreeForms()
{
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
}

void TApplication::FreeFormsAtExit()
{
    // exit() runs its functions last registered first, each before the
    // destructors of the static objects made before it was registered, Qt's
    // own among them (a focused widget freed after Qt's accessibility cache
    // has gone crashes). So the function is registered again with every new
    // form and as the loop starts: the last one runs before all of them.
    std::atexit([] {
        // With the display gone, its server has taken the windows with it,
        // and freeing their widgets would only reach into what Qt kept for
        // them (its accessibility bridge crashes there): the program says so
        // and ends on the spot, with the status a lost display gives.
        if (DisplayLost()) {
            std::fprintf(stderr, "%s: the connection to the display was lost; closing.\n",
                         qUtf8Printable(QCoreApplication::applicationName()));
            std::_Exit(1);
        }
        Application->FreeForms();
    });
}

int TApplication::Run()
{
    // However the loop is left, the forms go while Qt can still take their windows down.
    struct FormsFreed {
        TApplication* Owner;
        ~FormsFreed() { Owner->FreeForms(); }
    } freed{this};
    if (TForm* main = MainForm())
        main->Show();
    FreeFormsAtExit();
    return QApplication::exec();
}

int TApplication::Execute(const std::function<void()>& CreateForms)
{
    try {
        CreateForms();
        return Run();
    } catch (...) {
        HandleException(std::current_exception());
        FreeForms();
        return 1;
    }
}

void TApplication::Terminate() { QCoreApplication::exit(0); }

int TApplication::MessageBox(const QString& Text, const QString& Caption, unsigned Flags)
{
    return Desktop().MessageBox(Text, Caption, Flags);
}
