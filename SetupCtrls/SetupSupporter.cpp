#include "SetupSupporter.h"

#include "Application.h"
#include "ExceptionGuard.h"
#include "Exceptions.h"
#include "LLZELDRV.h"

#include <algorithm>
#include <functional>

namespace {

constexpr unsigned TimerPeriod = 100; // milliseconds

} // namespace

TSetupSupporter::TSetupSupporter(TComponent* Owner)
    : TComponent(Owner)
    , FTimerWindow(AllocateHWnd([this](TMessage& Message) { TimerWndProc(Message); }))
{
}

// Releasing the hidden window stops its timer.
TSetupSupporter::~TSetupSupporter() { DeallocateHWnd(FTimerWindow); }

void TSetupSupporter::SetOnBeginCalib(const TNotifyEvent& Value)
{
    FOnBeginCalib = Value;
    UpdateTimer();
}

QString TSetupSupporter::CardName() const { return FUseCardNameB ? FCardNameB : FCardNameA; }

QString TSetupSupporter::SeriesSuffix() const { return FBSeries ? QStringLiteral(" Series") : QString(); }

QString TSetupSupporter::HelpDocument() const
{
    // One font, Verdana; a bold title of 16 points over body text of 12; the
    // body dark grey, and the circles' own yellow, blue and red.
    QString document = QStringLiteral(
        R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
        R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;})"
        R"(\viewkind4\uc1\pard\f0\fs32\cf0)" "\r\n"
        R"({\b )");
    document += FCompanyName + u' ' + CardName() + SeriesSuffix();
    document += QStringLiteral(
        R"( Settings Program}\par\par\fs24)" "\r\n"
        R"(This program will help you configure the option jumpers and settings associated with this product. )"
        R"(You should have the product in-hand when first using this program.\par\par)" "\r\n"
        R"({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par)" "\r\n"
        R"({\cf2\fs24\b Blue circles} are informational only. )"
        R"(They provide information on standard and optional features of the product family.\par\par)" "\r\n"
        R"({\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually )"
        R"(controlling the hardware device. Run this settings program again once the card is installed. )"
        R"(Repeat the {\cf1 setup circles} (using the same settings) to configure this program, )"
        R"(then perform the {\cf3 calibration circles}.\par\par)" "\r\n"
        R"(Mouse over the highlight circles to see configuration or information popups for {\cf1 setup}, )"
        R"({\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. )"
        R"(You can have all or as many of these popups onscreen at the same time as you desire.\par\par)" "\r\n");
    if (FMultiPort)
        document += QStringLiteral(
            R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the configuration )"
            R"(options for each port are handled identically; this program only shows the setup once, )"
            R"(but you need to perform this setup for each group of options on your device.\par\par)" "\r\n");
    if (FOnGetCardString)
        document += QStringLiteral("To see a list of ") + CardName() + QStringLiteral(" cards installed, click \"Display ")
            + CardName() + QStringLiteral(R"( Cards Installed" under the File menu.\par\par)" "\r\n");
    document += u'}';
    return document;
}

QString TSetupSupporter::SupportText() const
{
    return QStringLiteral("There are several ways to get technical support. First and fastest is to skim the "
                          "relevant sections of the manual. However, some questions require personal assistance, "
                          "and ")
        + FCompanyName + QStringLiteral(" stands ready to provide that help. You can call us ") + FCallHow
        + QStringLiteral(" for any of your product questions.\r\n\r\n"
                         "In order to provide the best and fastest support possible, we ask that you be at your "
                         "computer when you call, and have the ")
        + FCompanyName + QStringLiteral(" product manual and Software Master CD at hand.");
}

void TSetupSupporter::CreateSupportWindows()
{
    if (IsDesigning())
        return;
    TForm* main = Application->MainForm();

    FHeaderLabel = new TLabel(main);
    FHeaderLabel->SetName(QStringLiteral("HeaderLabel"));
    FHeaderLabel->SetAlign(alTop);
    FHeaderLabel->SetAlignment(taCenter);
    TFont* font = FHeaderLabel->Font();
    font->SetSize(18);
    font->SetName(QStringLiteral("Tahoma"));
    font->SetStyle(fsBold);
    font->SetColor(clBlack);
    FHeaderLabel->SetParent(main);

    FHelpForm = new THelpForm(main, HelpDocument());
    FTechForm = new TTechForm(main, SupportText(), std::bind_front(&TSetupSupporter::CloseButtonClick, this));

    // Without a card lister nobody asks, and the header names the card as
    // found; with one, the header and the help wait for the driver's answer.
    if (FOnGetCardString)
        ShowInstalledCards();
    else
        FinishSetUp(true);
}

