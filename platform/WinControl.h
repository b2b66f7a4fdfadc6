#pragma once
// Windowed controls: each drives a Qt widget (its peer) and keeps the
// authoritative, ordered list of its child controls.

#include "Control.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <functional>

class TWinControl : public TControl {
    Q_OBJECT
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(TNotifyEvent OnEnter READ OnEnter WRITE SetOnEnter)
    Q_PROPERTY(TNotifyEvent OnExit READ OnExit WRITE SetOnExit)
    Q_PROPERTY(TKeyPressEvent OnKeyPress READ OnKeyPress WRITE SetOnKeyPress)
public:
    // Peer: the widget that shows this control; the control owns it.
    TWinControl(TComponent* Owner, QWidget* Peer);
    ~TWinControl() override;

    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(size_t(Index)); }
    int IndexOfControl(const TControl* Control) const;

    // Made on the first call for a control whose peer waits (see below).
    QWidget* Peer() const;
    // Whether the peer has been made: a waiting control has none yet.
    bool HandleAllocated() const { return FPeerMade; }
    // Where child controls' peers live and where this control paints.
    virtual QWidget* ClientPeer() const { return Peer(); }
    static TWinControl* FromPeer(const QWidget* Widget);

    void SetParent(TWinControl* Value) override;
    void SetVisible(bool Value) override;
    void SetEnabled(bool Value) override;
    void Invalidate() override;
    void Repaint() override;
    void InvalidateRect(const TRect& R);
    void RepaintRect(const TRect& R);
    // Runs alignment of the children and the anchors for the client size.
    void Realign();
    // The part of the client area that aligned children share out.
    virtual TRect AlignRect() const { return ClientRect(); }

    // The place among the parent's windowed children when tabbing; moving a
    // control renumbers its siblings. Without a parent: the place it will
    // take, -1 for the end.
    int TabOrder() const;
    void SetTabOrder(int Value);
    // Whether Tab stops here; a control that is no stop still takes focus
    // from a click or from code.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    bool Focused() const;
    virtual void SetFocus();

    TNotifyEvent OnEnter() const { return FOnEnter; }
    void SetOnEnter(const TNotifyEvent& Value) { FOnEnter = Value; }
    TNotifyEvent OnExit() const { return FOnExit; }
    void SetOnExit(const TNotifyEvent& Value) { FOnExit = Value; }
    TKeyPressEvent OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(const TKeyPressEvent& Value) { FOnKeyPress = Value; }

    // Raised by the focus tracking when focus moves into or out of this control.
    virtual void DoEnter();
    virtual void DoExit();
    // A typed character; the handler may replace it or discard it (character 0).
    virtual void KeyPress(QChar& Key);
    // Whether the control acts on Enter or Esc itself while it has the focus;
    // otherwise they are the form's (Default and Cancel buttons).
    virtual bool WantsKey(QChar) const { return false; }
    // A control that shows parts of its own which take the focus in turn
    // (drawn items with no widget) moves it to the next part on Tab, or the
    // one before on Shift+Tab: true while the focus stays inside, false to
    // let it go on to the next control. With Wrap, the only stop of its
    // window, it goes round instead.
    virtual bool FocusNextPart(bool, bool) { return false; }

    // Renders this control's own surface with its graphic children, as the
    // screen shows it (windowed children excluded), at PixelRatio device
    // pixels per layout pixel as a screen of that density would.
    QImage PaintToImage(double PixelRatio = 1);
    // Runs BeforeFirstPaint once, when the control comes on screen or is
    // first rendered into an image.
    void PrepareFirstPaint();
    // The peer asks for a paint of this region of its own.
    void PaintHandler(QWidget* Peer, const QRegion& Region);
    // The peer's client area now has this size (resizes from outside).
    virtual void PeerResized(int NewClientWidth, int NewClientHeight);

    int ClientWidth() const override;
    int ClientHeight() const override;

    void Loaded() override;

