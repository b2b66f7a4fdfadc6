#pragma once
// The set-up supporter: a non-visual component holding the texts that name
// the card and its maker. Once the main window is up it builds the header
// line, the help window and the technical-support window from them, and its
// hidden window's timer brings the help window up shortly afterwards. A host
// that gives it a card lister also gets a window listing the maker's cards
// the driver finds in the machine, and a host that registers calibration
// controls can run live converter readings into them.

#include "Component.h"
#include "LLZELDRV.h"
#include "MessageWindow.h"
#include "StdCtrls.h"
#include "SupportForms.h"

#include <QPointer>
#include <vector>

// One set of on-screen calibration controls. Each field points at the host's
// variable that holds the control, not at the control: the supporter reads
// the variable at each use, so the host may create or replace the control
// later. A set without a variable, or a variable that holds no control, is
// passed over.
struct TCalibControlSet {
    // Item n shows the line of channel n; the list must already hold every channel.
    TComboBox** ChannelBox;
    // The run's start and stop button.
    TButton** RunButton;
    // Hidden at every reading pass.
    TControl** HideOnRun;
};

class TSetupSupporter : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString CompanyName READ CompanyName WRITE SetCompanyName)
    Q_PROPERTY(QString CardNameA READ CardNameA WRITE SetCardNameA)
    Q_PROPERTY(QString CardNameB READ CardNameB WRITE SetCardNameB)
    Q_PROPERTY(bool UseCardNameB READ UseCardNameB WRITE SetUseCardNameB)
    Q_PROPERTY(QString CallHow READ CallHow WRITE SetCallHow)
    Q_PROPERTY(bool MultiPort READ MultiPort WRITE SetMultiPort)
    Q_PROPERTY(quint8 Channels READ Channels WRITE SetChannels)
    Q_PROPERTY(bool ChangeButtons READ ChangeButtons WRITE SetChangeButtons)
    Q_PROPERTY(bool bSeries READ bSeries WRITE SetBSeries)
    Q_PROPERTY(TNotifyEvent OnBeginCalib READ OnBeginCalib WRITE SetOnBeginCalib)
    Q_PROPERTY(TPCIEvent OnGetCardString READ OnGetCardString WRITE SetOnGetCardString)
    Q_PROPERTY(TCalibEvent OnGetCalibString READ OnGetCalibString WRITE SetOnGetCalibString)
    Q_PROPERTY(TNotifyEvent OnStopButtonClick READ OnStopButtonClick WRITE SetOnStopButtonClick)
    Q_PROPERTY(TNotifyEvent OnStartButtonClick READ OnStartButtonClick WRITE SetOnStartButtonClick)
