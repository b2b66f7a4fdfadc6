// The real message box: it stands above the program's own windows that stay
// on top while one is shown, and only then above every other program's.

#include "Application.h"
#include "Form.h"
#include "RowNames.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The window flags of the box Show puts up, which is closed at once.
Qt::WindowFlags FlagsOfTheBox(const std::function<void()>& Show)
{
    Qt::WindowFlags flags;
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            flags = box->windowFlags();
            box->reject();
        }
    });
    close.start(10);
    Show();
    return flags;
}

struct StayOnTopRow {
    std::string Name;
    TFormStyle Style;
    bool Shown;
    bool BoxOnTop;
};

void PrintTo(const StayOnTopRow& Row, std::ostream* os) { *os << Row.Name; }

class MessageBoxOnTopTest : public ::testing::TestWithParam<StayOnTopRow> {};

TEST_P(MessageBoxOnTopTest, StandsAboveTheProgramsOwnWindowsThatStayOnTop)
{
    TForm form(nullptr);
    form.SetFormStyle(GetParam().Style);
    form.SetVisible(GetParam().Shown);
    const Qt::WindowFlags flags = FlagsOfTheBox([] { Application->MessageBox(QStringLiteral("Text"), QStringLiteral("Box")); });
    EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), GetParam().BoxOnTop);
}

INSTANTIATE_TEST_SUITE_P(Windows, MessageBoxOnTopTest,
                         ::testing::Values(StayOnTopRow{"AStayOnTopWindowShown", fsStayOnTop, true, true},
                                           StayOnTopRow{"AStayOnTopWindowHidden", fsStayOnTop, false, false},
                                           StayOnTopRow{"ANormalWindowShown", fsNormal, true, false}),
                         RowName());

} // namespace
