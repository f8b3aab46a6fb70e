// Parts of the main frame without the frame: the picture on the page, printing, the help page, the
// modeless windows' column.
#include "res/HelpText.h"
#include "res/ProgramTables.h"
#include "ui/HelpContent.h"
#include "ui/ModelessWindow.h"
#include "ui/ViewPrinter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>

// Calls the helpers behind the main frame directly and checks their results, so no frame has to be
// built. Qt Test runs the private slots as tests; where a slot has a twin ending in _data, the
// twin fills a table first and the slot then runs once per row, reading the columns by name with
// QFETCH. A column's name and type must therefore agree in both. The slots share no members, so
// they can run alone or in a different order.
class FramePartsTest : public QObject {
    Q_OBJECT

private slots:
    void pictureFitsThePage_data();
    void pictureFitsThePage();
    void printingWritesOnePageOrRefuses_data();
    void printingWritesOnePageOrRefuses();
    void menuLabels_data();
    void menuLabels();
    void helpPageNamesEveryKeyModeAndItem();
    void modelessWindowCloseOnlyHides();
};

void FramePartsTest::modelessWindowCloseOnlyHides() {
    QDialog window;
    auto *content = new QLabel("steps", &window);
    ui::LayOutModelessWindow(&window, content, 300, 200);
    QVERIFY(!window.isModal());
    QCOMPARE(window.size(), QSize(300, 200));
    // The helper must leave a vertical layout with the content first and the button box second;
    // the cast gives null for a different layout, which the next check turns into a failure
    // instead of a crash.
    auto *column = qobject_cast<QVBoxLayout *>(window.layout());
    QVERIFY(column);
    QCOMPARE(column->count(), 2);
    // QCOMPARE needs both sides to have the same type, hence the cast from QLabel to QWidget.
    QCOMPARE(column->itemAt(0)->widget(), static_cast<QWidget *>(content));
    auto *buttons = qobject_cast<QDialogButtonBox *>(column->itemAt(1)->widget());
    QVERIFY(buttons);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    QVERIFY(close);
    // The spy has to exist before the click: it counts only later signals, and as zero is
    // expected, one made too late would pass whatever Close did.
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(finished.count(), 0); // hidden, not rejected
    // Hidden, not ended: shown again it is the same window with the same content.
    window.show();
    QVERIFY(window.isVisible());
    QCOMPARE(column->itemAt(0)->widget(), static_cast<QWidget *>(content));
}

void FramePartsTest::pictureFitsThePage_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QRect>("expected");
    // Width limits here: 600x400 scaled to 1000 wide is 666.67 high, cut to 666, and (2000 - 666)
    // / 2 = 667 centres it.
    QTest::newRow("wide picture, tall page") << QSize(600, 400) << QRect(0, 0, 1000, 2000) << QRect(0, 667, 1000, 666);
    // Height limits here: 100x200 becomes 250x500, and (1000 - 250) / 2 = 375 is the left edge.
    QTest::newRow("tall picture, wide page") << QSize(100, 200) << QRect(0, 0, 1000, 500) << QRect(375, 0, 250, 500);
    // The page's own origin is added to the centring: 20 + (200 - 100) / 2 = 70 from the top, 50
    // from the left.
    QTest::newRow("page off the origin") << QSize(10, 10) << QRect(50, 20, 100, 200) << QRect(50, 70, 100, 100);
    QTest::newRow("small picture grows") << QSize(3, 2) << QRect(0, 0, 300, 200) << QRect(0, 0, 300, 200);
    // With a zero side there is no ratio to scale by, so an empty picture or page gives the null
    // rectangle.
    QTest::newRow("empty picture") << QSize(0, 10) << QRect(0, 0, 100, 100) << QRect();
    QTest::newRow("empty page") << QSize(10, 10) << QRect(0, 0, 0, 100) << QRect();
}

void FramePartsTest::pictureFitsThePage() {
    QFETCH(QSize, picture);
    QFETCH(QRect, page);
    QFETCH(QRect, expected);
    QCOMPARE(ui::FitPictureToPage(picture, page), expected);
}

