#include "Desktop.h"

#include "PrintDialog.h"
#include "WindowManager.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimerEvent>
#include <QWidget>
#include <algorithm>
#include <dlfcn.h>
#include <map>
#include <utility>
#include <vector>

namespace {

// One object runs every timer, so a tick that frees its own window never
// frees the object Qt is delivering the timer event to.
class TTimerHost : public QObject {
public:
    using QObject::QObject;

    std::map<std::pair<HWND, WPARAM>, int> QtIds;
    std::map<int, std::function<void()>> Ticks;

protected:
    void timerEvent(QTimerEvent* Event) override
    {
        const auto tick = Ticks.find(Event->timerId());
        if (tick == Ticks.end())
            return;
        // Our own copy: the tick may stop its timer while it runs.
        const std::function<void()> run = tick->second;
        run();
    }
};

TTimerHost& Host()
{
    // Freed with the application, which frees its timers.
    static QPointer<TTimerHost> host;
    if (!host)
        host = new TTimerHost(QCoreApplication::instance());
    return *host;
}

const QScreen* WorkingMonitor(const QWidget* Window)
{
    if (Window && Window->isVisible())
        if (const QScreen* screen = Window->screen())
            return screen;
    if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

TRect ToRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

QMessageBox::Icon IconOf(unsigned Flags)
{
    switch (Flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct TChoice {
    QMessageBox::StandardButton Button;
    int Answer;
};

std::vector<TChoice> ChoicesOf(unsigned Flags)
{
    switch (Flags & 0xF) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

// The print dialog's entry in its module, loaded by full path only (the
// library loader's search stands above the desktop): beside the program,
// where the build puts it, else where it is installed, found from the
// program's directory. The directory is asked of the desktop in place, so a
// test can point it elsewhere. Null when the module is missing, does not
// load or lacks the entry, with Unavailable saying which.
decltype(&SettingsChoosePrinter) PrintDialogEntry(QString& Unavailable)
{
    const QDir program(Desktop().ProgramDirectory());
    const QString module = QStringLiteral(PRINT_DIALOG_MODULE);
    const QString installed = QDir::cleanPath(program.filePath(QStringLiteral(PRINT_DIALOG_INSTALLED_DIR)));
    const QStringList places{program.filePath(module), QDir(installed).filePath(module)};
    const auto found = std::ranges::find_if(places, [](const QString& Place) { return QFileInfo(Place).isFile(); });
    if (found == places.end()) {
        Unavailable = QStringLiteral("The print dialog's module, %1, is in neither %2 nor %3.")
                          .arg(module, QDir::toNativeSeparators(program.path()), QDir::toNativeSeparators(installed));
        return nullptr;
    }
    void* loaded = dlopen(QFile::encodeName(*found).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded) {
        Unavailable = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    auto* entry = reinterpret_cast<decltype(&SettingsChoosePrinter)>(dlsym(loaded, ChoosePrinterExport));
    if (!entry)
        Unavailable = QStringLiteral("%1 has no entry %2.")
                          .arg(QDir::toNativeSeparators(*found), QLatin1StringView(ChoosePrinterExport));
    return entry;
}

bool StaysOnTop(const QWidget* Window)
{
    return Window->isVisible() && Window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// A dialog stands above the program's own windows that stay on top too, or
// it would open beneath them, out of the user's reach.
bool DialogsStayOnTop() { return std::ranges::any_of(QApplication::topLevelWidgets(), StaysOnTop); }

class TRealDesktop final : public TDesktop {
public:
    TRect MonitorRect(const QWidget* Window) const override
    {
        const QScreen* screen = WorkingMonitor(Window);
        return ToRect(screen ? screen->geometry() : QRect(0, 0, 1024, 768));
    }

    TRect WorkAreaRect(const QWidget* Window) const override
    {
        const QScreen* screen = WorkingMonitor(Window);
        return screen ? ToRect(screen->availableGeometry()) : MonitorRect(Window);
    }

    TPoint CursorPos() const override
    {
        const QPoint p = QCursor::pos();
        return {p.x(), p.y()};
    }

    int MessageBox(const QString& Text, const QString& Caption, unsigned Flags) override
    {
        QMessageBox box;
        box.setWindowTitle(Caption);
        box.setText(Text);
        box.setIcon(IconOf(Flags));
        const std::vector<TChoice> choices = ChoicesOf(Flags);
        for (const TChoice& c : choices)
            box.addButton(c.Button);
        const size_t defaultIndex = (Flags & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
        box.setDefaultButton(choices[defaultIndex].Button);
        if ((Flags & MB_TOPMOST) || DialogsStayOnTop())
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        // A box whose window something outside destroyed ends as if closed.
        box.winId();
        WindowManager::WatchDestruction(box.windowHandle(), &box, [&box] { box.reject(); });
        const int pressed = box.exec();
        for (const TChoice& c : choices)
            if (pressed == c.Button)
                return c.Answer;
        // Closing the box answers as Cancel does, or OK when that is the only button.
        return choices.size() == 1 ? IDOK : IDCANCEL;
    }

    QString SaveFileName(const QString& Caption, const QString& Suggested, const QString& Filter) override
    {
        QFileDialog dialog(QApplication::activeWindow(), Caption, {}, Filter);
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, DialogsStayOnTop());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QFileInfo(Suggested).suffix());
        dialog.selectFile(Suggested);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    std::unique_ptr<QPagedPaintDevice> ChoosePrinter(const QString& DocName, QString& Unavailable) override
    {
        const auto choose = PrintDialogEntry(Unavailable);
        if (!choose)
            return nullptr;
        return std::unique_ptr<QPagedPaintDevice>(choose(QApplication::activeWindow(), DocName, DialogsStayOnTop()));
    }

    bool StartTimer(HWND Window, WPARAM Id, std::chrono::milliseconds Period, std::function<void()> Tick) override
    {
        StopTimer(Window, Id);
        TTimerHost& host = Host();
        const int qtId = host.startTimer(Period);
        if (qtId == 0)
            return false;
        host.QtIds[{Window, Id}] = qtId;
        host.Ticks[qtId] = std::move(Tick);
        return true;
    }

    void StopTimer(HWND Window, WPARAM Id) override
    {
        TTimerHost& host = Host();
        const auto timer = host.QtIds.find({Window, Id});
        if (timer == host.QtIds.end())
            return;
        host.killTimer(timer->second);
        host.Ticks.erase(timer->second);
        host.QtIds.erase(timer);
    }

    QString ProgramDirectory() const override { return QCoreApplication::applicationDirPath(); }

    QString LinkerConfigurationRoot() const override { return QStringLiteral("/"); }

    void Announce(QAccessibleEvent* Event) override { QAccessible::updateAccessibility(Event); }
};

TDesktop& RealDesktop()
{
    static TRealDesktop desktop;
    return desktop;
}

TDesktop* Current = nullptr;

} // namespace

TDesktop& Desktop() { return Current ? *Current : RealDesktop(); }

TDesktop* ReplaceDesktop(TDesktop* Replacement)
{
    TDesktop* replaced = &Desktop();
    Current = Replacement;
    return replaced;
}
