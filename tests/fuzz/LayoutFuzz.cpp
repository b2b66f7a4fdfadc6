// Any bytes as the main window's layout: the window is built from them, or
// the reader refuses them with ELayoutError. Any other way out (a crash,
// another exception, a hang, memory without bound) is a finding.

#include "Application.h"
#include "Exceptions.h"
#include "Layout.h"
#include "template.h"

#include <QApplication>
#include <cstdint>

namespace {

// Of the main window's own class (no meta-object of its own), so a layout
// for the main window fits it.
class TFuzzedMainForm : public TMainForm {
public:
    explicit TFuzzedMainForm(const QByteArray& Layout)
        : TMainForm(nullptr, TOwnLayout())
    {
        LoadLayout(Layout, QStringLiteral("fuzzed.xml"));
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lasts the whole run: the fuzzer ends with exit().
    new QApplication(*argc, *argv);
    Application->Initialize();
    // The first window built loads the fonts: seconds that belong to no input.
    TFuzzedMainForm warmUp(LayoutResource(QStringLiteral(":/MainForm.xml")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    try {
        TFuzzedMainForm form(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)));
    } catch (const ELayoutError&) {
    }
    return 0;
}
