#include "DemoForm.h"

#include "SetupSupporter.h"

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
                                                  {"ConverterFails", ConverterFails}});
    SetSup->AddCalibControls(&ChannelBox, &RunButton, &RunHint);
}

QString TDemoForm::CardString(TObject*, int CardIndex)
{
    return QStringLiteral("%1 number %2").arg(SetSup->CardName()).arg(CardIndex + 1);
}

void TDemoForm::CalibStartClick(TObject*) { SetSup->StartCalibration(); }

void TDemoForm::CalibStopClick(TObject*) { SetSup->StopCalibration(); }

void TDemoForm::CalibPassBegins(TObject*) { ++FPasses; }

QString TDemoForm::CalibString(TObject*, quint8 Channel, bool& ItsAllBad)
{
    // A failing converter answers on no channel, which ends the run.
    if (ConverterFails->Checked())
        return QStringLiteral("no answer");
    ItsAllBad = false;
    return SimulatedReading(FPasses, Channel);
}

QString SimulatedReading(int Passes, quint8 Channel)
{
    // A full swing about every six seconds at ten passes a second;
    // neighbouring channels a little apart.
    const double volts = 2.5 + 2.0 * std::sin(0.1 * Passes + 0.8 * Channel);
    return QString::number(volts, 'f', 4) + QStringLiteral(" V");
}
