#pragma once
// Which device of a standard PC usually holds the ports or the interrupt the
// user is choosing for the card: one short line, shown while the choice is
// made, since a card set up like this most often fails on such a clash.

#include <QString>

// The card's four ports from Base, and who usually holds them:
// "378–37B: usually printer port LPT1", or "100–103: usually free".
QString PortHint(int Base);

// An entry of the interrupt-level list ("IRQ14", "None") and who usually
// raises that interrupt: "IRQ 14: usually the primary disk controller".
QString InterruptHint(const QString& Entry);
