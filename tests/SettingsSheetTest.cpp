// The settings sheet as File > Save Settings Sheet and File > Print make
// it, read back by poppler's tools, which know nothing of this program:
// pdftotext for the words, pdftoppm for the page's picture, pdfimages for
// the resolution of what is drawn. And the saves that fail, and a print
// dialog whose module is missing or broken.

#include "BaseAddress.h"
#include "DeviceHints.h"
#include "QtPrinters.h"
#include "RadioPanel.h"
#include "RowNames.h"
#include "Seams.h"
#include "SettingsSheet.h"
#include "StdCtrls.h"
#include "template.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>

namespace {

// The file dialog answers with FileName, as after the user's choice and,
// for a file that exists, the user's consent to replace it.
class TestSaveFileName : public TestDesktop {
public:
    explicit TestSaveFileName(QString FileName)
        : FFileName(std::move(FileName))
    {
    }
    QString SaveFileName(const QString&, const QString& Suggested, const QString&) override
    {
        this->Suggested = Suggested;
        return FFileName;
    }
    QString Suggested;

private:
    QString FFileName;
};

// The print dialog is answered with a PDF writer writing to FileName, the
// document's name its title, or cancelled when there is none.
class TestPrinterChoice : public TestDesktop {
public:
    explicit TestPrinterChoice(QString FileName)
        : FFileName(std::move(FileName))
    {
    }
    std::unique_ptr<QPagedPaintDevice> ChoosePrinter(const QString& DocName, QString&) override
    {
        if (FFileName.isEmpty())
            return nullptr;
        auto writer = std::make_unique<QPdfWriter>(FFileName);
        writer->setTitle(DocName);
        return writer;
    }

private:
    QString FFileName;
};

QString Poppler(const QString& Tool, const QStringList& Arguments)
{
    QProcess process;
    process.start(Tool, Arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        ADD_FAILURE() << Tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The main window with the card set as a user sets it: address 300 typed,
// IRQ5 picked, one wait state picked; interrupt enabling and slot 8 never
// visited, so they stand as the card starts: Programmable, Normal slot.
class SettingsSheetTest : public ::testing::Test {
protected:
    SettingsSheetTest()
    {
        Find<TEdit>("BaseEdit")->SetText(QStringLiteral("300"));
        QChar enter(u'\r');
        Main.BaseEditKeyPress(nullptr, enter);
        Main.IRQPanelEnter(nullptr);
        Find<TComboBox>("IRQBox")->SetItemIndex(4);
        Main.IRQBoxChange(nullptr);
        Find<TComboBox>("WaitBox")->SetItemIndex(1);
        Main.WaitBoxChange(nullptr);
    }
    template <class T>
    T* Find(const char* Name) const
    {
        return qobject_cast<T*>(Main.FindComponent(QString::fromLatin1(Name)));
    }
    QString Path(const char* Name) const { return Folder.filePath(QString::fromLatin1(Name)); }
    QString Save(const QString& FileName)
    {
        const TestSaveFileName dialog(FileName);
        Main.SaveSettingsSheet1Click(nullptr);
        return dialog.Suggested;
    }

    TMainForm Main{nullptr};
    const TestMainForm MainGuard{&Main};
    const TestMessageBoxes Boxes;
    QTemporaryDir Folder;
};

// Every word the sheet must carry, in the order it carries them.
void ExpectEveryValueAndHint(const QString& Text)
{
    qsizetype at = 0;
    for (const QString& expected :
         {QStringLiteral("Valdren QTR-40"), QLocale().toString(QDate::currentDate(), QLocale::LongFormat),
          QStringLiteral("Base Address"), QStringLiteral("300"), QStringLiteral("300–303: usually a network card"),
          QStringLiteral("IRQ Level"), QStringLiteral("IRQ5"), QStringLiteral("IRQ 5: usually LPT2 or a sound card"),
          QStringLiteral("Interrupt Enabling"), QStringLiteral("Programmable"), QStringLiteral("Slot 8/Wait State"),
          QStringLiteral("Normal slot, One Wait State")}) {
        const qsizetype found = Text.indexOf(expected, at);
        EXPECT_GE(found, 0) << expected.toStdString() << " missing after offset " << at << " in:\n" << Text.toStdString();
        at = std::max(at, found);
    }
}

TEST_F(SettingsSheetTest, SavedSheetCarriesEveryValueAndHintAndReplacesTheChosenFile)
{
    const QString file = Path("sheet.pdf");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file the user agreed to replace");
    }
    EXPECT_TRUE(Save(file).endsWith(QStringLiteral("/QTR-40 settings.pdf")));
    EXPECT_TRUE(Boxes.Shown.isEmpty());
    ExpectEveryValueAndHint(Poppler(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}));
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{"sheet.pdf"}) << "a temporary file was left";
}

