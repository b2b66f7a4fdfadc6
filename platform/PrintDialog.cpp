#include "PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <memory>

QPagedPaintDevice* SettingsChoosePrinter(QWidget* Parent, const QString& DocName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(DocName);
    QPrintDialog dialog(printer.get(), Parent);
    return dialog.exec() == QDialog::Accepted ? printer.release() : nullptr;
}
