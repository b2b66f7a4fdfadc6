#include "SetupCtrls.h"

#include "Layout.h"

void RegisterSetupCtrls()
{
    RegisterComponentClass<TBoardImage>();
    RegisterComponentClass<TRadioPanel>();
    RegisterComponentClass<TSetupSupporter>();
}
