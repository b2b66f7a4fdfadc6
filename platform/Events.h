#pragma once
// Events: optional callbacks whose first argument is the sender, and the one
// list of every event type a published property may have. A new event type
// is one line in TEventTypes; form handlers and the layout reader know events
// through that list alone.

#include "Types.h"

#include <QMetaType>
#include <QVariant>
#include <functional>
#include <type_traits>

// Kind tells apart event types of the same shape. A handler fits every event
// of its shape, whatever the event's name.
template <class Signature, class Kind = void>
class TEvent : public std::function<Signature> {
public:
    using Shape = std::function<Signature>;
    using Shape::Shape;
    TEvent() = default;
    TEvent(Shape Handler)
        : Shape(std::move(Handler))
    {
    }
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, QChar& Key)>;
using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// Clearing Resize refuses the new size.
using TCanResizeEvent = TEvent<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent = TEvent<void(TObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight)>;
// The set-up components' own events live here too: the registry is one
// closed list that the platform's forms and layout reader consult.
using TRadioPanelChangeEvent = TEvent<void(TObject* Sender), struct TRadioPanelChangeKind>;
// One display line for the card with that index, counted from 0.
using TPCIEvent = TEvent<QString(TObject* Sender, int CardIndex)>;
// The display string of one channel; ItsAllBad goes in and comes out.
using TCalibEvent = TEvent<QString(TObject* Sender, quint8 Channel, bool& ItsAllBad)>;

template <class... Events>
struct TEventList {
    template <class Shape>
    static constexpr bool HasShape = (std::is_same_v<Shape, typename Events::Shape> || ...);

    static bool Contains(QMetaType Type) { return ((Type == QMetaType::fromType<Events>()) || ...); }

    // Handler (a published handler, held as its shape) as a value of the
    // event type Type; invalid when it does not fit.
    static QVariant Bind(QMetaType Type, const QVariant& Handler)
    {
        QVariant bound;
        (BindAs<Events>(Type, Handler, bound) || ...);
        return bound;
    }

private:
    template <class Event>
    static bool BindAs(QMetaType Type, const QVariant& Handler, QVariant& Bound)
    {
        using Shape = typename Event::Shape;
        if (Type != QMetaType::fromType<Event>() || Handler.metaType() != QMetaType::fromType<Shape>())
            return false;
        Bound = QVariant::fromValue(Event(Handler.value<Shape>()));
        return true;
    }
};

using TEventTypes = TEventList<TNotifyEvent, TKeyPressEvent, TCloseEvent, TMouseEvent, TMouseMoveEvent, TCanResizeEvent,
                               TConstrainedResizeEvent, TRadioPanelChangeEvent, TPCIEvent, TCalibEvent>;

// A method of a form handles events when its shape is that of a listed event:
// void Clicked(TObject* Sender), QString CardLine(TObject* Sender, int CardIndex), ...
template <class Method>
struct THandlerMethod : std::false_type {};

template <class Class, class Result, class... Arguments>
struct THandlerMethod<Result (Class::*)(Arguments...)>
    : std::bool_constant<TEventTypes::HasShape<std::function<Result(Arguments...)>>> {
    using Form = Class;
    using Shape = std::function<Result(Arguments...)>;
};

template <class Method>
concept EventHandlerMethod = THandlerMethod<Method>::value;
