// The supporter's calibration run: while it is on, each tick reads every
// channel from the host and writes the readings into the registered channel
// boxes; a converter that answers on no channel ends the run.

#include "SetupSupporter.h"

#include "Application.h"
#include "Exceptions.h"

namespace {

// The control a host's variable holds at this moment.
template <class T>
T* Held(T* const* Variable)
{
    return Variable ? *Variable : nullptr;
}

} // namespace

void TSetupSupporter::AddCalibControls(TComboBox** ChannelBox, TButton** RunButton, TControl** HideOnRun)
{
    // The sets are numbered with a byte.
    if (FCalibControls.size() == MaxCalibControls)
        throw EListError(QStringLiteral("A supporter takes no more than %1 calibration control sets").arg(MaxCalibControls));
    FCalibControls.push_back({ChannelBox, RunButton, HideOnRun});
}

void TSetupSupporter::StartCalibration()
{
    SetCalibrating(true);
    if (FChangeButtons)
        SetRunButtons(FOnStopButtonClick, QStringLiteral("Stop"));
}

void TSetupSupporter::StopCalibration()
{
    if (FChangeButtons)
        SetRunButtons(FOnStartButtonClick, QStringLiteral("Start"));
    SetCalibrating(false);
}

void TSetupSupporter::SetRunButtons(const TNotifyEvent& Action, const QString& Caption)
{
    for (const TCalibControlSet& set : CalibControls())
        if (TButton* button = Held(set.RunButton)) {
            button->SetOnClick(Action);
            button->SetCaption(Caption);
        }
}

void TSetupSupporter::WriteChannelLine(quint8 Channel, const QString& S)
{
    const QString line = QStringLiteral("Channel %1\t").arg(Channel) + S;
    // A box with fewer items raises the list's index error.
    for (const TCalibControlSet& set : CalibControls())
        if (TComboBox* box = Held(set.ChannelBox))
            box->Items()->SetStrings(Channel, line);
}

// Each message box is preceded by stopping the ticks: its modal loop still
// delivers them, and no pass may run while the user decides.
void TSetupSupporter::ReadingPass()
{
    if (FOnBeginCalib)
        FOnBeginCalib(this);
    if (!FOnGetCalibString) {
        SetCalibrating(false);
        Application->MessageBox(QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."),
                                QStringLiteral("OnGetCalibString Not Assigned"),
                                MB_ICONWARNING | MB_OK | MB_SETFOREGROUND | MB_TOPMOST);
        StopCalibration();
        return;
    }
    for (const TCalibControlSet& set : CalibControls())
        if (TControl* control = Held(set.HideOnRun))
            control->Hide();
    // One channel that answers is enough to show the converter lives.
    bool itsAllBad = true;
    for (int channel = 0; channel < FChannels; ++channel)
        WriteChannelLine(channel, FOnGetCalibString(this, channel, itsAllBad));
    if (!itsAllBad)
        return;
    SetCalibrating(false);
    const int answer = Application->MessageBox(
        QStringLiteral("Total A/D failure. The card may not be installed, or it may be installed at a different base "
                       "address."),
        QStringLiteral("Total A/D failure"),
        MB_ICONWARNING | MB_RETRYCANCEL | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST);
    // Retry leaves the buttons as they are: the run simply goes on.
    if (answer == IDRETRY)
        SetCalibrating(true);
    else
        StopCalibration();
}
