#include "DemoForm.h"

#include "SetupSupporter.h"

TDemoForm* DemoForm = nullptr;

TDemoForm::TDemoForm(TComponent* Owner)
    : TMainForm(Owner, TOwnLayout())
{
    // The layout hands the card lister to the supporter, in place before
    // the first activation, whose set-up asks it.
    Publish(QStringLiteral("CardString"), &TDemoForm::CardString);
    LoadLayout(QStringLiteral(":/DemoForm.xml"));
}

QString TDemoForm::CardString(TObject*, int CardIndex)
{
    return QStringLiteral("%1 number %2").arg(SetSup->CardName()).arg(CardIndex + 1);
}
