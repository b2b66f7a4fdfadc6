#pragma once
// The common controls: the status bar and the rich-text box.

#include "StdCtrls.h"

class QLabel;
class QStatusBar;
class QTextEdit;

namespace ComCtrls {
Q_NAMESPACE
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
Q_ENUM_NS(TStatusPanelBevel)
} // namespace ComCtrls
using namespace ComCtrls;

// One field of a status bar. The last one reaches to the bar's right end,
// however narrow its Width, as in a Windows status bar.
class TStatusPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(ComCtrls::TStatusPanelBevel Bevel READ Bevel WRITE SetBevel)
public:
    explicit TStatusPanel(QStatusBar* Bar);

    QString Text() const { return FText; }
    void SetText(const QString& Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel Value);
    void SetLast(bool Value);

private:
    void ApplyWidth();

    QLabel* FLabel;
    QString FText;
    int FWidth = 50;
    TStatusPanelBevel FBevel = pbLowered;
    bool FLast = false;
};

class TStatusPanels : public QObject {
    Q_OBJECT
public:
    explicit TStatusPanels(QStatusBar* Bar);

    int Count() const { return int(FItems.size()); }
    TStatusPanel* Items(int Index) const { return FItems.at(size_t(Index)); }
    TStatusPanel* Add();

private:
    QStatusBar* FBar;
    std::vector<TStatusPanel*> FItems;
};

// A strip of panels, at the bottom of its parent unless aligned otherwise: an
// ordinary child control, not a window's own status area.
class TStatusBar : public TWidgetControl {
    Q_OBJECT
    Q_PROPERTY(TStatusPanels* Panels READ Panels)
public:
    explicit TStatusBar(TComponent* Owner);

    TStatusPanels* Panels() { return &FPanels; }

private:
    TStatusPanels FPanels;
};

// A memo whose document carries fonts, sizes, bold runs and colours.
class TRichEdit : public TCustomMemo {
    Q_OBJECT
public:
    explicit TRichEdit(TComponent* Owner);
    QTextDocument* Document() const override;
    // Replaces the content with the document the rich-text markup describes.
    void LoadRichText(const QString& Markup);

protected:
    void ApplyReadOnly() override;
    void ApplyWordWrap() override;

private:
    QTextEdit* Editor() const;
};
