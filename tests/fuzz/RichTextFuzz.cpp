// Any bytes as the help window's rich-text markup read to their end, however
// broken, within the time and memory of an input.

#include "RichText.h"

#include <QApplication>
#include <QTextDocument>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lasts the whole run: the fuzzer ends with exit().
    new QApplication(*argc, *argv);
    // The first face looked up loads the font database: seconds that belong
    // to no input.
    QTextDocument warmUp;
    ReadRichText(QStringLiteral(R"({\fonttbl{\f0 Verdana;}{\f1 Tahoma;}}x)"), warmUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    // The markup is 8-bit text; every byte is a character of it.
    QTextDocument document;
    ReadRichText(QString::fromLatin1(reinterpret_cast<const char*>(Data), qsizetype(Size)), document);
    return 0;
}
