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

// A circle: its title, and its kind as the description. Clicking opens its
// popup, so it is a button.
class TAccessibleHighlight : public TAccessibleGraphic {
public:
    using TAccessibleGraphic::TAccessibleGraphic;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QString text(QAccessible::Text Text) const override
    {
        const auto* highlight = static_cast<const TBoardHighlight*>(Control());
        if (!highlight)
            return {};
        if (Text == QAccessible::Name)
            return highlight->PopupCaption();
        if (Text != QAccessible::Description)
            return {};
        switch (highlight->HighlightType()) {
        case htOptions:
            return QStringLiteral("information");
        case htSettings:
            return QStringLiteral("setting");
        case htCalibration:
            return QStringLiteral("calibration");
        }
        return {};
    }
};

// One switch of the address switch: its address line, ON or OFF. The
// drawing only shows the setting, so it is read-only.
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
        if (Text == QAccessible::Value)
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

private:
    bool On() const { return FSwitch->IsOn(FSwitch->SwitchLine(Index())); }

    const TBaseAddress* FSwitch;
};

// The address switch: the address it shows as its value, a child per switch.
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
        if (Text == QAccessible::Value)
            return Switch()->BaseAddressStr();
        return {};
    }
    int childCount() const override { return Switch() ? Switch()->NumSwitches() : 0; }

protected:
    QAccessibleInterface* MakePart(int Index) const override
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

// A jumper: named by its markings, its cap as the value.
class TAccessibleJumper : public TAccessibleGraphic {
public:
    using TAccessibleGraphic::TAccessibleGraphic;
    QString text(QAccessible::Text Text) const override
    {
        if (!Control())
            return {};
        if (Text == QAccessible::Name) {
            const QString labels = LabelsBeside(Control());
            return labels.isEmpty() ? QStringLiteral("Jumper") : labels;
        }
        return Text == QAccessible::Value ? Cap() : QString();
    }

protected:
    virtual QString Cap() const = 0;
};

// A two-pin jumper, closed or open by a click: a check box.
class TAccessibleTwoJumper : public TAccessibleJumper {
public:
    using TAccessibleJumper::TAccessibleJumper;
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State state = TAccessibleJumper::state();
        state.checkable = true;
        state.checked = Closed();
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

// A popup: the setting it explains, and the explanation.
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
            return panel ? panel->Lines()->Text().trimmed() : QString();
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
}
