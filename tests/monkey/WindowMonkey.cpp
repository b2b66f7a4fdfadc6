#include "WindowMonkey.h"

#include "Application.h"
#include "BaseAddress.h"
#include "BoardHighlight.h"
#include "CustomJumper.h"
#include "EventLoop.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "Screen.h"
#include "SetupSupporter.h"
#include "StdCtrls.h"
#include "SupportForms.h"
#include "SysUtils.h"
#include "ThreeJumper.h"
#include "TwoJumper.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QtTest/QTest>
#include <map>

namespace {

enum Kind {
    EnterCircle,
    ClickCircle,
    DoubleClickCircle,
    MoveAnywhere,
    MoveIntoPopup,
    ClickJumper,
    ChooseMenuEntry,
    PressPopupButton,
    CloseAWindow,
    PressEscape,
    TypeAddress,
    PickFromList,
    TypeIntoList,
    Activate,
    PressSupportButton,
    KindCount
};

const TMonkeySession::TActionKind MainWindowKinds[KindCount] = {
    {"enter circle", 14},  {"click circle", 6},       {"double-click circle", 3}, {"move anywhere", 12},
    {"move into popup", 8}, {"click jumper", 10},      {"menu entry", 6},          {"popup button", 8},
    {"close box", 3},       {"Esc", 3},                {"type address", 8},        {"pick from list", 7},
    {"type into list", 4},  {"activate window", 5},    {"support button", 2},
};

// What the keyboard types into the address box: digits, letters of either
// case, strays, and the editing keys.
const char AddressKeys[] = "0123456789abcdefABCDEFgxz $-.";
const Qt::Key EditingKeys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_Left};
// What goes into a list's field: pieces of the entries and strays.
const char* const ListTexts[] = {"IRQ", "5", "1", "None", "N", "x", " ", "Programmable", "Slot 8", "One"};

const char* const TypeMenuCaptions[] = {"&Options", "&Settings", "&Calibration"};

QtMessageHandler DefaultMessageHandler = nullptr;

QPoint Middle(const TControl* Control)
{
    const QWidget* host = Control->Parent() ? Control->Parent()->ClientPeer() : nullptr;
    if (const auto* windowed = qobject_cast<const TWinControl*>(Control))
        return windowed->Peer()->mapToGlobal(windowed->Peer()->rect().center());
    return host->mapToGlobal(QPoint(Control->Left() + Control->Width() / 2, Control->Top() + Control->Height() / 2));
}

template <class T>
T* Pick(const std::vector<T*>& Items, std::uint32_t Choice)
{
    return Items.empty() ? nullptr : Items[Choice % Items.size()];
}

QString NameOf(const TComponent* Component)
{
    return Component->Name().isEmpty() ? QString::fromLatin1(Component->metaObject()->className())
                                       : Component->Name();
}

// The offscreen platform says at every activation that it cannot raise a
// window; thousands of such lines would bury the report.
void QuietAboutWhatTheOffscreenPlatformCannotDo(QtMsgType Type, const QMessageLogContext& Context,
                                                const QString& Message)
{
    if (!Message.startsWith(QLatin1String("This plugin does not support")))
        DefaultMessageHandler(Type, Context, Message);
}

} // namespace

TWindowMonkey::TWindowMonkey(std::uint32_t Seed)
    : TWindowMonkey(Seed, std::make_unique<TMainForm>(nullptr))
{
    Start();
}

TWindowMonkey::TWindowMonkey(std::uint32_t Seed, std::unique_ptr<TMainForm> Window)
    : Form(std::move(Window))
    // A box with a choice gets either answer.
    , Boxes([this](const TestMessageBoxes::Box& Shown) {
        return (Shown.Flags & 0xF) == MB_RETRYCANCEL ? (Answers() % 2 ? IDRETRY : IDCANCEL) : IDOK;
    })
    , Answers(Seed)
    , MainGuard(std::make_unique<TestMainForm>(Form.get()))
{
    DefaultMessageHandler = qInstallMessageHandler(QuietAboutWhatTheOffscreenPlatformCannotDo);
}

// The form goes while it is still the application's main window.
TWindowMonkey::~TWindowMonkey()
{
    Form.reset();
    qInstallMessageHandler(DefaultMessageHandler);
}

