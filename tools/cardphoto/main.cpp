// Renders the photograph of the QTR-40 shown in the set-up guide's main window.
// Usage: cardphoto OUTPUT.jpg

#include "CardScene.h"
#include "JpegWriter.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kQuality = 88;

// A substituted font would silently change the picture, so refuse instead.
bool fontsPresent()
{
    bool ok = true;
    for (const char *family : {"Liberation Sans", "Liberation Sans Narrow", "DejaVu Sans", "DejaVu Sans Mono"}) {
        QFont font(QString::fromLatin1(family));
        font.setStyleStrategy(QFont::NoFontMerging);
        if (QFontInfo(font).family() != QLatin1String(family)) {
            std::fprintf(stderr, "cardphoto: font \"%s\" is not installed\n", family);
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    // Fonts need a QGuiApplication, which must not need a display here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!fontsPresent())
        return 1;

    const QString error = writeProgressiveJpeg(renderCardPhoto(), QString::fromLocal8Bit(argv[1]), kQuality);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cardphoto: %s\n", qPrintable(error));
        return 1;
    }
    return EXIT_SUCCESS;
}
