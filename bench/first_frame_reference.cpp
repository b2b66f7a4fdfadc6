// The least a Qt program can do to show the card photograph: a maximised
// label, ended as soon as it has been painted once. With --menu-bar the label
// stands in a main window under the program's own menu bar, in its window
// face: the floor of a window that must show text, which the bare label does
// not.

#include "QuitAfterFirstPaint.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <cstring>
#include <memory>

namespace {

void AddMenuBar(QMainWindow& Window)
{
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    Window.setFont(font);
    QMenuBar* bar = Window.menuBar();
    bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Exit"));
    QMenu* settings = bar->addMenu(QStringLiteral("&Settings"));
    for (const char* entry : {"&Base Address", "&IRQ Level", "Interrupt &Enabling", "&Slot 8/Wait State"})
        settings->addAction(QString::fromLatin1(entry))->setCheckable(true);
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("H&ow to use this program"));
    help->addAction(QStringLiteral("&Technical Support"));
}

} // namespace

int main(int argc, char* argv[])
{
    StartupTrace::Mark("main");
    const bool menuBar = argc > 1 && std::strcmp(argv[1], "--menu-bar") == 0;
    QApplication application(argc, argv);
    StartupTrace::Mark("QApplication made");
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<QLabel> bare;
    QLabel* label = nullptr;
    if (menuBar) {
        window = std::make_unique<QMainWindow>();
        label = new QLabel(window.get());
        window->setCentralWidget(label);
        AddMenuBar(*window);
    } else {
        bare = std::make_unique<QLabel>();
        label = bare.get();
    }
    const QPixmap picture(QStringLiteral(CARD_JPEG_PATH));
    if (picture.isNull())
        return 2;
    label->setPixmap(picture);
    StartupTrace::Mark("label made");
    label->setAlignment(Qt::AlignCenter);
    QuitAfterFirstPaint quitter;
    label->installEventFilter(&quitter);
    if (window)
        window->showMaximized();
    else
        label->showMaximized();
    return application.exec();
}
