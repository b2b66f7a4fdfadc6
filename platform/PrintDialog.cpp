#include "PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <memory>

QPagedPaintDevice* SettingsChoosePrinter(QWidget* Parent, const QString& DocName, bool OnTop)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(DocName);
    QPrintDialog dialog(printer.get(), Parent);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, OnTop);
    return dialog.exec() == QDialog::Accepted ? printer.release() : nullptr;
}