void TWindowMonkey::Start()
{
    Form->Show();
    Form->Window()->activateWindow();
    RunUntil([this] {
        const THelpForm* help = Find<TSetupSupporter>("SetSup")->HelpForm();
        return help && help->Window()->isVisible();
    });
}

std::span<const TMonkeySession::TActionKind> TWindowMonkey::Kinds() const
{
    if (AllKinds.empty()) {
        AllKinds.assign(std::begin(MainWindowKinds), std::end(MainWindowKinds));
        for (const TActionKind& kind : HostKinds())
            AllKinds.push_back(kind);
    }
    return AllKinds;
}

QString TWindowMonkey::Perform(const TMonkeyStep& Step)
{
    const QString done = Step.Kind < KindCount ? Act(Step.Kind, Step.Choice)
                                               : PerformHostAction(Step.Kind - KindCount, Step.Choice);
    QApplication::processEvents();
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(Kinds()[size_t(Step.Kind)].Name), done);
}

QString TWindowMonkey::Act(int Kind, std::uint32_t Choice)
{
    switch (Kind) {
    case EnterCircle:
        return MoveToCircle(Choice, false, false);
    case ClickCircle:
        return MoveToCircle(Choice, true, false);
    case DoubleClickCircle:
        return MoveToCircle(Choice, true, true);
    case ::MoveAnywhere:
        return MoveAnywhere(Choice);
    case ::MoveIntoPopup:
        return MoveIntoPopup(Choice);
    case ::ClickJumper:
        return ClickJumper(Choice);
    case ::ChooseMenuEntry:
        return ChooseMenuEntry(Choice);
    case ::PressPopupButton:
        return PressPopupButton(Choice);
    case ::CloseAWindow:
        return CloseAWindow(Choice);
    case ::PressEscape:
        return PressEscape();
    case ::TypeAddress:
        return TypeAddress(Choice);
    case ::PickFromList:
        return PickFromList(Choice);
    case ::TypeIntoList:
        return TypeIntoList(Choice);
    case ::Activate:
        return Activate(Choice);
    case ::PressSupportButton:
        return PressSupportButton(Choice);
    default:
        return QStringLiteral("nothing");
    }
}

QString TWindowMonkey::PerformHostAction(int, std::uint32_t) { return QStringLiteral("nothing"); }

// ---- Where things are ----

bool TWindowMonkey::Showing(const TControl* Control)
{
    if (!Control || !Control->Visible())
        return false;
    if (const auto* windowed = qobject_cast<const TWinControl*>(Control))
        return windowed->Peer()->isVisible();
    return Control->Parent() && Control->Parent()->Peer()->isVisible();
}

std::vector<TForm*> TWindowMonkey::ShownForms(bool MainToo) const
{
    std::vector<TForm*> forms;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (TForm* form = Screen->Forms(i); form->Window()->isVisible() && (MainToo || form != Form.get()))
            forms.push_back(form);
    return forms;
}

std::vector<TPopupForm*> TWindowMonkey::ShownPopups() const
{
    std::vector<TPopupForm*> popups;
    for (TForm* form : ShownForms(false))
        if (auto* popup = qobject_cast<TPopupForm*>(form))
            popups.push_back(popup);
    return popups;
}

std::vector<TBoardHighlight*> TWindowMonkey::Highlights() const
{
    std::vector<TBoardHighlight*> highlights;
    for (int i = 0; i < Form->ComponentCount(); ++i)
        if (auto* highlight = qobject_cast<TBoardHighlight*>(Form->Components(i)))
            highlights.push_back(highlight);
    return highlights;
}

std::vector<TComboBox*> TWindowMonkey::ShownLists() const
{
    std::vector<TComboBox*> lists;
    for (int i = 0; i < Form->ComponentCount(); ++i)
        if (auto* list = qobject_cast<TComboBox*>(Form->Components(i)); Showing(list))
            lists.push_back(list);
    return lists;
}

QWidget* TWindowMonkey::WindowAt(QPoint Global) const
{
    for (TForm* form : ShownForms(false))
        if (form->Window()->frameGeometry().contains(Global))
            return form->Window()->geometry().contains(Global) ? form->Window() : nullptr;
    return Form->Window()->geometry().contains(Global) ? Form->Window() : nullptr;
}

