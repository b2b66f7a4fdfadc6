#include "DeviceHints.h"

#include "SysUtils.h"

namespace {

// The I/O ports from 100 up, where the card's switches can put it, as the
// IBM Personal Computer AT Technical Reference (1984) maps them in its
// "System I/O Address Map": fixed disk (1F0), game port (200), printer ports
// (278, 378, and 3BC on the monochrome adapter), serial ports (2F8, 3F8),
// the prototype card's range (300), the monochrome, enhanced and colour
// display adapters (3B0, 3C0, 3D0) and the diskette controller (3F0).
// Beside them the places later adapters took by default, found in every PC
// port list since: the secondary IDE channel (170, 376), the third and
// fourth serial ports (3E8, 2E8), the Sound Blaster (220), the NE2000
// network card (300), the MPU-401 MIDI interface (330) and the AdLib FM
// synthesiser (388). Where two rows meet the card's ports the first counts.
// The names are short: the line must fit the narrowest popup.
struct TPortRange {
    int First, Last;
    const char* Device;
};
constexpr TPortRange PortRanges[] = {
    {0x170, 0x177, "hard disk 2"},
    {0x1F0, 0x1F7, "hard disk 1"},
    {0x200, 0x207, "the game port"},
    {0x220, 0x22F, "a sound card"},
    {0x278, 0x27F, "LPT2 (printer)"},
    {0x2E8, 0x2EF, "COM4 (serial)"},
    {0x2F8, 0x2FF, "COM2 (serial)"},
    {0x300, 0x31F, "a network card"},
    {0x330, 0x333, "a MIDI port"},
    {0x376, 0x377, "hard disk 2"},
    {0x378, 0x37F, "LPT1 (printer)"},
    {0x388, 0x38B, "AdLib sound"},
    {0x3B0, 0x3BB, "mono display"},
    {0x3BC, 0x3BF, "a printer port"},
    {0x3C0, 0x3CF, "VGA display"},
    {0x3D0, 0x3DF, "colour display"},
    {0x3E8, 0x3EF, "COM3 (serial)"},
    {0x3F0, 0x3F7, "floppy drives"},
    {0x3F8, 0x3FF, "COM1 (serial)"},
};

// The card takes its base address and the three ports above it.
constexpr int CardPorts = 4;

// The interrupt levels as the same reference's "Hardware Interrupt Listing"
// assigns them on the AT: level 2 cascades the second controller, so a card
// on it raises level 9; serial ports 2 and 1 on 3 and 4, printer port 2 on
// 5, the diskette on 6, printer port 1 on 7, the fixed disk on 14. Later
// machines put the PS/2 mouse on 12 (IBM PS/2 Technical Reference), the
// secondary IDE channel on 15, and most sound cards on 5. Levels missing
// here are usually free.
struct TInterrupt {
    int Level;
    const char* Device;
};
constexpr TInterrupt Interrupts[] = {
    {2, "the cascade (seen as IRQ 9)"},
    {3, "COM2 (serial)"},
    {4, "COM1 (serial)"},
    {5, "LPT2 or a sound card"},
    {6, "floppy drives"},
    {7, "LPT1 (printer)"},
    {12, "the PS/2 mouse"},
    {14, "the primary disk controller"},
    {15, "the secondary disk controller"},
};

QString Usually(const char* Device)
{
    return QStringLiteral("usually ") + (Device ? QString::fromLatin1(Device) : QStringLiteral("free"));
}

} // namespace

QString PortHint(int Base)
{
    const int last = Base + CardPorts - 1;
    const char* device = nullptr;
    for (const TPortRange& range : PortRanges)
        if (range.First <= last && Base <= range.Last) {
            device = range.Device;
            break;
        }
    return FormatHex(Base) + u'\u2013' + FormatHex(last) + QStringLiteral(": ") + Usually(device);
}

QString InterruptHint(const QString& Entry)
{
    // The list names each level after "IRQ"; its one other entry is "None".
    bool isLevel = false;
    const int level = Entry.startsWith(QStringLiteral("IRQ")) ? Entry.mid(3).toInt(&isLevel) : 0;
    if (!isLevel)
        return QStringLiteral("No interrupt: nothing to clash with");
    const char* device = nullptr;
    for (const TInterrupt& interrupt : Interrupts)
        if (interrupt.Level == level)
            device = interrupt.Device;
    return QStringLiteral("IRQ %1: ").arg(level) + Usually(device);
}
