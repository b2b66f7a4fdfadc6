#pragma once
// The standard controls: label, edit, combo box, memo, button and check box,
// each shown by the matching Qt widget.

#include "Strings.h"
#include "WinControl.h"

class QAbstractScrollArea;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextDocument;

namespace StdCtrls {
Q_NAMESPACE
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
Q_ENUM_NS(TScrollStyle)
} // namespace StdCtrls
using namespace StdCtrls;

// Text drawn straight on the parent's surface, which shows around the letters.
class TLabel : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(Types::TAlignment Alignment READ Alignment WRITE SetAlignment)
public:
    explicit TLabel(TComponent* Owner);

    void SetCaption(const QString& Value) override;
    // On: as wide as the text and as high as the font; a right-justified
    // label keeps its right edge.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

    void Loaded() override;

protected:
    void Paint() override;
    void FontChanged() override;

private:
    void AdjustBounds();

    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
};

// A windowed control shown by a standard Qt widget: Color and the font's
// colour reach the widget through its palette.
class TWidgetControl : public TWinControl {
    Q_OBJECT
protected:
    TWidgetControl(TComponent* Owner, QWidget* Widget);
    TWidgetControl(TComponent* Owner, TPeerMaker MakeWidget);
    void PeerMade() override;
    void ColorChanged() override;
    void FontChanged() override;

private:
    void ApplyPalette();
};

class TEdit : public TWidgetControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
public:
    explicit TEdit(TComponent* Owner);

    QString Text() const;
    void SetText(const QString& Value);
    // 0: no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);
    // Raised for the user's edits only.
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
    void PeerMade() override;

private:
    QLineEdit* LineEdit() const;
    int Limit() const { return FMaxLength > 0 ? FMaxLength : 32767; }

    // The text until the line edit is made, cut to the limit as it would cut it.
    QString FText;
    int FMaxLength = 0;
    TNotifyEvent FOnChange;
};

// The drop-down style: a list to pick from and a text field that accepts typing.
class TComboBox : public TWidgetControl {
    Q_OBJECT
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
public:
    explicit TComboBox(TComponent* Owner);

    TStrings* Items() { return &FItems; }
    void SetItems(TStrings* Value) { FItems.Assign(*Value); }
    // -1: no entry selected, also while typed text matches none.
    int ItemIndex() const;
    void SetItemIndex(int Value);
    // Rows of the list take their height from the font; the value is kept.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value) { FItemHeight = Value; }
    QString Text() const;
    void SetText(const QString& Value);
    bool DroppedDown() const;
    // Raised when the user picks an entry or types, never for writes from code.
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

    bool WantsKey(QChar Key) const override;

protected:
    // Until the box is made only the list is kept; anything else asked of
    // it makes the box.
    void PeerMade() override;

private:
    QComboBox* Combo() const;
    void ItemsChanged();
    void UserTyped(const QString& Text);
    void Change();

    TStrings FItems;
    int FItemHeight = 16;
    TNotifyEvent FOnChange;
};

// What memos and rich edits share: lines, read-only state, scroll bars, wrapping.
class TCustomMemo : public TWidgetControl {
    Q_OBJECT
    Q_PROPERTY(TStrings* Lines READ Lines WRITE SetLines)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(StdCtrls::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
public:
    TStrings* Lines() { return &FLines; }
    void SetLines(TStrings* Value) { FLines.Assign(*Value); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    virtual QTextDocument* Document() const = 0;
    bool WantsKey(QChar Key) const override;

protected:
    TCustomMemo(TComponent* Owner, QAbstractScrollArea* Editor);
    // Called from the constructors of the editors, once the document exists.
    void FollowDocument();
    virtual void ApplyReadOnly() = 0;
    virtual void ApplyWordWrap() = 0;

private:
    void LinesChanged();
    void DocumentEdited();

    TStrings FLines;
    bool FReadOnly = false;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    bool FSyncing = false;
};

class TMemo : public TCustomMemo {
    Q_OBJECT
public:
    explicit TMemo(TComponent* Owner);
    QTextDocument* Document() const override;

protected:
    void ApplyReadOnly() override;
    void ApplyWordWrap() override;

private:
    QPlainTextEdit* Editor() const;
};

class TButton : public TWidgetControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
public:
    explicit TButton(TComponent* Owner);

    void SetCaption(const QString& Value) override;
    // Enter anywhere in the form presses the Default button, Esc the Cancel
    // button, unless the focused control takes the key itself.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }

    bool WantsKey(QChar Key) const override;

protected:
    void WndProc(TMessage& Message) override;

private:
    QPushButton* Button() const;

    bool FDefault = false;
    bool FCancel = false;
};

// A box the user ticks or clears, its caption beside it. OnClick follows the
// user's click, the box already changed; a write of Checked raises nothing.
class TCheckBox : public TWidgetControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
public:
    explicit TCheckBox(TComponent* Owner);

    void SetCaption(const QString& Value) override;
    bool Checked() const;
    void SetChecked(bool Value);

private:
    QCheckBox* Box() const;
};
