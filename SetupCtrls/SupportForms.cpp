#include "SupportForms.h"

#include "Application.h"
#include "BoardImage.h"
#include "Screen.h"
#include "SetupTypes.h"
#include "SysUtils.h"

#include <algorithm>
#include <functional>

namespace {

constexpr TAnchors AllSides = TAnchors(akLeft) | akTop | akRight | akBottom;

template <class T>
T* AddControl(TForm* Form, const char* Name)
{
    auto* control = new T(Form);
    control->SetName(QString::fromLatin1(Name));
    control->SetParent(Form);
    return control;
}

// Auto-size, switched on and at once off again: the client area becomes the
// box around the visible controls, which all move so that it starts at the
// origin.
void FitToControls(TForm* Form)
{
    Form->SetAutoSize(true);
    Form->SetAutoSize(false);
}

// Centred across the window, the button then keeps its distance from the
// bottom edge and its centre as the window grows.
void AnchorBelowCentre(TForm* Form, TButton* Button)
{
    Button->SetLeft((Form->ClientWidth() - Button->Width()) / 2);
    Button->SetAnchors(akBottom);
}

} // namespace

THelpForm::THelpForm(TComponent* Owner, const QString& Document)
    : TForm(Owner)
{
    SetName(QStringLiteral("HelpForm"));
    SetCaption(QStringLiteral("Instructions for Settings utility"));
    SetFormStyle(fsStayOnTop);
    SetPosition(poMainFormCenter);

    FHelpLabel = AddControl<TLabel>(this, "HelpLabel");
    FHelpLabel->SetAlign(alTop);
    FHelpLabel->SetAlignment(taCenter);
    FHelpLabel->SetCaption(QStringLiteral("How to use this program"));
    FHelpLabel->Font()->SetSize(12);
    FHelpLabel->Font()->SetName(QStringLiteral("Verdana"));
    FHelpLabel->Font()->SetStyle(fsBold);

    FHelpRich = AddControl<TRichEdit>(this, "HelpRich");
    FHelpRich->SetBounds(0, 24, 305, 73);
    FHelpRich->SetReadOnly(true);
    FHelpRich->SetScrollBars(ssVertical);
    FHelpRich->SetColor(TColor(0xDDDDDD));
    FHelpRich->LoadRichText(Document);

    FStartButton = AddControl<TButton>(this, "StartButton");
    FStartButton->SetDefault(true);
    FStartButton->SetBounds(0, 105, 173, 25);
    FStartButton->SetCancel(true);
    FStartButton->SetCaption(QStringLiteral("Start"));
    FStartButton->SetTabOrder(0);
    FStartButton->SetOnClick(std::bind_front(&THelpForm::StartButtonClick, this));

    // As wide as the text, as high as the controls with a margin under the
    // button; the anchors then let the text grow with the window.
    SetClientWidth(FHelpRich->Width());
    FitToControls(this);
    SetClientHeight(ClientHeight() + 8);
    FHelpRich->SetAnchors(AllSides);
    AnchorBelowCentre(this, FStartButton);
    ScaleToScreen();
}

void THelpForm::ScaleToScreen()
{
    // The layout suits an 800 by 450 screen; larger screens get a larger
    // window, smaller ones never a smaller window.
    const double factor = std::max(1.0, std::min(Screen->Height() / 450.0, Screen->Width() / 800.0));
    SetClientWidth(int(Round(ClientWidth() * factor)));
    SetClientHeight(int(Round(ClientHeight() * factor)));
}

void THelpForm::StartButtonClick(TObject*)
{
    Hide();
    // A class derived from the board image answers as well.
    TForm* main = Application->MainForm();
    for (int i = 0; i < main->ControlCount(); ++i) {
        if (auto* board = qobject_cast<TBoardImage*>(main->Controls(i))) {
            board->Perform(WM_SHOWFIRSTPOPUP);
            return;
        }
    }
}

TTechForm::TTechForm(TComponent* Owner, const QString& Text, const TNotifyEvent& CloseClick)
    : TForm(Owner)
{
    SetName(QStringLiteral("TechForm"));
    SetCaption(QStringLiteral("Technical Support"));
    SetFormStyle(fsStayOnTop);
    SetPosition(poDefaultPosOnly);

    FTechMemo = AddControl<TMemo>(this, "TechMemo");
    FTechMemo->SetBounds(8, 8, 305, 89);
    FTechMemo->SetReadOnly(true);
    FTechMemo->SetScrollBars(ssVertical);
    FTechMemo->Lines()->SetText(Text);

    FCloseButton = AddControl<TButton>(this, "CloseButton");
    FCloseButton->SetBounds(165, 105, 73, 25);
    FCloseButton->SetCancel(true);
    FCloseButton->SetCaption(QStringLiteral("Close"));
    FCloseButton->SetTabOrder(0);
    FCloseButton->SetOnClick(CloseClick);

    FitToControls(this);
    FTechMemo->SetAnchors(AllSides);
    AnchorBelowCentre(this, FCloseButton);
}

TPCIForm::TPCIForm(TComponent* Owner, const QString& Caption, const TNotifyEvent& CloseClick)
    : TForm(Owner)
{
    SetName(QStringLiteral("PCIForm"));
    SetCaption(Caption);
    SetFormStyle(fsStayOnTop);
    SetPosition(poDefaultPosOnly);
    // Up beside the main window from the start, still empty and at its
    // first size.
    Show();

    FPCIMemo = AddControl<TMemo>(this, "PCIMemo");
    FPCIMemo->SetBounds(8, 8, 305, 89);
    FPCIMemo->Font()->SetName(QStringLiteral("Tahoma"));
    FPCIMemo->Font()->SetSize(10);
    FPCIMemo->Font()->SetStyle(fsBold);
    FPCIMemo->SetReadOnly(true);
    FPCIMemo->SetScrollBars(ssVertical);

    // Centred on the window's first outer width, and not again after the
    // fit, which leaves it a pixel left of the middle.
    FCloseButton = AddControl<TButton>(this, "CloseButton");
    FCloseButton->SetBounds((Width() - 73) / 2, 105, 73, 25);
    FCloseButton->SetCancel(true);
    FCloseButton->SetCaption(QStringLiteral("Close"));
    FCloseButton->SetTabOrder(0);
    FCloseButton->SetOnClick(CloseClick);

    FitToControls(this);
    FPCIMemo->SetAnchors(AllSides);
    FCloseButton->SetAnchors(akBottom);
}
