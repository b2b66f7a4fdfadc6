// The real message box, file dialog and print dialog: each stands above the
// program's own windows that stay on top while one is shown, and only then
// above every other program's.

#include "Application.h"
#include "Desktop.h"
#include "Form.h"
#include "Seams.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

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

struct DialogRow {
    std::string Name;
    std::function<void()> Show;
};

void PrintTo(const DialogRow& Row, std::ostream* os) { *os << Row.Name; }

class DialogOnTopTest : public ::testing::TestWithParam<std::tuple<DialogRow, StayOnTopRow>> {};

TEST_P(DialogOnTopTest, StandsAboveTheProgramsOwnWindowsThatStayOnTop)
{
    const auto& [dialog, windows] = GetParam();
    TForm form(nullptr);
    form.SetFormStyle(windows.Style);
    form.SetVisible(windows.Shown);
    const Qt::WindowFlags flags = FlagsOfTheBox(dialog.Show);
    EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), windows.BoxOnTop);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DialogOnTopTest,
    ::testing::Combine(
        ::testing::Values(
            DialogRow{"MessageBox", [] { Application->MessageBox(QStringLiteral("Text"), QStringLiteral("Box")); }},
            DialogRow{"FileDialog",
                      [] { Desktop().SaveFileName(QStringLiteral("Save"), QStringLiteral("sheet.pdf"), QStringLiteral("PDF (*.pdf)")); }},
            DialogRow{"PrintDialog",
                      [] {
                          // The module where the build puts it.
                          const TestProgramDirectory program(QFileInfo(QStringLiteral(PRINT_DIALOG_MODULE_FILE)).path());
                          QString unavailable;
                          Desktop().ChoosePrinter(QStringLiteral("Sheet"), unavailable);
                          ASSERT_TRUE(unavailable.isEmpty()) << unavailable.toStdString();
                      }}),
        ::testing::Values(StayOnTopRow{"AStayOnTopWindowShown", fsStayOnTop, true, true},
                          StayOnTopRow{"AStayOnTopWindowHidden", fsStayOnTop, false, false},
                          StayOnTopRow{"ANormalWindowShown", fsNormal, true, false})),
    [](const auto& Info) { return std::get<0>(Info.param).Name + "_" + std::get<1>(Info.param).Name; });

} // namespace
