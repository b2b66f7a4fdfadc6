#include "FontWarmUp.h"

#include <fontconfig/fontconfig.h>

TFontWarmUp::TFontWarmUp()
    : FReader([] { FcInit(); })
{
}

void TFontWarmUp::Wait()
{
    if (FReader.joinable())
        FReader.join();
}