void FramePartsTest::printingWritesOnePageOrRefuses_data() {
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<int>("result");
    QTest::newRow("picture to a file") << true << true << 1;
    QTest::newRow("no picture") << false << true << 0;
    // The picture is good in this row, so the 0 can come only from the output path, whose folder
    // doesn't exist.
    QTest::newRow("printer that cannot start") << true << false << 0;
}

void FramePartsTest::printingWritesOnePageOrRefuses() {
    QFETCH(bool, withPicture);
    QFETCH(bool, folderExists);
    QFETCH(int, result);
    // The folder and a PDF written into it are removed when this goes out of scope, so rows don't
    // see each other's output.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(folderExists ? "view.pdf" : "missing/view.pdf");
    QPrinter printer;
    // A name ending in .pdf switches QPrinter to PDF output, so the test needs no real printer.
    printer.setOutputFileName(pdf);
    // Stays a null image in the "no picture" row, which PrintPicture must answer with 0.
    QImage picture;
    if (withPicture) {
        picture = QImage(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
    }
    QCOMPARE(ui::PrintPicture(printer, picture), result);
    // Ties the return value to the disk both ways: 1 needs a file with content, and 0 must not
    // leave one behind.
    QCOMPARE(QFileInfo(pdf).exists() && QFileInfo(pdf).size() > 0, result == 1);
}

void FramePartsTest::menuLabels_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    // The mnemonic's ampersand goes, and so does everything from the tab on, where the shortcut
    // stands.
    QTest::newRow("mnemonic and key") << "&New\tCtrl+N"
                                      << "New";
    QTest::newRow("mnemonic inside") << "Print Pre&view"
                                     << "Print Preview";
    // A doubled ampersand stands for one literal ampersand, while the single one before "Close" is
    // dropped: "Save && &Close" gives "Save & Close".
    QTest::newRow("doubled ampersand") << "Save && &Close"
                                       << "Save & Close";
    QTest::newRow("plain") << "Properties"
                           << "Properties";
    // Guards the end of the string: the last ampersand has no character after it to mark, and is
    // simply dropped.
    QTest::newRow("ampersand at the end") << "Odd&"
                                          << "Odd";
}

void FramePartsTest::menuLabels() {
    QFETCH(QString, text);
    QFETCH(QString, label);
    QCOMPARE(QString::fromStdString(ui::MenuLabel(text.toUtf8().constData())), label);
}

void FramePartsTest::helpPageNamesEveryKeyModeAndItem() {
    QTextDocument page;
    page.setHtml(
        QString::fromStdString(ui::BuildHelpPage(res::kDocumentMenu, res::kMainFrameKeys, res::kToolsToolBar)));
    // Searching the plain text instead of the HTML keeps tags and escapes such as the one for ">"
    // from hiding a match.
    const QString text = page.toPlainText();
    // Walks the same key table the page was built from, so a key added there is checked without
    // touching this test. The colon ties the match to a key's own entry, and the failure message
    // names the missing key.
    for (int i = 0; i < res::kMainFrameKeys.entryCount; ++i)
        QVERIFY2(text.contains(QString::fromUtf8(res::kMainFrameKeys.entries[i].keys) + ":"),
                 res::kMainFrameKeys.entries[i].keys);
    for (const res::help::ModeText &mode : res::help::kSelectionModes)
        QVERIFY2(text.contains(QString::fromUtf8(mode.mode) + ": "), mode.mode);
    // These paths are written out by hand: they show that nested menus are joined with " > " and
    // that the labels carry no mnemonics or shortcuts.
    for (const char *item : {"File > Save As...", "Objects > Bones > Show assigned vertices",
                             "View > Render Mode > Wireframe (no back)", "Help > About Marovex..."})
        QVERIFY2(text.contains(QString::fromUtf8(item)), item);
    // A tool with its key and prompt.
    QVERIFY(text.contains("Move (M): Move object around"));
    // Undo, redo and the object commands, in the Editing section, the keys and the menus.
    for (const char *line : res::help::kEditing)
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
    for (const char *entry : {"Ctrl+Y: Redo the previously undone action", "Del: Delete model from project",
                              "Edit > Redo", "Edit > Undo History"})
        QVERIFY2(text.contains(QString::fromUtf8(entry)), entry);
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(FramePartsTest)
#include "FramePartsTest.moc"
