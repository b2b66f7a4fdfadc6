// Any text in the base-address box, confirmed with Enter, ends as one of the
// addresses the card can take, with the box and the switch showing it alike.
// The input goes through the main window's own key handler, as the box would
// hand it the Enter.

#include "Application.h"
#include "BaseAddress.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "template.h"

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

TMainForm* Window = nullptr;
TEdit* BaseEdit = nullptr;
TBaseAddress* BaseBA = nullptr;

[[noreturn]] void Fail(const char* What, const QString& Typed)
{
    std::fprintf(stderr, "%s: typed \"%s\", box \"%s\", switch \"%s\"\n", What, qUtf8Printable(Typed),
        qUtf8Printable(BaseEdit->Text()), qUtf8Printable(BaseBA->BaseAddressStr()));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application and one window last the whole run and are never taken
    // down: the fuzzer ends with exit(), after Qt's thread data has gone.
    // Building the window reads the layout and decodes the photograph, far
    // slower than an input.
    new QApplication(*argc, *argv);
    Application->Initialize();
    Window = new TMainForm(nullptr);
    BaseEdit = qobject_cast<TEdit*>(Window->FindComponent(QStringLiteral("BaseEdit")));
    BaseBA = qobject_cast<TBaseAddress*>(Window->FindComponent(QStringLiteral("BaseBA")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(Size));
    BaseEdit->SetText(typed);
    QChar key(u'\r');
    Window->BaseEditKeyPress(BaseEdit, key);
    if (key != QChar(0))
        Fail("Enter reached the box", typed);
    bool hex = false;
    const int address = BaseEdit->Text().toInt(&hex, 16);
    if (!hex || address < 0x100 || address > 0x3FC || address % 4 != 0)
        Fail("not an address the card can take", typed);
    if (BaseEdit->Text() != FormatHex(address))
        Fail("not written as the box writes addresses", typed);
    if (BaseBA->BaseAddressStr() != BaseEdit->Text() || BaseBA->AddressValue() != address)
        Fail("the box and the switch disagree", typed);
    return 0;
}
