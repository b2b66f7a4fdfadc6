// The least a Qt program can do to show the card photograph: a maximised
// label, ended as soon as it has been painted once.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace {

// Queued so the loop ends only after the paint and its flush to the screen.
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
    QApplication application(argc, argv);
    QLabel label;
    const QPixmap picture(QStringLiteral(CARD_JPEG_PATH));
    if (picture.isNull())
        return 2;
    label.setPixmap(picture);
    label.setAlignment(Qt::AlignCenter);
    QuitAfterFirstPaint quitter;
    label.installEventFilter(&quitter);
    label.showMaximized();
    return application.exec();
}