// The page's picture at 192 dots per inch: the address switch shows its
// knobs where 300 puts them, and every drawing went into the file at print
// resolution, the photograph at its own.
TEST_F(SettingsSheetTest, PageShowsTheSwitchKnobsWhereTheAddressPutsThem)
{
    const QString file = Path("sheet.pdf");
    Save(file);
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("192"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), file, Path("page")});
    const QImage page(Path("page.png"));
    ASSERT_FALSE(page.isNull());

    // Where the switch went: the sheet's places on the page the PDF has,
    // inside a half-inch margin.
    auto* switchRow = Find<TBaseAddress>("BaseBA");
    const QSizeF paper(page.width() / 2.0 - 96, page.height() / 2.0 - 96);
    const TSettingsSheet sheet{{}, {}, {{{}, {}, {}, switchRow->Parent()}}, Find<TWinControl>("BoardImage1")};
    const TSheetPlaces places = PlaceSheet(sheet, paper);
    const QRect area = places.Areas[0];
    const QRectF place = places.Drawings[0];
    const double scale = place.width() / area.width();
    auto pageColour = [&](double X, double Y) {
        const QPointF onPage = place.topLeft() + QPointF(switchRow->Left() + X - area.left(), switchRow->Top() + Y - area.top()) * scale;
        return QColor(page.pixel(int((48 + onPage.x()) * 2), int((48 + onPage.y()) * 2)));
    };
    auto white = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; };
    auto grey = [](QColor c) { return std::abs(c.red() - 128) < 40 && std::abs(c.green() - 128) < 40 && std::abs(c.blue() - 128) < 40; };
    // The row turned upside down: switch k of the upright row (line A2 + k)
    // lies at x 126 - 15k - 7 from the left; its ON end's knob at y 43, its
    // OFF end's at y 30. 300 sets A8 and A9, whose switches are OFF.
    for (int k = 0; k < 8; ++k) {
        const bool on = k < 6;
        const double x = 126 - 15 * k - 7 + 0.5;
        const QColor onEnd = pageColour(x, 43.5), offEnd = pageColour(x, 30.5);
        EXPECT_TRUE(on ? white(onEnd) && grey(offEnd) : grey(onEnd) && white(offEnd))
            << "switch A" << 2 + k << ": ON end " << onEnd.name().toStdString() << ", OFF end " << offEnd.name().toStdString();
    }

    // pdfimages lists each picture with its width in the 4th column and its
    // resolution in the 13th.
    const QStringList lines = Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2 + 5) << "four drawings and the photograph";
    for (const QString& line : lines.mid(2, 4))
        EXPECT_GE(line.simplified().split(u' ').value(12).toInt(), 280) << line.toStdString();
    EXPECT_EQ(lines.last().simplified().split(u' ').value(3), "600") << "the photograph as the screen has it";
}

TEST_F(SettingsSheetTest, PrintedSheetIsTheSameSheet)
{
    const QString file = Path("printed.pdf");
    {
        const TestPrinterChoice printer(file);
        Main.Print1Click(nullptr);
    }
    EXPECT_TRUE(Boxes.Shown.isEmpty());
    ExpectEveryValueAndHint(Poppler(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}));
    EXPECT_TRUE(Poppler(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("QTR-40 settings")))
        << "the document is named for the print queue";
}

