#include "Accessibility.h"

#include "Accessible.h"
#include "BaseAddress.h"
#include "BoardHighlight.h"
#include "PopupForm.h"
#include "StdCtrls.h"
#include "ThreeJumper.h"
#include "TwoJumper.h"

#include <algorithm>

namespace {

// A drawing that the user clicks: pressing it does what a click does.
class TAccessiblePressable : public TAccessibleGraphic, public QAccessibleActionInterface {
public:
    using TAccessibleGraphic::TAccessibleGraphic;
    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        return Type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : TAccessibleGraphic::interface_cast(Type);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& Action) override
    {
        if (Action == pressAction() && Control())
            Control()->Click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Whether the popup of Highlight's group is open and pinned. The member
// owning the popup keeps Pinned, also while the popup is hidden; the group
// goes dark as the popup closes.
bool PinnedOpen(const TBoardHighlight* Highlight)
{
    bool pinned = false;
    Highlight->WalkGroup([&pinned](const TBoardHighlight* member) {
        pinned = pinned || (member->Popup() && member->Popup()->Visible() && member->Pinned());
    });
    return pinned && Highlight->Lit();
}

// A circle: its title, and its kind as the description. Pressing it opens
// its popup and pins it, as a click does; pinned, it is checked. Tab reaches
// it through its board.
class TAccessibleHighlight : public TAccessiblePressable {
public:
    using TAccessiblePressable::TAccessiblePressable;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QString text(QAccessible::Text Text) const override
    {
        if (!Highlight())
            return {};
        if (Text == QAccessible::Name)
            return Highlight()->PopupCaption();
        if (Text != QAccessible::Description)
            return {};
        switch (Highlight()->HighlightType()) {
        case htOptions:
            return QStringLiteral("information");
        case htSettings:
            return QStringLiteral("setting");
        case htCalibration:
            return QStringLiteral("calibration");
        }
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = TAccessiblePressable::state();
        state.checkable = true;
        state.checked = Highlight() && PinnedOpen(Highlight());
        state.focusable = true;
        state.focused = Highlight() && Highlight()->HasKeyboardFocus();
        return state;
    }

private:
    const TBoardHighlight* Highlight() const { return static_cast<const TBoardHighlight*>(Control()); }
};

// One switch of the address switch: named by its address line, ON when
// checked, and saying ON or OFF as the card prints it. The drawing only
// shows the setting, so it is read-only.
class TAccessibleSwitch : public TAccessiblePart {
public:
    TAccessibleSwitch(QAccessibleInterface* Whole, const TBaseAddress* Switch, int Index)
        : TAccessiblePart(Whole, Index)
        , FSwitch(Switch)
    {
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QString text(QAccessible::Text Text) const override
    {
        if (Text == QAccessible::Name)
            return QStringLiteral("A%1").arg(FSwitch->SwitchLine(Index()));
        if (Text == QAccessible::Description)
            return On() ? QStringLiteral("ON") : QStringLiteral("OFF");
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = TAccessiblePart::state();
        state.checkable = state.readOnly = true;
        state.checked = On();
        return state;
    }
    QRect rect() const override
    {
        const QRect whole = TAccessiblePart::rect();
        const TRect box = FSwitch->SwitchBox(Index());
        return {whole.topLeft() + QPoint(box.Left, box.Top), QSize(box.Width(), box.Height())};
    }

private:
    bool On() const { return FSwitch->IsOn(FSwitch->SwitchLine(Index())); }

    const TBaseAddress* FSwitch;
};

// The address switch: the address it is set for as its description, a
// child per switch.
class TAccessibleAddressSwitch : public TAccessibleGraphic {
public:
    using TAccessibleGraphic::TAccessibleGraphic;
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QString text(QAccessible::Text Text) const override
    {
        if (!Switch())
            return {};
        if (Text == QAccessible::Name)
            return QStringLiteral("Address switch");
        if (Text == QAccessible::Description)
            return QStringLiteral("address %1").arg(Switch()->BaseAddressStr());
        return {};
    }
    int childCount() const override { return Switch() ? Switch()->NumSwitches() : 0; }

protected:
    TAccessiblePart* MakePart(int Index) const override
    {
        return new TAccessibleSwitch(const_cast<TAccessibleAddressSwitch*>(this), Switch(), Index);
    }

private:
    const TBaseAddress* Switch() const { return static_cast<const TBaseAddress*>(Control()); }
};

// The captions of the labels just above or below Control on its parent,
// top first: the markings printed beside a jumper on the card.
QString LabelsBeside(const TControl* Control)
{
    constexpr int Reach = 8;
    std::vector<const TLabel*> labels;
    const TWinControl* parent = Control->Parent();
    for (int i = 0; parent && i < parent->ControlCount(); ++i) {
        const auto* label = qobject_cast<const TLabel*>(parent->Controls(i));
        if (!label || !label->Visible())
            continue;
        const bool across = label->Left() < Control->Left() + Control->Width() &&
                            Control->Left() < label->Left() + label->Width();
        const int gap = std::max(label->Top() - (Control->Top() + Control->Height()),
                                 Control->Top() - (label->Top() + label->Height()));
        if (across && gap <= Reach)
            labels.push_back(label);
    }
    std::sort(labels.begin(), labels.end(), [](const TLabel* a, const TLabel* b) { return a->Top() < b->Top(); });
    QStringList captions;
    for (const TLabel* label : labels)
        captions << label->Caption();
    return captions.join(u' ');
}

// A jumper: named by its markings, where its cap sits as the description;
// pressing it moves the cap as a click does.
class TAccessibleJumper : public TAccessiblePressable {
public:
    using TAccessiblePressable::TAccessiblePressable;
    QString text(QAccessible::Text Text) const override
    {
        if (!Control())
            return {};
        if (Text == QAccessible::Name) {
            const QString labels = LabelsBeside(Control());
            return labels.isEmpty() ? QStringLiteral("Jumper") : labels;
        }
        return Text == QAccessible::Description ? Cap() : QString();
    }

protected:
    virtual QString Cap() const = 0;
};

// A two-pin jumper, closed or open by a click: a check box, checked when closed.
class TAccessibleTwoJumper : public TAccessibleJumper {
public:
    using TAccessibleJumper::TAccessibleJumper;
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State state = TAccessibleJumper::state();
        state.checkable = true;
        state.checked = Control() && Closed();
        return state;
    }

protected:
    QString Cap() const override { return Closed() ? QStringLiteral("closed") : QStringLiteral("open"); }

private:
    bool Closed() const { return static_cast<const TTwoJumper*>(Control())->Closed(); }
};

// A three-pin jumper: where the cap sits, by the side of the drawing as it
// stands on the screen.
class TAccessibleThreeJumper : public TAccessibleJumper {
public:
    using TAccessibleJumper::TAccessibleJumper;
    QAccessible::Role role() const override { return QAccessible::Button; }

protected:
    QString Cap() const override
    {
        const auto* jumper = static_cast<const TThreeJumper*>(Control());
        if (jumper->JumperState() == jsOpen)
            return QStringLiteral("open");
        // The upright picture's left end, and its right end, once turned.
        static const char* const Ends[][2] = {
            {"left", "right"}, {"right", "left"}, {"bottom", "top"}, {"top", "bottom"}};
        const char* end = Ends[jumper->Orientation()][jumper->JumperState() == jsLeft ? 0 : 1];
        return QStringLiteral("cap on the %1 and middle pins").arg(QLatin1String(end));
    }
};

// The highlight whose popup shows Panel.
const TBoardHighlight* HighlightShowing(const TRadioPanel* Panel)
{
    const TComponent* owner = Panel->Owner();
    for (int i = 0; owner && i < owner->ComponentCount(); ++i)
        if (const auto* highlight = qobject_cast<const TBoardHighlight*>(owner->Components(i)); highlight && highlight->RadioPanel() == Panel)
            return highlight;
    return nullptr;
}

// A setting panel: a group named by its circle's title, which labels the
// boxes in it.
class TAccessibleSettingPanel : public TAccessibleSurface {
public:
    explicit TAccessibleSettingPanel(TRadioPanel* Panel)
        : TAccessibleSurface(Panel->Peer(), Panel, QAccessible::Grouping)
    {
    }
    QString text(QAccessible::Text Text) const override
    {
        const auto* panel = static_cast<const TRadioPanel*>(Control());
        const TBoardHighlight* highlight = panel && Text == QAccessible::Name ? HighlightShowing(panel) : nullptr;
        return highlight ? highlight->PopupCaption() : TAccessibleSurface::text(Text);
    }
};

// A popup: the setting it explains, and the explanation, a line to a paragraph.
class TAccessiblePopup : public QAccessibleWidget {
public:
    explicit TAccessiblePopup(TPopupForm* Popup)
        : QAccessibleWidget(Popup->Peer(), QAccessible::Window)
        , FPopup(Popup)
    {
    }
    QString text(QAccessible::Text Text) const override
    {
        if (!FPopup)
            return {};
        if (Text == QAccessible::Name)
            return FPopup->Caption();
        if (Text == QAccessible::Description) {
            const TRadioPanel* panel = FPopup->Highlight()->RadioPanel();
            QStringList lines;
            for (int i = 0; panel && i < panel->Lines()->Count(); ++i)
                lines << panel->Lines()->Strings(i);
            return lines.join(u'\n').trimmed();
        }
        return QAccessibleWidget::text(Text);
    }

private:
    QPointer<TPopupForm> FPopup;
};

template <class Interface, class ControlClass>
QAccessibleInterface* Make(TControl* Control)
{
    return new Interface(static_cast<ControlClass*>(Control));
}

} // namespace

void RegisterSetupAccessibility()
{
    RegisterAccessible("TBoardHighlight", Make<TAccessibleHighlight, TControl>);
    RegisterAccessible("TBaseAddress", Make<TAccessibleAddressSwitch, TControl>);
    RegisterAccessible("TTwoJumper", Make<TAccessibleTwoJumper, TControl>);
    RegisterAccessible("TThreeJumper", Make<TAccessibleThreeJumper, TControl>);
    RegisterAccessible("TPopupForm", Make<TAccessiblePopup, TPopupForm>);
    RegisterAccessible("TRadioPanel", Make<TAccessibleSettingPanel, TRadioPanel>);
}
