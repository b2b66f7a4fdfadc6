#include "template.h"

#include "Layout.h"
#include "SetupCtrls.h"
#include "StdCtrls.h"

#include <QGuiApplication>
#include <QIcon>

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* Owner)
    : TMainForm(Owner, TOwnLayout())
{
    // Every window of the program carries its icon.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/settings.png")));
    LoadLayout(QStringLiteral(":/MainForm.xml"));
}

TMainForm::TMainForm(TComponent* Owner, TOwnLayout)
    : TForm(Owner)
{
    RegisterStandardClasses();
    RegisterSetupCtrls();
    Publish(QStringLiteral("Exit2Click"), &TMainForm::Exit2Click);
    Publish(QStringLiteral("Howtousethisprogram1Click"), &TMainForm::Howtousethisprogram1Click);
    Publish(QStringLiteral("TechnicalSupport1Click"), &TMainForm::TechnicalSupport1Click);
    Publish(QStringLiteral("FormActivate"), &TMainForm::FormActivate);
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

void TMainForm::LoadLayout(const QString& Resource)
{
    ReadLayoutResource(this, Resource);
    auto find = [this]<class T>(QPointer<T>& Field, const char* Name) {
        Field = qobject_cast<T*>(FindComponent(QLatin1String(Name)));
    };
    find(SetSup, "SetSup");
    find(BaseEdit, "BaseEdit");
    find(BaseBA, "BaseBA");
    find(IRQPanel, "IRQPanel");
    find(IRQBox, "IRQBox");
    find(IEnableBox, "IEnableBox");
    find(IEnableJumper, "IEnableJumper");
    find(WaitBox, "WaitBox");
    find(WaitJumper, "WaitJumper");
    find(Slot8Box, "Slot8Box");
    find(Slot8Jumper, "Slot8Jumper");
}

void TMainForm::Exit2Click(TObject*) { Close(); }

// The supporter's windows exist from the first activation on.
void TMainForm::Howtousethisprogram1Click(TObject*)
{
    if (THelpForm* help = SetSup->HelpForm())
        help->SetVisible(true);
}

void TMainForm::TechnicalSupport1Click(TObject*)
{
    if (TTechForm* tech = SetSup->TechForm())
        tech->SetVisible(true);
}

void TMainForm::FormActivate(TObject*)
{
    SetSup->CreateSupportWindows();
    // The set-up runs on the first activation only.
    SetOnActivate({});
}
