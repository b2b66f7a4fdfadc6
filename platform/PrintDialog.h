#pragma once
// The desktop's print dialog lives in a module of its own, the one part of
// the program that links Qt's print support: the desktop loads it when the
// user first prints, so starting the program never loads print support.

class QPagedPaintDevice;
class QString;
class QWidget;

// The module's one export. Shows the print dialog over Parent for the
// document DocName, above every window that stays on top when OnTop; the
// printer the user chose and set up, new and the caller's to free, or null
// when cancelled.
extern "C" QPagedPaintDevice* SettingsChoosePrinter(QWidget* Parent, const QString& DocName, bool OnTop);
inline constexpr char ChoosePrinterExport[] = "SettingsChoosePrinter";
