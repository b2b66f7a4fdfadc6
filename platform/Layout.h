#pragma once
// Reads a form's layout: a tree of components with their property values.
//
//   <object class="TMainForm" name="MainForm">
//     <Caption>Setup</Caption>
//     <Font><Name>MS Sans Serif</Name><Height>-11</Height></Font>
//     <object class="TBoardImage" name="BoardImage1">
//       <Picture kind="TJPEGImage" resource=":/card.jpg"/>
//       <First>Base</First>
//       ...
//
// Components are created depth first in stored order, owned by the form, and
// get their properties in stored order; references to components are
// resolved by name once the whole tree is read; event names bind to the
// form's published handlers. Anything unknown is an error, never skipped.
//
// What is read is checked before the program uses it: the components its code
// looks up exist with their classes, every number fits in 16 bits and every
// control's place and size lie within LayoutExtent, objects nest at most
// LayoutNesting deep and the data is at most LayoutSize bytes long, so no
// layout can overflow a rectangle, run a picture of a control's size away,
// exhaust the stack or the memory.

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class TComponent;
class TForm;

inline constexpr int LayoutExtent = 8192;
inline constexpr int LayoutNesting = 64;
inline constexpr qsizetype LayoutSize = 1 << 20;

// A component the host's code uses, found by its layout name once the layout
// is read: of its class (or one derived from it), or the layout is refused.
class TLayoutComponent {
public:
    template <class T>
    TLayoutComponent(const char* Name, QPointer<T>& Field)
        : Name(Name)
        , Class(&T::staticMetaObject)
        , Bind([&Field](QObject* Found) { Field = static_cast<T*>(Found); })
    {
    }
    template <class T>
    TLayoutComponent(const char* Name, T*& Field)
        : Name(Name)
        , Class(&T::staticMetaObject)
        , Bind([&Field](QObject* Found) { Field = static_cast<T*>(Found); })
    {
    }

    const char* Name;
    const QMetaObject* Class;
    std::function<void(QObject*)> Bind;
};

using TComponentFactory = std::function<TComponent*(TComponent* Owner)>;

void RegisterComponentClass(const char* ClassName, TComponentFactory Factory);

template <class T>
void RegisterComponentClass()
{
    RegisterComponentClass(T::staticMetaObject.className(), [](TComponent* Owner) { return new T(Owner); });
}

// The platform's own classes a layout may name.
void RegisterStandardClasses();

// Raises ELayoutError naming the file, line, component and item at fault.
void ReadLayout(TForm* Form, const QByteArray& Data, const QString& FileName,
                const std::vector<TLayoutComponent>& Used = {});
// The bytes of a layout resource; ELayoutError when it cannot be read.
QByteArray LayoutResource(const QString& ResourcePath);
