#include "template.h"

#include "Layout.h"
#include "SetupCtrls.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* Owner)
    : TForm(Owner)
{
    RegisterStandardClasses();
    RegisterSetupCtrls();
    Publish(QStringLiteral("Exit2Click"), &TMainForm::Exit2Click);
    Publish(QStringLiteral("Howtousethisprogram1Click"), &TMainForm::Howtousethisprogram1Click);
    Publish(QStringLiteral("TechnicalSupport1Click"), &TMainForm::TechnicalSupport1Click);
    Publish(QStringLiteral("FormActivate"), &TMainForm::FormActivate);
    ReadLayoutResource(this, QStringLiteral(":/MainForm.xml"));
}

void TMainForm::Exit2Click(TObject*) { Close(); }

void TMainForm::Howtousethisprogram1Click(TObject*) {}

void TMainForm::TechnicalSupport1Click(TObject*) {}

void TMainForm::FormActivate(TObject*)
{
    // The set-up runs on the first activation only.
    SetOnActivate({});
}
