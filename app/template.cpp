#include "template.h"

#include "Layout.h"
#include "SetupCtrls.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* Owner)
    : TMainForm(Owner, TOwnLayout())
{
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
}

void TMainForm::LoadLayout(const QString& Resource)
{
    ReadLayoutResource(this, Resource);
    SetSup = qobject_cast<TSetupSupporter*>(FindComponent(QStringLiteral("SetSup")));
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
