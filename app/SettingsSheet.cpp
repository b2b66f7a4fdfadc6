#include "SettingsSheet.h"

#include "WinControl.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace {

// Page coordinates are screen pixels of the layout, 96 to the inch, so the
// drawings keep their proportions to the text around them.
constexpr double LayoutDpi = 96;
// The drawings are printed half as large again as on the screen, and
// rendered at this many dots per inch at most: a printer's finest mode
// gains nothing over it but memory.
constexpr double DrawingScale = 1.5;
constexpr double MostDrawingDpi = 300;
// The saved PDF's own unit: text and pictures are placed to a 300th of an inch.
constexpr double SheetDpi = 300;
constexpr double Gap = 16;
// The text stands on the left, the drawings to its right.
constexpr double TextShare = 0.42;
constexpr int TitleSize = 24, NameSize = 15, ValueSize = 15, HintSize = 13;
constexpr double TitleHeight = 72;
// A drawing keeps a little of its panel around it.
constexpr int DrawingMargin = 3;

QFont SheetFont(int PixelSize, bool Bold = false)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelSize);
    font.setBold(Bold);
    return font;
}

// The part of Panel its drawings and their labels cover: its controls
// without windows of their own. Its value boxes have windows.
QRect DrawingArea(const TWinControl& Panel)
{
    QRect area;
    for (int i = 0; i < Panel.ControlCount(); ++i) {
        const TControl* control = Panel.Controls(i);
        if (qobject_cast<const TWinControl*>(control) || !control->Visible())
            continue;
        const TRect r = control->BoundsRect();
        area |= QRect(r.Left, r.Top, r.Width(), r.Height());
    }
    return area.adjusted(-DrawingMargin, -DrawingMargin, DrawingMargin, DrawingMargin)
        .intersected(QRect(0, 0, Panel.Width(), Panel.Height()));
}

struct TTextBlock {
    QString Text;
    QFont Font;
    QColor Color;
};

std::vector<TTextBlock> SettingText(const TSheetSetting& Setting)
{
    return {{Setting.Name, SheetFont(NameSize, true), Qt::black},
            {Setting.Value, SheetFont(ValueSize), Qt::black},
            {Setting.Hint, SheetFont(HintSize), QColor(80, 80, 80)}};
}

double TextHeight(const std::vector<TTextBlock>& Blocks, double Width)
{
    double height = 0;
    for (const TTextBlock& block : Blocks)
        if (!block.Text.isEmpty())
            height += QFontMetricsF(block.Font).boundingRect(QRectF(0, 0, Width, 1e6), Qt::TextWordWrap, block.Text).height();
    return height;
}

double RowHeight(const TSheetSetting& Setting, double TextWidth)
{
    const QRect area = DrawingArea(*Setting.Panel);
    return std::max(TextHeight(SettingText(Setting), TextWidth), area.height() * DrawingScale);
}

} // namespace

TSheetPlaces PlaceSheet(const TSettingsSheet& Sheet, QSizeF Page)
{
    TSheetPlaces places;
    const double textWidth = Page.width() * TextShare;
    const double drawingLeft = textWidth + Gap;
    double top = TitleHeight;
    for (const TSheetSetting& setting : Sheet.Settings) {
        const QRect area = DrawingArea(*setting.Panel);
        // A drawing wider than its column shrinks to fit it.
        const double scale = std::min(DrawingScale, (Page.width() - drawingLeft) / std::max(1, area.width()));
        places.Areas.push_back(area);
        places.Drawings.emplace_back(drawingLeft, top, area.width() * scale, area.height() * scale);
        top += RowHeight(setting, textWidth) + Gap;
    }
    // The photograph takes what is left, whole and upright.
    const QSizeF photo(Sheet.Photograph->Width(), Sheet.Photograph->Height());
    const QSizeF fitted = photo.scaled(QSizeF(Page.width(), std::max(0.0, Page.height() - top)), Qt::KeepAspectRatio);
    places.Photograph = QRectF((Page.width() - fitted.width()) / 2, top, fitted.width(), fitted.height());
    return places;
}

bool PaintSettingsSheet(const TSettingsSheet& Sheet, QPagedPaintDevice& Device)
{
    QPainter painter;
    if (!painter.begin(&Device))
        return false;
    const double dpi = Device.logicalDpiX();
    painter.scale(dpi / LayoutDpi, Device.logicalDpiY() / LayoutDpi);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF page = Device.pageLayout().paintRect(QPageLayout::Inch).size() * LayoutDpi;
    const TSheetPlaces places = PlaceSheet(Sheet, page);

    painter.setFont(SheetFont(TitleSize, true));
    painter.drawText(QRectF(0, 0, page.width(), TitleSize * 1.5), Sheet.Card);
    painter.setFont(SheetFont(ValueSize));
    painter.drawText(QRectF(0, TitleSize * 1.5, page.width(), ValueSize * 1.5), QLocale().toString(Sheet.Date, QLocale::LongFormat));

    const double textWidth = page.width() * TextShare;
    const double drawingRatio = std::ceil(DrawingScale * std::min(dpi, MostDrawingDpi) / LayoutDpi);
    for (size_t i = 0; i < Sheet.Settings.size(); ++i) {
        const TSheetSetting& setting = Sheet.Settings[i];
        double y = places.Drawings[i].top();
        for (const TTextBlock& block : SettingText(setting)) {
            painter.setFont(block.Font);
            painter.setPen(block.Color);
            QRectF used;
            painter.drawText(QRectF(0, y, textWidth, 1e6), Qt::TextWordWrap, block.Text, &used);
            y += used.height();
        }
        const QImage panel = setting.Panel->PaintToImage(drawingRatio);
        const QRect area = places.Areas[i];
        const QRectF source(QPointF(area.topLeft()) * drawingRatio, QSizeF(area.size()) * drawingRatio);
        painter.drawImage(places.Drawings[i], panel, source);
    }
    // The circles were rendered for the screen's density, and the photograph
    // holds no more detail than that: drawn as the screen has it.
    const double screenRatio = Sheet.Photograph->Peer()->devicePixelRatioF();
    painter.drawImage(places.Photograph, Sheet.Photograph->PaintToImage(screenRatio));
    return painter.end();
}

QString SaveSettingsSheet(const TSettingsSheet& Sheet, const QString& FileName)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(Sheet.Card);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setResolution(int(SheetDpi));
        const bool metric = QLocale().measurementSystem() == QLocale::MetricSystem;
        writer.setPageSize(QPageSize(metric ? QPageSize::A4 : QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
        if (!PaintSettingsSheet(Sheet, writer))
            return QStringLiteral("The page could not be drawn.");
    }
    // Written beside the file under another name and put in its place when
    // complete: a failure midway leaves neither a part nor a damaged file.
    // A full disk takes part of a write and tells only by the count.
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(pdf) != pdf.size()) {
        file.cancelWriting();
        return QStringLiteral("Only part of it could be written: the disk may be full.");
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
