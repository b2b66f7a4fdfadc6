#pragma once
// The set-up component library: every class and shared type in one place.

#include "BaseAddress.h"
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"
#include "SetupTypes.h"
#include "SupportForms.h"
#include "ThreeJumper.h"
#include "TwoJumper.h"

// Makes the library's classes known to layouts, and to Qt's accessibility.
void RegisterSetupCtrls();