TEST_F(SettingsSheetTest, APrintThatCannotStartSaysSo)
{
    {
        const TestPrinterChoice printer(Path("gone/printed.pdf"));
        Main.Print1Click(nullptr);
    }
    ASSERT_EQ(Boxes.Shown.size(), 1);
    EXPECT_EQ(Boxes.Shown[0].Text, "The settings sheet could not be printed.");
    EXPECT_TRUE(QDir(Folder.path()).isEmpty());
}

TEST_F(SettingsSheetTest, CancelledDialogsWriteNothing)
{
    Save({});
    {
        const TestPrinterChoice printer({});
        Main.Print1Click(nullptr);
    }
    EXPECT_TRUE(Boxes.Shown.isEmpty());
    EXPECT_TRUE(QDir(Folder.path()).isEmpty());
}

// The real desktop's print dialog, its module laid out in the folder as an
// installation lays it out: beside the program, or in its own folder found
// from the program's. What stands there under the module's name is the
// module, a file that is no library, a library without the module's entry,
// or nothing. The module shows the print dialog, which the user cancels;
// anything else gets a message saying why printing is not available, and
// no crash.
enum class TModuleFile { None, NotALibrary, WithoutTheEntry, TheModule };

struct PrintModuleRow {
    std::string Name;
    TModuleFile File;
    bool Installed;
    // What the message says after its first line; null where the dialog shows.
    const char* Reason;
};

class PrintModuleTest : public SettingsSheetTest, public ::testing::WithParamInterface<PrintModuleRow> {
protected:
    PrintModuleTest() { QDir(Folder.path()).mkpath(QStringLiteral("bin")); }
    QString ModuleName() const { return QFileInfo(QStringLiteral(PRINT_DIALOG_MODULE_FILE)).fileName(); }
    QString ProgramDirectory() const { return Path("bin"); }
    QString InstalledDirectory() const
    {
        return QDir::cleanPath(QDir(ProgramDirectory()).filePath(QStringLiteral(PRINT_DIALOG_INSTALLED_DIR)));
    }
};

// The class of the modal dialog Show puts up, which is cancelled at once.
QString DialogShownBy(const std::function<void()>& Show)
{
    QString shown;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    cancel.start(10);
    Show();
    return shown;
}

TEST_P(PrintModuleTest, ShowsThePrintDialogOrSaysWhyPrintingIsNotAvailable)
{
    const QString directory = GetParam().Installed ? InstalledDirectory() : ProgramDirectory();
    QDir().mkpath(directory);
    const QString file = QDir(directory).filePath(ModuleName());
    switch (GetParam().File) {
    case TModuleFile::None:
        break;
    case TModuleFile::NotALibrary: {
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QByteArray("Not a library, though it carries the module's name.\n").repeated(8));
        break;
    }
    case TModuleFile::WithoutTheEntry:
        ASSERT_TRUE(QFile::copy(QStringLiteral(PROBE_LIBRARY_DIR "/" PROBE_LIBRARY_NAME), file));
        break;
    case TModuleFile::TheModule:
        ASSERT_TRUE(QFile::copy(QStringLiteral(PRINT_DIALOG_MODULE_FILE), file));
        break;
    }

    const TestProgramDirectory program(ProgramDirectory());
    const QString dialog = DialogShownBy([this] { Main.Print1Click(nullptr); });
    if (!GetParam().Reason) {
        EXPECT_EQ(dialog, "QPrintDialog");
        EXPECT_TRUE(Boxes.Shown.isEmpty());
        return;
    }
    EXPECT_TRUE(dialog.isEmpty());
    ASSERT_EQ(Boxes.Shown.size(), 1);
    const QString text = Boxes.Shown[0].Text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Printing is not available.\n\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().Reason))) << text.toStdString();
    // Where it looked, or what it found there.
    const QString named = GetParam().File == TModuleFile::None ? InstalledDirectory() : file;
    EXPECT_TRUE(text.contains(named)) << text.toStdString();
    EXPECT_EQ(Boxes.Shown[0].Flags & MB_ICONERROR, MB_ICONERROR);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PrintModuleTest,
    ::testing::Values(PrintModuleRow{"TheModuleBesideTheProgram", TModuleFile::TheModule, false, nullptr},
                      PrintModuleRow{"TheModuleWhereInstalled", TModuleFile::TheModule, true, nullptr},
                      PrintModuleRow{"NoModule", TModuleFile::None, false, "is in neither"},
                      PrintModuleRow{"NotALibraryBesideTheProgram", TModuleFile::NotALibrary, false,
                                     "invalid ELF header"},
                      PrintModuleRow{"WithoutTheEntryWhereInstalled", TModuleFile::WithoutTheEntry, true,
                                     "has no entry SettingsChoosePrinter"}),
    RowName());

