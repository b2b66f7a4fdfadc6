#include "DemoForm.h"

#include "SetupSupporter.h"
#include "StdCtrls.h"

#include <cmath>

TDemoForm* DemoForm = nullptr;

TDemoForm::TDemoForm(TComponent* Owner)
    : TMainForm(Owner, TOwnLayout())
{
    // The layout hands the card lister and the calibration handlers to the
    // supporter, in place before the first activation, whose set-up asks the
    // lister.
    Publish(QStringLiteral("CardString"), &TDemoForm::CardString);
    Publish(QStringLiteral("CalibStartClick"), &TDemoForm::CalibStartClick);
    Publish(QStringLiteral("CalibStopClick"), &TDemoForm::CalibStopClick);
    Publish(QStringLiteral("CalibPassBegins"), &TDemoForm::CalibPassBegins);
    Publish(QStringLiteral("CalibString"), &TDemoForm::CalibString);
    LoadLayout(QStringLiteral(":/DemoForm.xml"), {{"ChannelBox", ChannelBox},
                                                  {"RunButton", RunButton},
                                                  {"RunHint", RunHint},
                                                  {"ConverterFails", ConverterFails},
                                                  {"Readings", Readings}});
    SetSup->AddCalibControls(&ChannelBox, &RunButton, &RunHint);
}

QString TDemoForm::CardString(TObject*, int CardIndex)
{
    return QStringLiteral("%1 number %2").arg(SetSup->CardName()).arg(CardIndex + 1);
}

void TDemoForm::CalibStartClick(TObject*) { SetSup->StartCalibration(); }

// Every pass hides the hint; once the run is over it says again what starts one.
void TDemoForm::CalibStopClick(TObject*)
{
    SetSup->StopCalibration();
    RunHint->Show();
}

void TDemoForm::CalibPassBegins(TObject*) { ++FPasses; }

QString TDemoForm::CalibString(TObject*, quint8 Channel, bool& ItsAllBad)
{
    const bool answers = !ConverterFails->Checked();
    const QString reading = answers ? SimulatedReading(FPasses, Channel) : QStringLiteral("no answer");
    Readings->Lines()->SetStrings(Channel, QStringLiteral("Channel %1: %2").arg(Channel).arg(reading));
    // A converter that answers on no channel ends the run with the failure
    // warning: the hint stands beside it, and a retried pass hides it again.
    if (answers)
        ItsAllBad = false;
    else
        RunHint->Show();
    return reading;
}

QString SimulatedReading(int Passes, quint8 Channel)
{
    // A full swing about every six seconds at ten passes a second;
    // neighbouring channels a little apart.
    const double volts = 2.5 + 2.0 * std::sin(0.1 * Passes + 0.8 * Channel);
    return QString::number(volts, 'f', 4) + QStringLiteral(" V");
}
