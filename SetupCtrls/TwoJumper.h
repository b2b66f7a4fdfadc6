#pragma once
// A two-pin jumper header, open or closed by a cap; a click toggles it. On a
// radio panel whose radio group is on, a click makes it the panel's only
// closed two-pin jumper.

#include "CustomJumper.h"

class TTwoJumper : public TCustomJumper {
    Q_OBJECT
    // Written through the property system by the radio panel's radio step.
    Q_PROPERTY(bool Closed READ Closed WRITE SetClosed)
public:
    explicit TTwoJumper(TComponent* Owner);

    bool Closed() const { return FClosed; }
    void SetClosed(bool Value);

    // Toggles the cap and lets a radio panel settle its group before
    // OnClick, so the handler sees the outcome.
    void Click() override;

protected:
    void DrawUpright(TCanvas& Canvas, int Width, int Height) override;

private:
    bool FClosed = false;
};
