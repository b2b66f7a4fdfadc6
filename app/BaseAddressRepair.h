#pragma once
// The base address a typed text stands for, as the card can take it.

#include <QString>
#include <optional>

// Reads Text as hexadecimal, dropping one by one each character the reading
// stumbles on (anything but a digit, and any digit past the eighth
// significant one); eight digits from 80000000 up read as negative. The value
// is rounded to a multiple of 4, halves to the even neighbour, and kept
// between 100 and 3FC. Nothing when Text holds no hexadecimal digit at all.
std::optional<int> RepairBaseAddress(const QString& Text);