protected:
    // A control whose widget is costly to make lets it wait: MakePeer makes
    // it the first time the peer is asked for or the control comes to show,
    // visible itself and in every windowed parent below its window. A panel
    // that stays hidden until its popup opens costs nothing before then, nor
    // does one built before it is put in a window. A peer made late takes
    // the control's font, enabled state, place, stacking and tab order, as
    // if it had been there all along.
    using TPeerMaker = std::function<QWidget*()>;
    TWinControl(TComponent* Owner, TPeerMaker MakePeer);
    // The peer has just been made: give it what the control kept meanwhile.
    virtual void PeerMade() {}

    // A top-level window, in which controls show; other controls show only
    // inside one.
    virtual bool IsWindow() const { return false; }

    // CM_DIALOGKEY goes on to the visible, enabled windowed children until one acts.
    void WndProc(TMessage& Message) override;
    bool IsWindowed() const override { return true; }
    void BoundsChanged(bool Resized) override;
    // The peer takes the control's font when made and at every change,
    // written or inherited, and so do the parts Qt builds it from (a combo
    // box's text field and pop-up list, a status bar's panels), whatever the
    // order of creation, parenting and font writes.
    void FontChanged() override;
    void ColorChanged() override;
    void ShowHintChanged() override;
    // Draws the background unless the control is opaque, then Paint.
    virtual void PaintWindow(TCanvas& Canvas);
    // The last moment a control may move itself for its first frame: Qt
    // cannot move a widget while it paints.
    virtual void BeforeFirstPaint() {}
    virtual void ApplyPeerGeometry();

private:
    void AttachPeer();
    // Qt's own focus policy of the peer, with Tab stops as the control says.
    void TakeFocusPolicy();
    // Makes the waiting peers of this control and its windowed children that now show.
    void MakeShowingPeers();
    void InsertControl(TControl* Control);
    void RemoveControl(TControl* Control);
    void MoveControl(TControl* Control, int Index);
    void RestackPeers();
    void ApplyFocusPolicy();
    // Lays the window's Qt focus chain out in our tab order, depth first,
    // over the peers that take focus.
    void UpdateFocusChain();
    void AppendFocusChain(std::vector<QWidget*>& Chain) const;
    // Paints the region (in control coordinates) onto Surface, where the
    // control's origin lies at Offset.
    void PaintSurface(QImage& Surface, QPoint Offset, const QRegion& Region);

    QPointer<QWidget> FPeer;
    TPeerMaker FMakePeer;
    // Set once the peer exists: a peer Qt freed with its parent is not made again.
    bool FPeerMade = false;
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    // A place asked for while loading or without a parent, taken up later.
    int FTabOrder = -1;
    bool FTabStop = false;
    Qt::FocusPolicy FFocusPolicy = Qt::NoFocus;
    bool FAligning = false;
    bool FFirstPaintPrepared = false;
    TNotifyEvent FOnEnter, FOnExit;
    TKeyPressEvent FOnKeyPress;

    friend class TControl;
};

// The widget of a control that draws itself: it paints through the
// control's PaintHandler.
class TCanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit TCanvasWidget(QWidget* Parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    // The event bridge has handed the mouse to the control; Qt must not
    // offer it to the parent window too.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
};

// A windowed control that draws itself on a canvas.
class TCustomControl : public TWinControl {
    Q_OBJECT
public:
    explicit TCustomControl(TComponent* Owner);
};

// A plain container: a one-pixel frame (BorderStyle bsSingle), then from the
// edge inwards the outer bevel, BorderWidth of plain Color and the inner
// bevel; the caption centred in what is left. Raised and lowered bevels are
// BevelWidth rings of clBtnHighlight and clBtnShadow; bvSpace keeps its width
// in Color. Every edge lies inside the bounds, so child coordinates still
// start at the panel's corner.
class TCustomPanel : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(Types::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(Types::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(Types::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TCanResizeEvent OnCanResize READ OnCanResize WRITE SetOnCanResize)
    Q_PROPERTY(TConstrainedResizeEvent OnConstrainedResize READ OnConstrainedResize WRITE SetOnConstrainedResize)
    Q_PROPERTY(TNotifyEvent OnResize READ OnResize WRITE SetOnResize)
public:
    explicit TCustomPanel(TComponent* Owner);

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value) { SetAndRefresh(FBevelOuter, Value); }
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value) { SetAndRefresh(FBevelInner, Value); }
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value) { SetAndRefresh(FBevelWidth, std::max(1, Value)); }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value) { SetAndRefresh(FBorderWidth, std::max(0, Value)); }
    // bsSingle draws the frame; other styles are for forms and count as bsNone.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value) { SetAndRefresh(FBorderStyle, Value); }

    // Inside the frame, the bevels and BorderWidth.
    TRect AlignRect() const override;

protected:
    void Paint() override;

private:
    // Each edge's width is taken from the area aligned children fill, so a
    // change realigns them as well as repainting.
    template <class T>
    void SetAndRefresh(T& Field, T Value)
    {
        if (!StoreIfChanged(Field, Value))
            return;
        Realign();
        Invalidate();
    }
    int BevelSize(TBevelCut Cut) const { return Cut == bvNone ? 0 : FBevelWidth; }
    int FrameSize() const { return FBorderStyle == bsSingle ? 1 : 0; }

    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
};
