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

#include <QByteArray>
#include <QString>
#include <functional>

class TComponent;
class TForm;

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
void ReadLayout(TForm* Form, const QByteArray& Data, const QString& FileName);
void ReadLayoutResource(TForm* Form, const QString& ResourcePath);
