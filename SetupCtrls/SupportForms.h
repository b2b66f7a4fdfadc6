#pragma once
// The windows the set-up supporter builds in code, each laid out by its own
// constructor: the help window, which explains the colours of the circles and
// starts the guided tour, the technical-support window, and the window that
// lists the maker's cards installed in the machine.

#include "ComCtrls.h"
#include "Form.h"
#include "StdCtrls.h"

class THelpForm : public TForm {
    Q_OBJECT
public:
    // Document: the help text in rich-text markup.
    THelpForm(TComponent* Owner, const QString& Document);

    TLabel* HelpLabel() const { return FHelpLabel; }
    TRichEdit* HelpRich() const { return FHelpRich; }
    TButton* StartButton() const { return FStartButton; }

    // Hides the window and opens the first setting's popup through the first
    // board image on the main window.
    void StartButtonClick(TObject* Sender);

private:
    void ScaleToScreen();

    TLabel* FHelpLabel;
    TRichEdit* FHelpRich;
    TButton* FStartButton;
};

class TTechForm : public TForm {
    Q_OBJECT
public:
    // Text: what the window says; CloseClick: what its Close button does.
    TTechForm(TComponent* Owner, const QString& Text, const TNotifyEvent& CloseClick);

    TMemo* TechMemo() const { return FTechMemo; }
    TButton* CloseButton() const { return FCloseButton; }

private:
    TMemo* FTechMemo;
    TButton* FCloseButton;
};

class TPCIForm : public TForm {
    Q_OBJECT
public:
    // Caption: the window's title; CloseClick: what its Close button does.
    // The window shows at once, and its list starts empty.
    TPCIForm(TComponent* Owner, const QString& Caption, const TNotifyEvent& CloseClick);

    TMemo* PCIMemo() const { return FPCIMemo; }
    TButton* CloseButton() const { return FCloseButton; }

private:
    TMemo* FPCIMemo;
    TButton* FCloseButton;
};