bool TWindowMonkey::FocusInto(const TControl* Control) const
{
    const auto* windowed = qobject_cast<const TWinControl*>(Control);
    const QWidget* focused = QApplication::focusWidget();
    return windowed && focused && (focused == windowed->Peer() || windowed->Peer()->isAncestorOf(focused));
}

// ---- The hands ----

bool TWindowMonkey::MoveTo(QPoint Global)
{
    QWidget* window = WindowAt(Global);
    if (!window)
        return false;
    Cursor.MoveTo({Global.x(), Global.y()});
    QTest::mouseMove(window, window->mapFromGlobal(Global));
    return true;
}

// A click activates the window it lands on, as the window manager does, and
// goes to the widget under the pointer, as the window does with it.
bool TWindowMonkey::Click(QPoint Global, bool Twice)
{
    if (!MoveTo(Global))
        return false;
    QWidget* window = WindowAt(Global);
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QApplication::processEvents();
    }
    QWidget* under = window->childAt(window->mapFromGlobal(Global));
    QWidget* target = under ? under : window;
    const QPoint at = target->mapFromGlobal(Global);
    if (Twice)
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    return true;
}

QString TWindowMonkey::ClickOn(const TControl* Control, const char* What)
{
    if (!Showing(Control))
        return QStringLiteral("no %1 shown").arg(QString::fromLatin1(What));
    return Click(Middle(Control)) ? NameOf(Control) : QStringLiteral("%1 under a frame").arg(NameOf(Control));
}

void TWindowMonkey::Press(int Key, const QString& Text)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return;
    const bool intoAddress = focused == Find<TEdit>("BaseEdit")->Peer();
    QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(focused, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
    if (QWidget* still = QApplication::focusWidget())
        QApplication::sendEvent(still, &release);
    if (intoAddress)
        AddressTyped = Key != Qt::Key_Return;
}

QString TWindowMonkey::MoveToCircle(std::uint32_t Choice, bool Click, bool Twice)
{
    TBoardHighlight* circle = Pick(Highlights(), Choice);
    if (!Showing(circle))
        return QStringLiteral("no circle shown");
    // Anywhere within the middle half of the circle.
    const int dx = int((Choice >> 8) % 101) - 50, dy = int((Choice >> 16) % 101) - 50;
    const QPoint at = Middle(circle) + QPoint(circle->Width() * dx / 200, circle->Height() * dy / 200);
    const bool reached = Click ? this->Click(at, Twice) : MoveTo(at);
    return QStringLiteral("%1%2").arg(circle->Name(), reached ? QString() : QStringLiteral(" under a frame"));
}

QString TWindowMonkey::MoveAnywhere(std::uint32_t Choice)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QPoint at(int(Choice % std::uint32_t(screen.width())), int((Choice >> 12) % std::uint32_t(screen.height())));
    return QStringLiteral("%1, %2%3").arg(at.x()).arg(at.y()).arg(MoveTo(at) ? QString() : QStringLiteral(" on a frame"));
}

QString TWindowMonkey::MoveIntoPopup(std::uint32_t Choice)
{
    TPopupForm* popup = Pick(ShownPopups(), Choice);
    if (!popup)
        return QStringLiteral("no popup shown");
    const QRect client = popup->Window()->geometry();
    const QPoint at(client.left() + int((Choice >> 8) % std::uint32_t(client.width())),
                    client.top() + int((Choice >> 20) % std::uint32_t(client.height())));
    return QStringLiteral("%1 at %2, %3%4")
        .arg(popup->Caption())
        .arg(at.x())
        .arg(at.y())
        .arg(MoveTo(at) ? QString() : QStringLiteral(" under a frame"));
}

