#pragma once
// The demo host's window: the set-up components under a layout of their own
// (resources/DemoForm.xml), handled as the Settings program's main window is,
// and with a card lister, so that its first activation also shows the
// installed-cards window with what the driver reports.

#include "template.h"

class TDemoForm : public TMainForm {
    Q_OBJECT
public:
    explicit TDemoForm(TComponent* Owner);

    // The card lister: one line for each card the driver reports.
    QString CardString(TObject* Sender, int CardIndex);
};

extern TDemoForm* DemoForm;
