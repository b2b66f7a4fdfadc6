#pragma once
// The settings sheet: one page the user keeps with the card. It carries the
// card's name and the date, each setting with its value and the device hint
// beside the drawing of how the card is set for it, and the photograph with
// its circles. The drawings come from the controls' own painting, rendered
// at the page's resolution, not copied from the screen.

#include <QDate>
#include <QRectF>
#include <QString>
#include <vector>

class QPagedPaintDevice;
class TWinControl;

struct TSheetSetting {
    QString Name, Value, Hint;
    // The panel that shows the setting: its drawings and their labels go on
    // the page, its value boxes do not.
    TWinControl* Panel;
};

struct TSettingsSheet {
    QString Card;
    QDate Date;
    std::vector<TSheetSetting> Settings;
    TWinControl* Photograph;
};

// Where things lie on a page whose printable area is Page, in pixels of
// 1/96 inch from its top left corner: for each setting in order, the part
// of its panel that shows its drawings (in the panel's pixels) and the place
// it takes on the page; and the photograph's place.
struct TSheetPlaces {
    std::vector<QRect> Areas;
    std::vector<QRectF> Drawings;
    QRectF Photograph;
};
TSheetPlaces PlaceSheet(const TSettingsSheet& Sheet, QSizeF Page);

// Paints Sheet on Device's first page; false when the device cannot be
// painted on.
bool PaintSettingsSheet(const TSettingsSheet& Sheet, QPagedPaintDevice& Device);

// Writes Sheet to FileName as a PDF, whole or not at all: the file appears
// only once it is complete, and an existing one stays as it was until then.
// Empty when written, otherwise the reason it was not.
QString SaveSettingsSheet(const TSettingsSheet& Sheet, const QString& FileName);
