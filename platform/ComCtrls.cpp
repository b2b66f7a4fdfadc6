#include "ComCtrls.h"

#include "RichText.h"

#include <QLabel>
#include <QStatusBar>
#include <QTextEdit>

TStatusPanel::TStatusPanel(QStatusBar* Bar)
    : QObject(Bar)
    , FLabel(new QLabel)
{
    ApplyWidth();
    FLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Only the last panel can grow: the others keep their width.
    Bar->addWidget(FLabel, 1);
}

void TStatusPanel::SetLast(bool Value)
{
    if (StoreIfChanged(FLast, Value))
        ApplyWidth();
}

void TStatusPanel::ApplyWidth()
{
    FLabel->setMinimumWidth(FWidth);
    FLabel->setMaximumWidth(FLast ? QWIDGETSIZE_MAX : FWidth);
}

void TStatusPanel::SetText(const QString& Value)
{
    if (StoreIfChanged(FText, Value))
        FLabel->setText(Value);
}

void TStatusPanel::SetWidth(int Value)
{
    if (StoreIfChanged(FWidth, Value))
        ApplyWidth();
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value)
{
    if (!StoreIfChanged(FBevel, Value))
        return;
    const int shadow = Value == pbRaised ? QFrame::Raised : QFrame::Sunken;
    FLabel->setFrameStyle(Value == pbNone ? QFrame::NoFrame : QFrame::Panel | shadow);
}

TStatusPanels::TStatusPanels(QStatusBar* Bar)
    : FBar(Bar)
{
}

TStatusPanel* TStatusPanels::Add()
{
    if (!FItems.empty())
        FItems.back()->SetLast(false);
    FItems.push_back(new TStatusPanel(FBar));
    FItems.back()->SetLast(true);
    return FItems.back();
}

TStatusBar::TStatusBar(TComponent* Owner)
    : TWidgetControl(Owner, new QStatusBar)
    , FPanels(static_cast<QStatusBar*>(Peer()))
{
    SetBounds(0, 0, 0, 19);
    SetAlign(alBottom);
}

TRichEdit::TRichEdit(TComponent* Owner)
    : TCustomMemo(Owner, new QTextEdit)
{
    // Tab moves on to the next control rather than typing into the text.
    Editor()->setTabChangesFocus(true);
    FollowDocument();
}

QTextEdit* TRichEdit::Editor() const { return static_cast<QTextEdit*>(Peer()); }

QTextDocument* TRichEdit::Document() const { return Editor()->document(); }

void TRichEdit::LoadRichText(const QString& Markup)
{
    ReadRichText(Markup, *Document());
    // The editor's cursor travelled with the text as it went in; a loaded
    // document is read from its beginning.
    Editor()->moveCursor(QTextCursor::Start);
}

void TRichEdit::ApplyReadOnly() { Editor()->setReadOnly(ReadOnly()); }

void TRichEdit::ApplyWordWrap()
{
    Editor()->setLineWrapMode(WordWrap() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}
