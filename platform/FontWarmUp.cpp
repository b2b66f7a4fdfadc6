#include "FontWarmUp.h"

#include <clocale>
#include <cstdlib>
#include <fontconfig/fontconfig.h>

TFontWarmUp::TFontWarmUp()
{
    // Fontconfig reads the environment and the locale, which Qt changes as
    // it starts: it sets the locale from the environment, and the platform
    // takes a launcher's startup token out of the environment. The locale is
    // set here first, so that Qt's setting changes nothing; with a token to
    // take, the configuration is read when Qt first needs it.
    std::setlocale(LC_ALL, "");
    if (!std::getenv("DESKTOP_STARTUP_ID") && !std::getenv("XDG_ACTIVATION_TOKEN"))
        FReader = std::thread([] { FcInit(); });
}

void TFontWarmUp::Wait()
{
    if (FReader.joinable())
        FReader.join();
}
