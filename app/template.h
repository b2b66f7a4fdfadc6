#pragma once
// The main window: the card photograph with its settings, built from the
// layout in resources/MainForm.xml.

#include "Form.h"

#include <QPointer>

class TSetupSupporter;

class TMainForm : public TForm {
    Q_OBJECT
public:
    explicit TMainForm(TComponent* Owner);

    void Exit2Click(TObject* Sender);
    void Howtousethisprogram1Click(TObject* Sender);
    void TechnicalSupport1Click(TObject* Sender);
    void FormActivate(TObject* Sender);

protected:
    // For a host of the same components under a layout of its own, handled as
    // this window is: publishes the handlers and leaves the layout to the
    // host's constructor, which publishes its own and calls LoadLayout, once
    // the form is of the host's class.
    struct TOwnLayout {};
    TMainForm(TComponent* Owner, TOwnLayout);
    void LoadLayout(const QString& Resource);

    // The layout's components the handlers use, under their layout names.
    QPointer<TSetupSupporter> SetSup;
};

extern TMainForm* MainForm;
