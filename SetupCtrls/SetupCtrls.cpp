#include "SetupCtrls.h"

#include "Accessibility.h"
#include "Layout.h"

void RegisterSetupCtrls()
{
    RegisterComponentClass<TBoardImage>();
    RegisterComponentClass<TBoardHighlight>();
    RegisterComponentClass<TRadioPanel>();
    RegisterComponentClass<TBaseAddress>();
    RegisterComponentClass<TTwoJumper>();
    RegisterComponentClass<TThreeJumper>();
    RegisterComponentClass<TSetupSupporter>();
    RegisterSetupAccessibility();
}
