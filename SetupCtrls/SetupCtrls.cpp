#include "SetupCtrls.h"

#include "Layout.h"

void RegisterSetupCtrls()
{
    RegisterComponentClass<TBoardImage>();
    RegisterComponentClass<TBoardHighlight>();
    RegisterComponentClass<TRadioPanel>();
    RegisterComponentClass<TSetupSupporter>();
}
