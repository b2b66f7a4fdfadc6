#pragma once
// Reads the system's font configuration on a thread of its own while Qt
// starts and connects to the display, which takes about as long: the first
// text of the first window then finds it read rather than reading it first.
// Made before the QApplication; Wait before the first widget is made.

#include <thread>

class TFontWarmUp {
public:
    TFontWarmUp();
    ~TFontWarmUp() { Wait(); }
    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

    // Fontconfig would read the configuration a second time for a caller
    // that comes while the first reading is still going on.
    void Wait();

private:
    std::thread FReader;
};
