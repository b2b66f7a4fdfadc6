// The program's own start-up, ended as soon as the card photograph has been
// painted once: the time to first frame, for run.sh to compare.

#include "Application.h"
#include "template.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// The filter sees the paint before the widget handles it; the quit is queued
// so the loop ends only after the paint and its flush to the screen.
class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !FQuitting) {
            FQuitting = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool FQuitting = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Settings"));
    Application->Initialize();
    Application->CreateForm(MainForm);
    auto* board = qobject_cast<TWinControl*>(MainForm->FindComponent(QStringLiteral("BoardImage1")));
    if (!board || !board->Peer())
        return 2;
    QuitAfterFirstPaint quitter;
    board->Peer()->installEventFilter(&quitter);
    return Application->Run();
}
