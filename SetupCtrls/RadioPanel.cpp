#include "RadioPanel.h"

TRadioPanel::TRadioPanel(TComponent* Owner)
    : TCustomPanel(Owner)
    , FLines(std::make_unique<TStrings>())
{
    SetAnchors(TAnchors(akLeft) | akTop);
    SetBevelOuter(bvNone);
    SetBounds(Left(), Top(), 194, 100);
    SetVisible(false);
}

TRadioPanel::~TRadioPanel() = default;

void TRadioPanel::SetLines(TStrings* Value)
{
    if (Value)
        FLines->Assign(*Value);
    else
        FLines->Clear();
}

void TRadioPanel::SetFinalAnchors(TAnchors Value)
{
    if (FInPopup)
        SetAnchors(Value);
    FFinalAnchors = Value;
}

void TRadioPanel::SelectJumper(TControl* Jumper)
{
    bool changed = false;
    // Children are recognised by class name, so a class derived from the
    // two-pin jumper, or a three-pin one, takes no part.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (!IsClassName(child, "TTwoJumper"))
            continue;
        const bool target = child == Jumper;
        if (child->property("Closed").toBool() != target)
            changed = true;
        child->setProperty("Closed", target);
    }
    if (changed && FOnRadioChange)
        FOnRadioChange(Jumper);
}
