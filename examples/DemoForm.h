#pragma once
// The demo host's window: the set-up components under a layout of its own
// (resources/DemoForm.xml), handled as the Settings program's main window is,
// and with a card lister, so that its first activation also shows the
// installed-cards window with what the driver reports. Its red circle runs
// the supporter's calibration on a simulated converter and shows every
// channel's reading as it changes.

#include "template.h"

class TButton;
class TCheckBox;
class TComboBox;
class TControl;
class TMemo;

class TDemoForm : public TMainForm {
    Q_OBJECT
public:
    explicit TDemoForm(TComponent* Owner);

    // The card lister: one line for each card the driver reports.
    QString CardString(TObject* Sender, int CardIndex);

    // The run button's start and stop actions.
    void CalibStartClick(TObject* Sender);
    void CalibStopClick(TObject* Sender);
    // Each pass moves the simulated converter on.
    void CalibPassBegins(TObject* Sender);
    // A channel's reading, unless the converter is made to fail; either way
    // shown in the readings beside the channel list.
    QString CalibString(TObject* Sender, quint8 Channel, bool& ItsAllBad);

private:
    // The calibration panel's controls, under their layout names. The first
    // three are registered with the supporter as one set, which reads them
    // through their addresses: plain pointers, as the set takes them.
    TComboBox* ChannelBox = nullptr;
    TButton* RunButton = nullptr;
    TControl* RunHint = nullptr;
    QPointer<TCheckBox> ConverterFails;
    // What a person watches during a run: the channel list shows one line
    // only while it is closed.
    QPointer<TMemo> Readings;
    int FPasses = 0;
};

// What the simulated converter reads on a channel after a number of passes:
// a slow sine of its own around 2.5 V, in volts to four places.
QString SimulatedReading(int Passes, quint8 Channel);

extern TDemoForm* DemoForm;