QString TWindowMonkey::ClickJumper(std::uint32_t Choice)
{
    std::vector<TCustomJumper*> shown;
    for (int i = 0; i < Form->ComponentCount(); ++i)
        if (auto* jumper = qobject_cast<TCustomJumper*>(Form->Components(i)); Showing(jumper))
            shown.push_back(jumper);
    TCustomJumper* jumper = Pick(shown, Choice);
    if (!jumper)
        return QStringLiteral("no jumper shown");
    const bool twice = (Choice >> 24) % 4 == 0;
    const QString name = jumper->Name().isEmpty() ? QStringLiteral("IRQ jumper %1").arg(jumper->Tag()) : jumper->Name();
    if (!Click(Middle(jumper), twice))
        return name + QStringLiteral(" under a frame");
    return twice ? name + QStringLiteral(" twice") : name;
}

// Any entry but Exit, which would end the program, and the settings sheet's,
// whose file and print dialogs wait for a person.
QString TWindowMonkey::ChooseMenuEntry(std::uint32_t Choice)
{
    const QStringList leftOut{QStringLiteral("Exit2"), QStringLiteral("SaveSettingsSheet1"), QStringLiteral("Print1")};
    std::vector<TMenuItem*> entries;
    std::function<void(TMenuItem*)> collect = [&](TMenuItem* item) {
        for (int i = 0; i < item->Count(); ++i) {
            TMenuItem* child = item->Items(i);
            if (child->Count() > 0)
                collect(child);
            else if (!leftOut.contains(child->Name()))
                entries.push_back(child);
        }
    };
    collect(Form->Menu()->Items());
    TMenuItem* entry = Pick(entries, Choice);
    if (!entry)
        return QStringLiteral("no entry");
    entry->Action()->trigger();
    return entry->Caption();
}

QString TWindowMonkey::PressPopupButton(std::uint32_t Choice)
{
    TPopupForm* popup = Pick(ShownPopups(), Choice);
    if (!popup)
        return QStringLiteral("no popup shown");
    const char* const buttons[] = {"PreviousButton", "NextButton", "DoneButton"};
    const char* button = buttons[(Choice >> 16) % 3];
    return popup->Caption() + QLatin1Char(' ')
           + ClickOn(qobject_cast<TControl*>(popup->FindComponent(QString::fromLatin1(button))), button);
}

// The window system's close box of any window but the main one.
QString TWindowMonkey::CloseAWindow(std::uint32_t Choice)
{
    TForm* form = Pick(ShownForms(false), Choice);
    if (!form)
        return QStringLiteral("no window shown");
    const QString caption = form->Caption();
    form->Window()->close();
    return caption;
}

QString TWindowMonkey::PressEscape()
{
    const QWidget* focused = QApplication::focusWidget();
    Press(Qt::Key_Escape, QStringLiteral("\x1b"));
    return focused ? QString::fromLatin1(focused->metaObject()->className()) : QStringLiteral("no focus");
}

QString TWindowMonkey::TypeAddress(std::uint32_t Choice)
{
    auto* box = Find<TEdit>("BaseEdit");
    const QString clicked = ClickOn(box, "address box");
    if (!FocusInto(box))
        return clicked;
    QString typed;
    const int keys = 1 + int(Choice % 5);
    for (int i = 0; i < keys; ++i) {
        const std::uint32_t pick = (Choice >> (3 + 4 * i)) % 37;
        if (pick < sizeof AddressKeys - 1) {
            const QChar c = QLatin1Char(AddressKeys[pick]);
            Press(c.toUpper().unicode(), QString(c));
            typed += c;
        } else {
            const Qt::Key key = EditingKeys[(pick - (sizeof AddressKeys - 1)) % std::size(EditingKeys)];
            Press(key, key == Qt::Key_Backspace ? QStringLiteral("\b") : QString());
            typed += QLatin1Char('~');
        }
    }
    if (Choice >> 31) {
        Press(Qt::Key_Return, QStringLiteral("\r"));
        typed += QStringLiteral(" Enter");
    }
    return QStringLiteral("\"%1\"").arg(typed);
}

// The user clicks into the list's field, opens its list and picks an entry.
QString TWindowMonkey::PickFromList(std::uint32_t Choice)
{
    TComboBox* list = Pick(ShownLists(), Choice);
    if (!list)
        return QStringLiteral("no list shown");
    const QString clicked = ClickOn(list, "list");
    if (!FocusInto(list))
        return clicked + QStringLiteral(", not focused");
    auto* combo = static_cast<QComboBox*>(list->Peer());
    const int entry = int((Choice >> 8) % std::uint32_t(std::max(1, combo->count())));
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(view->model()->index(entry, 0));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(view, &press);
    return QStringLiteral("%1 entry %2").arg(list->Name()).arg(entry);
}