void TSetupSupporter::FinishSetUp(bool CardsFound)
{
    FHeaderLabel->SetCaption(CardsFound ? CardName() + SeriesSuffix() + QStringLiteral(" Settings Program")
                                        : QStringLiteral("No ") + CardName()
                                              + (FBSeries ? QStringLiteral(" Series Card") : QString())
                                              + QStringLiteral(" Found"));

    // Not before the main window is up: the first tick shows the help window.
    FShowHelpPending = true;
    UpdateTimer();
}

void TSetupSupporter::CloseButtonClick(TObject* Sender)
{
    // The window keeps its content for the next time it is shown.
    if (auto* button = qobject_cast<TControl*>(Sender))
        button->Parent()->Hide();
}

void TSetupSupporter::ShowPCIForm(TObject*) { FPCIForm->Show(); }

void TSetupSupporter::ShowInstalledCards()
{
    TForm* main = Application->MainForm();
    AddDisplayCommand(main->Menu());
    FPCIForm = new TPCIForm(main, CardName() + QStringLiteral(" Cards installed"),
                            std::bind_front(&TSetupSupporter::CloseButtonClick, this));
    FPCIForm->PCIMemo()->Lines()->SetText(LookingForCardsText);
    FHeaderLabel->SetCaption(QStringLiteral("Looking for ") + CardName() + SeriesSuffix() + QStringLiteral(" cards..."));
    FLookingForCards = true;
    AskDriverForCards(this, [this](const TDriverAnswer& Answer) {
        FLookingForCards = false;
        if (!FPCIForm || !FHeaderLabel)
            return;
        // A lister that fails leaves the header as the set-up would: empty.
        FHeaderLabel->SetCaption({});
        FinishSetUp(ListCards(Answer));
    });
}

void TSetupSupporter::AddDisplayCommand(TMainMenu* Menu)
{
    if (!Menu)
        return;
    // Only a menu captioned exactly "&File", ampersand and case alike, gets
    // the command; the window is there all the same.
    TMenuItem* bar = Menu->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        TMenuItem* file = bar->Items(i);
        if (file->Caption() != QStringLiteral("&File"))
            continue;
        auto* command = new TMenuItem(file);
        command->SetName(QStringLiteral("DisplayPCI"));
        command->SetCaption(QStringLiteral("Display ") + CardName() + QStringLiteral(" Cards Installed"));
        command->SetOnClick(std::bind_front(&TSetupSupporter::ShowPCIForm, this));
        file->Insert(0, command);
        return;
    }
}

bool TSetupSupporter::ListCards(const TDriverAnswer& Answer)
{
    // A driver that could not be asked, for whatever reason, is as good as
    // no card at all.
    const qint32 count = std::min(Answer.Count, MaxListedCards);
    // A card the lister has no text for is left out. The memo shows the
    // lines once they are all in, or when the lister fails.
    TStrings* lines = FPCIForm->PCIMemo()->Lines();
    const TStringsUpdate update(*lines);
    lines->Clear();
    bool cardsFound = false;
    for (qint32 index = 0; index < count; ++index) {
        const QString line = FOnGetCardString(this, index);
        if (!line.isEmpty()) {
            lines->Add(line);
            cardsFound = true;
        }
    }
    if (!cardsFound)
        lines->SetText(QStringLiteral("No Card Found"));
    if (Answer.Count > MaxListedCards)
        lines->Add(QStringLiteral("...and %1 more cards the driver reported").arg(Answer.Count - MaxListedCards));
    if (!Answer.Message.isEmpty())
        lines->Add(Answer.Message);
    return cardsFound;
}

void TSetupSupporter::SetCalibrating(bool Value)
{
    if (StoreIfChanged(FCalibrating, Value))
        UpdateTimer();
}

void TSetupSupporter::UpdateTimer()
{
    KillTimer(FTimerWindow, TimerId);
    if ((FCalibrating || FShowHelpPending) && !SetTimer(FTimerWindow, TimerId, TimerPeriod))
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
}

void TSetupSupporter::TimerWndProc(TMessage& Message)
{
    if (Message.Msg != WM_TIMER) {
        Message.Result = DefWindowProc(FTimerWindow, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    // Whatever escapes a tick is reported, and the tick simply ends.
    Guarded([this] { TimerTick(); });
}

void TSetupSupporter::TimerTick()
{
    if (FShowHelpPending) {
        // Showing a window brings it to the front.
        FHelpForm->Show();
        FShowHelpPending = false;
        UpdateTimer();
        return;
    }
    // A pass that raises would put up a report behind the open one at every
    // tick; the run waits until the user has read it.
    if (!ReportingException())
        ReadingPass();
}