struct FailedSaveRow {
    const char* Name;
    // Makes the folder's content before the save; answers the file name to save as.
    QString (*Prepare)(const QDir& Folder);
    // Writes fail once a file passes a few kilobytes, as on a full disk.
    bool DiskFills = false;
};

// While it lives, a write that would take a file past Bytes fails, as it
// fails on a full disk, rather than ending the process.
class TestFileSizeLimit {
public:
    explicit TestFileSizeLimit(rlim_t Bytes)
        : FSignal(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &FLimit);
        const rlimit lower{Bytes, FLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~TestFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FLimit);
        std::signal(SIGXFSZ, FSignal);
    }
    TestFileSizeLimit(const TestFileSizeLimit&) = delete;
    TestFileSizeLimit& operator=(const TestFileSizeLimit&) = delete;

private:
    void (*FSignal)(int);
    rlimit FLimit;
};

class FailedSaveTest : public SettingsSheetTest, public ::testing::WithParamInterface<FailedSaveRow> {};

// A clear message naming the file, and the folder as it was.
TEST_P(FailedSaveTest, SaysSoAndLeavesNothingBehind)
{
    const QDir folder(Folder.path());
    const QString file = GetParam().Prepare(folder);
    if (!GetParam().DiskFills && QFileInfo(QFileInfo(file).path()).isWritable() && !QFileInfo::exists(file))
        GTEST_SKIP() << "the folder is writable for this user";
    const QStringList before = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    {
        std::optional<TestFileSizeLimit> full;
        if (GetParam().DiskFills)
            full.emplace(4096);
        Save(file);
    }
    ASSERT_EQ(Boxes.Shown.size(), 1);
    EXPECT_TRUE(Boxes.Shown[0].Text.startsWith(QStringLiteral("The settings sheet could not be saved as ") +
                                               QDir::toNativeSeparators(file)))
        << Boxes.Shown[0].Text.toStdString();
    EXPECT_EQ(Boxes.Shown[0].Flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    EXPECT_FALSE(QFileInfo(file).isFile());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedSaveTest,
    ::testing::Values(
        FailedSaveRow{"FolderGone", [](const QDir& Folder) { return Folder.filePath(QStringLiteral("gone/sheet.pdf")); }},
        // The part written so far goes again.
        FailedSaveRow{"DiskFull", [](const QDir& Folder) { return Folder.filePath(QStringLiteral("sheet.pdf")); }, true},
        FailedSaveRow{"NameHeldByAFolder",
                      [](const QDir& Folder) {
                          Folder.mkdir(QStringLiteral("sheet.pdf"));
                          return Folder.filePath(QStringLiteral("sheet.pdf"));
                      }},
        // Only a user the system holds to permissions meets one.
        FailedSaveRow{"ReadOnlyFolder",
                      [](const QDir& Folder) {
                          Folder.mkdir(QStringLiteral("locked"));
                          QFile::setPermissions(Folder.filePath(QStringLiteral("locked")),
                                                QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                          return Folder.filePath(QStringLiteral("locked/sheet.pdf"));
                      }}),
    RowName());

} // namespace