QString TWindowMonkey::TypeIntoList(std::uint32_t Choice)
{
    TComboBox* list = Pick(ShownLists(), Choice);
    if (!list)
        return QStringLiteral("no list shown");
    const QString clicked = ClickOn(list, "list");
    if (!FocusInto(list))
        return clicked + QStringLiteral(", not focused");
    const QString text = QString::fromLatin1(ListTexts[(Choice >> 8) % std::size(ListTexts)]);
    for (QChar c : text)
        Press(c.toUpper().unicode(), QString(c));
    if ((Choice >> 16) % 3 == 0)
        Press(Qt::Key_Backspace, QStringLiteral("\b"));
    return QStringLiteral("%1 \"%2\"").arg(list->Name(), text);
}

QString TWindowMonkey::Activate(std::uint32_t Choice)
{
    TForm* form = Pick(ShownForms(true), Choice);
    form->Window()->activateWindow();
    return form->Caption();
}

QString TWindowMonkey::PressSupportButton(std::uint32_t Choice)
{
    const auto* supporter = Find<TSetupSupporter>("SetSup");
    std::vector<TButton*> buttons;
    if (THelpForm* help = supporter->HelpForm())
        buttons.push_back(help->StartButton());
    if (TTechForm* tech = supporter->TechForm())
        buttons.push_back(tech->CloseButton());
    if (TPCIForm* cards = supporter->PCIForm())
        buttons.push_back(cards->CloseButton());
    TButton* button = Pick(buttons, Choice);
    if (!button)
        return QStringLiteral("no support window");
    return ClickOn(button, "button");
}

// ---- The invariants ----

QStringList TWindowMonkey::Broken(long long& Checked)
{
    QStringList broken;
    CheckPopups(broken, Checked);
    CheckListsAndDrawings(broken, Checked);
    CheckIRQRow(broken, Checked);
    CheckAddress(broken, Checked);
    CheckMessageBoxes(broken, Checked);
    CheckHost(broken, Checked);
    return broken;
}

void TWindowMonkey::CheckHost(QStringList&, long long&) const {}

bool TWindowMonkey::Expected(const QString&) const { return false; }

// At most one popup of a group is shown, and the group's menu entry is
// checked exactly while its popup is shown and pinned.
void TWindowMonkey::CheckPopups(QStringList& Broken, long long& Checked) const
{
    std::map<std::pair<QString, int>, int> shown;
    for (const TPopupForm* popup : ShownPopups())
        if (++shown[{popup->Caption(), popup->Tag()}] == 2)
            Broken << QStringLiteral("two popups of %1 shown").arg(popup->Caption());
    Checked += qsizetype(shown.size());

    for (TBoardHighlight* circle : Highlights()) {
        const TBoardHighlight* owner = nullptr;
        for (TBoardHighlight* member : Highlights())
            if (member->Popup() && member->Parent() == circle->Parent() && member->Title() == circle->Title()
                && member->HighlightType() == circle->HighlightType())
                owner = member;
        const bool shownPinned = owner && owner->Popup()->Window()->isVisible() && owner->Pinned();
        const TMenuItem* bar = Form->Menu()->Items();
        for (int i = 0; i < bar->Count(); ++i) {
            if (bar->Items(i)->Caption() != QLatin1String(TypeMenuCaptions[circle->HighlightType()]))
                continue;
            for (int j = 0; j < bar->Items(i)->Count(); ++j) {
                const TMenuItem* entry = bar->Items(i)->Items(j);
                if (entry->Caption() != circle->Title())
                    continue;
                ++Checked;
                if (entry->Checked() != shownPinned || entry->Action()->isChecked() != shownPinned)
                    Broken << QStringLiteral("the entry %1 is %2checked, its popup %3shown and pinned")
                                  .arg(entry->Caption(), entry->Checked() ? QString() : QStringLiteral("not "),
                                       shownPinned ? QString() : QStringLiteral("not "));
            }
        }
    }
}

