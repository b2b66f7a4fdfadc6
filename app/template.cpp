/*
 * Builds the main window from its layout and handles its menu commands and first activation.
 * Construction registers the component classes and publishes the handlers by name before
 * LoadLayout passes the layout and the component pointers to ReadLayout. Saving and printing each
 * ask Desktop() for a destination first, then hand the same SettingsSheet() data to the sheet
 * code. The first activation queues the creation of the support windows, which the help and
 * support commands merely show.
 */
#include "template.h"

#include "AfterFirstFrame.h"
#include "Application.h"
#include "Desktop.h"
#include "Layout.h"
#include "SettingsSheet.h"
#include "SetupCtrls.h"
#include "StdCtrls.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPagedPaintDevice>
#include <QStandardPaths>

TMainForm* MainForm = nullptr;

// Delegates first, so the classes and handler names are in place when the body reads the layout.
TMainForm::TMainForm(TComponent* Owner)
    : TMainForm(Owner, TOwnLayout())
{
    LoadLayout(QStringLiteral(":/MainForm.xml"));
}

// A host's constructor runs its body after this one, and until then the object is not yet of the
// host's class; that is why no layout is read here.
TMainForm::TMainForm(TComponent* Owner, TOwnLayout)
    : TForm(Owner)
    , FAfterFirstFrame(new TAfterFirstFrame(ClientPeer()))
{
    // Every window of the program, or of a host built on this window, carries its icon.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/settings.png")));
    RegisterStandardClasses();
    RegisterSetupCtrls();
    // Each string is the name a handler is published under, so renaming a method must not change
    // its string unless the layout changes too. IRQJumperClick has no row: its jumpers are built
    // in code.
    Publish(QStringLiteral("Exit2Click"), &TMainForm::Exit2Click);
    Publish(QStringLiteral("SaveSettingsSheet1Click"), &TMainForm::SaveSettingsSheet1Click);
    Publish(QStringLiteral("Print1Click"), &TMainForm::Print1Click);
    Publish(QStringLiteral("Howtousethisprogram1Click"), &TMainForm::Howtousethisprogram1Click);
    Publish(QStringLiteral("TechnicalSupport1Click"), &TMainForm::TechnicalSupport1Click);
    Publish(QStringLiteral("FormActivate"), &TMainForm::FormActivate);
    Publish(QStringLiteral("BasePanelEnter"), &TMainForm::BasePanelEnter);
    Publish(QStringLiteral("BaseEditKeyPress"), &TMainForm::BaseEditKeyPress);
    Publish(QStringLiteral("IRQPanelEnter"), &TMainForm::IRQPanelEnter);
    Publish(QStringLiteral("IRQBoxChange"), &TMainForm::IRQBoxChange);
    Publish(QStringLiteral("IEnablePanelEnter"), &TMainForm::IEnablePanelEnter);
    Publish(QStringLiteral("IEnableBoxChange"), &TMainForm::IEnableBoxChange);
    Publish(QStringLiteral("IEnableJumperClick"), &TMainForm::IEnableJumperClick);
    Publish(QStringLiteral("WaitSlot8PanelEnter"), &TMainForm::WaitSlot8PanelEnter);
    Publish(QStringLiteral("WaitBoxChange"), &TMainForm::WaitBoxChange);
    Publish(QStringLiteral("WaitJumperClick"), &TMainForm::WaitJumperClick);
    Publish(QStringLiteral("Slot8BoxChange"), &TMainForm::Slot8BoxChange);
    Publish(QStringLiteral("Slot8JumperClick"), &TMainForm::Slot8JumperClick);
}

void TMainForm::LoadLayout(const QString& Resource, std::vector<TLayoutComponent> HostComponents)
{
    LoadLayout(LayoutResource(Resource), Resource, std::move(HostComponents));
}

void TMainForm::LoadLayout(const QByteArray& Data, const QString& FileName, std::vector<TLayoutComponent> HostComponents)
{
    // Pairs each layout name with the member that handlers use; a new member needs a row here to
    // be passed to ReadLayout.
    std::vector<TLayoutComponent> used{{"SetSup", SetSup},         {"BaseEdit", BaseEdit},
                                       {"BaseBA", BaseBA},         {"IRQPanel", IRQPanel},
                                       {"IRQBox", IRQBox},         {"IEnableBox", IEnableBox},
                                       {"IEnableJumper", IEnableJumper}, {"WaitBox", WaitBox},
                                       {"WaitJumper", WaitJumper}, {"Slot8Box", Slot8Box},
                                       {"Slot8Jumper", Slot8Jumper}};
    used.insert(used.end(), HostComponents.begin(), HostComponents.end());
    ReadLayout(this, Data, FileName, used);
}

void TMainForm::Exit2Click(TObject*) { Close(); }

void TMainForm::SaveSettingsSheet1Click(TObject*)
{
    const QString caption = QStringLiteral("Save Settings Sheet");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(SetSup->CardNameA() + QStringLiteral(" settings.pdf"));
    const QString fileName = Desktop().SaveFileName(caption, suggested, QStringLiteral("PDF documents (*.pdf)"));
    // An empty name ends the command quietly, before any sheet is built.
    if (fileName.isEmpty())
        return;
    // An empty result means success. The message fills %1 and %2 in one arg call, so a file name
    // that happens to contain "%2" is not expanded again.
    const QString failure = SaveSettingsSheet(SettingsSheet(), fileName);
    if (!failure.isEmpty())
        Application->MessageBox(QStringLiteral("The settings sheet could not be saved as %1.\n\n%2")
                                    .arg(QDir::toNativeSeparators(fileName), failure),
                                caption, MB_OK | MB_ICONERROR);
}

void TMainForm::Print1Click(TObject*)
{
    const QString caption = QStringLiteral("Print");
    QString unavailable;
    const std::unique_ptr<QPagedPaintDevice> printer =
        Desktop().ChoosePrinter(SetSup->CardNameA() + QStringLiteral(" settings"), unavailable);
    // Three outcomes: a reason text is reported; no reason and no printer ends silently; a printer
    // gets the sheet, with a message only if painting returns false.
    if (!unavailable.isEmpty())
        Application->MessageBox(QStringLiteral("Printing is not available.\n\n%1").arg(unavailable), caption,
                                MB_OK | MB_ICONERROR);
    else if (printer && !PaintSettingsSheet(SettingsSheet(), *printer))
        Application->MessageBox(QStringLiteral("The settings sheet could not be printed."), caption, MB_OK | MB_ICONERROR);
}

// The supporter's windows exist from the first activation on.
void TMainForm::Howtousethisprogram1Click(TObject*)
{
    // Without a help window yet, the command does nothing.
    if (THelpForm* help = SetSup->HelpForm())
        help->SetVisible(true);
}

void TMainForm::TechnicalSupport1Click(TObject*)
{
    if (TTechForm* tech = SetSup->TechForm())
        tech->SetVisible(true);
}

// The set-up runs on the first activation only, and no sooner than the first
// frame: the windows, the header and the faces it makes are not in that frame.
void TMainForm::FormActivate(TObject*)
{
    // Cleared before the work is queued, so a second activation that comes before the first frame
    // cannot queue it twice.
    SetOnActivate({});
    // The call runs later, so SetSup, a QPointer that turns null when its object is destroyed, is
    // tested inside it.
    FAfterFirstFrame->Run([this] {
        if (SetSup)
            SetSup->CreateSupportWindows();
    });
}
