#include "SetupCtrls.h"

#include "Layout.h"

void RegisterSetupCtrls()
{
    RegisterComponentClass<TBoardImage>();
    RegisterComponentClass<TRadioPanel>();
    RegisterComponentClass<TBaseAddress>();
    RegisterComponentClass<TTwoJumper>();
    RegisterComponentClass<TThreeJumper>();
    RegisterComponentClass<TSetupSupporter>();
}
