#pragma once
// A three-pin jumper header: open, capped over the left and middle pins, or
// over the middle and right pins of the upright picture. Each click moves
// the cap on; without AllowOpen it never comes off.

#include "CustomJumper.h"

class TThreeJumper : public TCustomJumper {
    Q_OBJECT
    Q_PROPERTY(SetupTypes::TJumperState JumperState READ JumperState WRITE SetJumperState)
    Q_PROPERTY(bool AllowOpen READ AllowOpen WRITE SetAllowOpen)
public:
    explicit TThreeJumper(TComponent* Owner);

    TJumperState JumperState() const { return FJumperState; }
    // jsOpen is ignored while AllowOpen is off.
    void SetJumperState(TJumperState Value);
    // Switching it off moves an open jumper to jsLeft.
    bool AllowOpen() const { return FAllowOpen; }
    void SetAllowOpen(bool Value);

    // Open, left, right and open again; left and right only without
    // AllowOpen. OnClick then sees the new state.
    void Click() override;

protected:
    void DrawUpright(TCanvas& Canvas, int Width, int Height) override;

private:
    TJumperState FJumperState = jsOpen;
    bool FAllowOpen = true;
};
