#pragma once
// Stands in for the two-pin jumper where only its class name and its Closed
// state matter: a radio panel recognises it by name and sets it by property.

#include "Control.h"

class TTwoJumper : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool Closed READ Closed WRITE SetClosed)
public:
    using TGraphicControl::TGraphicControl;

    bool Closed() const { return FClosed; }
    void SetClosed(bool Value)
    {
        if (StoreIfChanged(FClosed, Value))
            ++Changes;
    }

    // Writes that changed the state.
    int Changes = 0;

private:
    bool FClosed = false;
};
