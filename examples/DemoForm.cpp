#include "DemoForm.h"

#include "SetupSupporter.h"

#include <functional>

TDemoForm* DemoForm = nullptr;

TDemoForm::TDemoForm(TComponent* Owner)
    : TMainForm(Owner, QStringLiteral(":/DemoForm.xml"))
{
    // In place before the first activation, whose set-up asks it.
    SetSup->SetOnGetCardString(std::bind_front(&TDemoForm::CardString, this));
}

QString TDemoForm::CardString(TObject*, int CardIndex)
{
    return QStringLiteral("%1 number %2").arg(SetSup->CardName()).arg(CardIndex + 1);
}
