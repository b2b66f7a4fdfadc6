// The least a Qt program can do to show the card photograph: a maximised
// label, ended as soon as it has been painted once.

#include "QuitAfterFirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char* argv[])
{
    StartupTrace::Mark("main");
    QApplication application(argc, argv);
    StartupTrace::Mark("QApplication made");
    QLabel label;
    const QPixmap picture(QStringLiteral(CARD_JPEG_PATH));
    if (picture.isNull())
        return 2;
    label.setPixmap(picture);
    StartupTrace::Mark("label made");
    label.setAlignment(Qt::AlignCenter);
    QuitAfterFirstPaint quitter;
    label.installEventFilter(&quitter);
    label.showMaximized();
    return application.exec();
}