// Each list shows what its drawing shows. Typed text selects no entry: the
// interrupt row then has no jumper closed, the wait-state and slot-8 jumpers
// are drawn closed, and interrupt enabling keeps its jumper. A list that
// has never been set up shows nothing and is not looked at.
void TWindowMonkey::CheckListsAndDrawings(QStringList& Broken, long long& Checked) const
{
    const auto* irqBox = Find<TComboBox>("IRQBox");
    if (IRQJumpers[0]) {
        ++Checked;
        for (const QPointer<TTwoJumper>& jumper : IRQJumpers)
            if (jumper && jumper->Closed() != (jumper->Tag() == irqBox->ItemIndex()))
                Broken << QStringLiteral("IRQBox shows \"%1\", the jumper of IRQ entry %2 is %3")
                              .arg(irqBox->Text())
                              .arg(jumper->Tag())
                              .arg(jumper->Closed() ? QStringLiteral("closed") : QStringLiteral("open"));
    }
    const auto* enableBox = Find<TComboBox>("IEnableBox");
    if (const int index = enableBox->ItemIndex(); index >= 0) {
        ++Checked;
        if (Find<TThreeJumper>("IEnableJumper")->JumperState() != TJumperState(index))
            Broken << QStringLiteral("IEnableBox shows \"%1\", its jumper another state").arg(enableBox->Text());
    }
    for (const auto& [boxName, jumperName] : {std::pair{"WaitBox", "WaitJumper"}, std::pair{"Slot8Box", "Slot8Jumper"}}) {
        const auto* box = Find<TComboBox>(boxName);
        const bool closed = Find<TTwoJumper>(jumperName)->Closed();
        if (box->ItemIndex() < 0 && box->Text().isEmpty())
            continue;
        ++Checked;
        if (closed != (box->ItemIndex() != 0))
            Broken << QStringLiteral("%1 shows \"%2\", its jumper is %3")
                          .arg(QString::fromLatin1(boxName), box->Text(),
                               closed ? QStringLiteral("closed") : QStringLiteral("open"));
    }
}

// No interrupt row until the panel is first entered, then one of eleven
// jumpers for good, at most one of them closed.
void TWindowMonkey::CheckIRQRow(QStringList& Broken, long long& Checked)
{
    const auto* panel = Find<TRadioPanel>("IRQPanel");
    int onPanel = 0, closed = 0;
    for (int i = 0; i < panel->ControlCount(); ++i)
        if (const auto* jumper = qobject_cast<const TTwoJumper*>(panel->Controls(i))) {
            ++onPanel;
            closed += jumper->Closed();
        }
    IRQRowBuilt = IRQRowBuilt || onPanel > 0;
    Checked += 2;
    if (onPanel != (IRQRowBuilt ? IRQJumperCount : 0))
        Broken << QStringLiteral("%1 interrupt jumpers on their panel").arg(onPanel);
    if (closed > 1)
        Broken << QStringLiteral("%1 interrupt jumpers closed").arg(closed);
}

// The switch always shows an address the card can take; the box shows the
// same unless keys have gone into it since its last Enter.
void TWindowMonkey::CheckAddress(QStringList& Broken, long long& Checked) const
{
    const auto* address = Find<TBaseAddress>("BaseBA");
    const int value = address->AddressValue();
    Checked += 2;
    if (value % 4 != 0 || value < 0x100 || value > 0x3FC || address->BaseAddressStr() != FormatHex(value))
        Broken << QStringLiteral("the switch shows %1 (%2)").arg(address->BaseAddressStr()).arg(value);
    const QString box = Find<TEdit>("BaseEdit")->Text();
    if (!AddressTyped && box != address->BaseAddressStr())
        Broken << QStringLiteral("the address box shows %1, the switch %2").arg(box, address->BaseAddressStr());
}

void TWindowMonkey::CheckMessageBoxes(QStringList& Broken, long long& Checked) const
{
    ++Checked;
    for (const TestMessageBoxes::Box& box : Boxes.Shown)
        if (!Expected(box.Caption))
            Broken << QStringLiteral("a message box \"%1\": %2").arg(box.Caption, box.Text);
}