public:
    explicit TSetupSupporter(TComponent* Owner);
    ~TSetupSupporter() override;

    // The maker, in the help title and the support text.
    QString CompanyName() const { return FCompanyName; }
    void SetCompanyName(const QString& Value) { FCompanyName = Value; }
    QString CardNameA() const { return FCardNameA; }
    void SetCardNameA(const QString& Value) { FCardNameA = Value; }
    QString CardNameB() const { return FCardNameB; }
    void SetCardNameB(const QString& Value) { FCardNameB = Value; }
    bool UseCardNameB() const { return FUseCardNameB; }
    void SetUseCardNameB(bool Value) { FUseCardNameB = Value; }
    // When and where to call, for the support text.
    QString CallHow() const { return FCallHow; }
    void SetCallHow(const QString& Value) { FCallHow = Value; }
    // On: the help text adds a note for cards with several ports.
    bool MultiPort() const { return FMultiPort; }
    void SetMultiPort(bool Value) { FMultiPort = Value; }
    // Channels read in each calibration pass.
    quint8 Channels() const { return FChannels; }
    void SetChannels(quint8 Value) { FChannels = Value; }
    // On: the end of a calibration run gives the run buttons back their start action.
    bool ChangeButtons() const { return FChangeButtons; }
    void SetChangeButtons(bool Value) { FChangeButtons = Value; }
    // On: " Series" follows the card name in titles.
    bool bSeries() const { return FBSeries; }
    void SetBSeries(bool Value) { FBSeries = Value; }

    TNotifyEvent OnBeginCalib() const { return FOnBeginCalib; }
    // The timer may have to run for it, so the timer is looked at again.
    void SetOnBeginCalib(const TNotifyEvent& Value);
    // The card lister: one line for each installed card of the maker.
    TPCIEvent OnGetCardString() const { return FOnGetCardString; }
    void SetOnGetCardString(const TPCIEvent& Value) { FOnGetCardString = Value; }
    TCalibEvent OnGetCalibString() const { return FOnGetCalibString; }
    void SetOnGetCalibString(const TCalibEvent& Value) { FOnGetCalibString = Value; }
    TNotifyEvent OnStopButtonClick() const { return FOnStopButtonClick; }
    void SetOnStopButtonClick(const TNotifyEvent& Value) { FOnStopButtonClick = Value; }
    TNotifyEvent OnStartButtonClick() const { return FOnStartButtonClick; }
    void SetOnStartButtonClick(const TNotifyEvent& Value) { FOnStartButtonClick = Value; }

    // CardNameB when UseCardNameB is on, else CardNameA.
    QString CardName() const;
    // " Series" when bSeries is on, else nothing.
    QString SeriesSuffix() const;
    // The help window's text, in rich-text markup.
    QString HelpDocument() const;
    // The technical-support window's text: two paragraphs.
    QString SupportText() const;

    // Builds the header line and the help and technical-support windows, all
    // owned by the application's main window, and has the help window come
    // up at the timer's first tick. With a card lister it also shows the
    // installed-cards window with its listing, adds the command that shows
    // it again at the top of the "&File" menu, and the header says whether a
    // card was found. The main window runs it once, on its first activation;
    // in a designer it does nothing.
    void CreateSupportWindows();
    // The Close buttons' handler: hides the window that holds the button.
    void CloseButtonClick(TObject* Sender);
    // The installed-cards command's handler: shows that window again.
    void ShowPCIForm(TObject* Sender);

    TLabel* HeaderLabel() const { return FHeaderLabel; }
    THelpForm* HelpForm() const { return FHelpForm; }
    TTechForm* TechForm() const { return FTechForm; }
    // None without a card lister.
    TPCIForm* PCIForm() const { return FPCIForm; }
    // From the installed-cards window's first show until the driver
    // answers, which it does within DriverDeadline: the window shows this
    // line, and the header says the cards are looked for.
    bool LookingForCards() const { return FLookingForCards; }
    static inline const QString LookingForCardsText = QStringLiteral("Looking for cards...");
    // The most cards the listing asks the lister about, whatever the driver
    // answers: as many as one PCI segment can address (256 buses of 32
    // devices of 8 functions), so a faulty count of two thousand million
    // neither keeps the program busy for hours nor fills its memory. The
    // list's last line then says how many more the driver reported.
    static constexpr qint32 MaxListedCards = 256 * 32 * 8;

    // The timer runs while the help window waits to come up or a
    // calibration run is on.
    bool ShowHelpPending() const { return FShowHelpPending; }
    bool Calibrating() const { return FCalibrating; }
    void SetCalibrating(bool Value);
    HWND TimerWindow() const { return FTimerWindow; }
    static constexpr WPARAM TimerId = 1;
    // Starts or stops timer 1 as the state asks; raises EOutOfResources when
    // the platform refuses it.
    void UpdateTimer();
    void TimerWndProc(TMessage& Message);
    void TimerTick();

    // The calibration run. Every tick while it is on asks OnGetCalibString
    // for each channel's reading and writes the readings into the channel
    // boxes; when no channel answers, the run stops with a warning that
    // offers a retry.
    static constexpr std::size_t MaxCalibControls = 256;
    // Appends a set; a set beyond MaxCalibControls is refused with EListError.
    void AddCalibControls(TComboBox** ChannelBox, TButton** RunButton, TControl** HideOnRun);
    // A copy, so that a loop over the sets survives a handler registering more.
    std::vector<TCalibControlSet> CalibControls() const { return FCalibControls; }
    // Starts the ticks; with ChangeButtons the run buttons get OnStopButtonClick and "Stop".
    void StartCalibration();
    // With ChangeButtons the run buttons get OnStartButtonClick and "Start"; then the ticks stop.
    void StopCalibration();
    // Writes "Channel n", a tab and S into item n of every channel box.
    void WriteChannelLine(quint8 Channel, const QString& S);

private:
    // The header caption, found or not, and the help window at the next tick.
    void FinishSetUp(bool CardsFound);
    // The installed-cards command and window, and the question to the driver.
    void ShowInstalledCards();
    void AddDisplayCommand(TMainMenu* Menu);
    // The listing from the driver's answer; true when a card was listed.
    bool ListCards(const TDriverAnswer& Answer);
    // One tick of a calibration run.
    void ReadingPass();
    void SetRunButtons(const TNotifyEvent& Action, const QString& Caption);

    QString FCompanyName;
    QString FCardNameA;
    QString FCardNameB;
    bool FUseCardNameB = false;
    QString FCallHow;
    bool FMultiPort = false;
    quint8 FChannels = 8;
    bool FChangeButtons = true;
    bool FBSeries = true;
    bool FShowHelpPending = false;
    bool FCalibrating = false;
    bool FLookingForCards = false;
    HWND FTimerWindow;
    TNotifyEvent FOnBeginCalib;
    TPCIEvent FOnGetCardString;
    TCalibEvent FOnGetCalibString;
    TNotifyEvent FOnStopButtonClick;
    TNotifyEvent FOnStartButtonClick;
    // The main window owns these; they go with it.
    QPointer<TLabel> FHeaderLabel;
    QPointer<THelpForm> FHelpForm;
    QPointer<TTechForm> FTechForm;
    QPointer<TPCIForm> FPCIForm;
    std::vector<TCalibControlSet> FCalibControls;
};
