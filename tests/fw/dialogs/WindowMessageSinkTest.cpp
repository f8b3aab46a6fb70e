// Message boxes on screen: caption, buttons and icon from the style bits, the answer from the click.
#include "fw/dialogs/WindowMessageSink.h"
#include "fw/core/Messages.h"
#include "fw/dialogs/WaitCursor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// Shows real message boxes through fw::MessageBox and checks what the user would see and which
// answer comes back. A box blocks its caller, so ShowAndPress queues a callback first; that
// callback runs inside the box's modal loop, copies the box's properties into this record and
// clicks a button. The tests then compare the copy, since the box is closed by the time the call
// returns. The window sink must be installed before any of this, which initTestCase does.
struct SeenBox {
    bool found = false;
    QString title;
    QString text;
    QString details;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    bool staysOnTop = false;
    // Starts as true so that a box that was never seen cannot pass for one with a normal cursor.
    bool cursorOverridden = true;
};

// Runs show; once the box's modal loop runs, records how it looks and presses button.
SeenBox ShowAndPress(const std::function<int()> &show, QMessageBox::StandardButton button, int &answer) {
    SeenBox seen;
    // Queued before show() is called, because show() does not return until the box closes. The
    // callback writes into a local of this function and so relies on running while show() still
    // blocks.
    QTimer::singleShot(0, [&seen, button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Without a box nothing is recorded, and found stays false for the caller to check.
        if (!box)
            return;
        seen.found = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.details = box->detailedText();
        seen.buttons = box->standardButtons();
        seen.icon = box->icon();
        seen.modality = box->windowModality();
        seen.staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.cursorOverridden = QGuiApplication::overrideCursor() != nullptr;
        // button() gives null when the box lacks the wanted button. The box is then closed by
        // done(), since otherwise its modal loop would never end and the test would hang.
        if (QAbstractButton *press = box->button(button))
            press->click();
        else
            box->done(QMessageBox::NoButton);
    });
    answer = show();
    return seen;
}

// Also the text expected for message number 1000 in byNumberShowsTheTableText, so the two have to
// change together.
const QString kBadModel = QStringLiteral("Error while loading model file.\nNot a valid model.");

} // namespace

class WindowMessageSinkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fw::InstallWindowMessageSink(); }
    // Takes the sink out again once all tests have run.
    void cleanupTestCase() { fw::SetMessageSink(nullptr); }

    void showsStyleAndAnswersPressedButton_data() {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<bool>("staysOnTop");
        QTest::addColumn<QMessageBox::StandardButton>("press");
        QTest::addColumn<int>("answer");

        // The casts matter: Qt Test requires each streamed value to have exactly the type of its
        // column, and a lone QMessageBox::Ok is a StandardButton, not a StandardButtons set.
        QTest::newRow("ok") << unsigned(fw::kMbOk) << QMessageBox::StandardButtons(QMessageBox::Ok)
                            << QMessageBox::NoIcon << false << QMessageBox::Ok << int(fw::kIdOk);
        QTest::newRow("ok cancel, cancel pressed")
            << unsigned(fw::kMbOkCancel | fw::kMbIconInformation) << (QMessageBox::Ok | QMessageBox::Cancel)
            << QMessageBox::Information << false << QMessageBox::Cancel << int(fw::kIdCancel);
        QTest::newRow("yes no cancel, no pressed")
            << unsigned(fw::kMbYesNoCancel | fw::kMbIconQuestion)
            << (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << QMessageBox::Question << false
            << QMessageBox::No << int(fw::kIdNo);
        QTest::newRow("yes no, yes pressed")
            << unsigned(fw::kMbYesNo | fw::kMbIconError) << (QMessageBox::Yes | QMessageBox::No)
            << QMessageBox::Critical << false << QMessageBox::Yes << int(fw::kIdYes);
        // The system-modal bit shows up only as staying on top; the modality expected below is
        // application-modal for every row.
        QTest::newRow("system-modal warning") << unsigned(fw::kMbOk | fw::kMbIconWarning | fw::kMbSystemModal)
                                              << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Warning
                                              << true << QMessageBox::Ok << int(fw::kIdOk);
    }
    void showsStyleAndAnswersPressedButton() {
        QFETCH(unsigned, style);
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(bool, staysOnTop);
        QFETCH(QMessageBox::StandardButton, press);
        QFETCH(int, answer);

        int answered = 0;
        const SeenBox seen =
            ShowAndPress([style] { return fw::MessageBox(kBadModel.toStdString(), style); }, press, answered);
        // Checked first, as the other fields hold just their defaults when no box appeared.
        QVERIFY(seen.found);
        QCOMPARE(seen.title, QStringLiteral("Marovex"));
        QCOMPARE(seen.text, kBadModel);
        QCOMPARE(seen.buttons, buttons);
        QCOMPARE(seen.icon, icon);
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        QCOMPARE(seen.staysOnTop, staysOnTop);
        QCOMPARE(answered, answer);
    }

    void byNumberShowsTheTableText() {
        int answered = 0;
        const SeenBox seen = ShowAndPress([] { return fw::MessageBoxById(1000); }, QMessageBox::Ok, answered);
        QVERIFY(seen.found);
        QCOMPARE(seen.text, kBadModel);
        QCOMPARE(answered, int(fw::kIdOk));
    }

    // A path of megabytes (a scene's skin path) lays out as its two ends; the details hold the rest.
    void aTenMegabytePathShowsItsEndsAndTheRestInTheDetails() {
        // The path is 1 + 10485760 + 9 = 10485770 characters long.
        const std::string path = "/" + std::string(10 * 1024 * 1024, 'p') + "/skin.pcx";
        const std::string text = "The document x.ani opened without some of its files:\n" + path + ": not found";
        // The time is only logged; no limit is checked.
        QElapsedTimer shown;
        shown.start();
        int answered = 0;
        const SeenBox seen = ShowAndPress([&text] { return fw::MessageBox(text); }, QMessageBox::Ok, answered);
        qInfo("a message naming a 10 MB path was shown and closed in %lld ms", shown.elapsed());
        QVERIFY(seen.found);
        // The first line stays whole and the path keeps its start and its end around one ellipsis,
        // so over ten million characters shrink to fewer than 200.
        QVERIFY(seen.text.size() < 200);
        QVERIFY(seen.text.startsWith("The document x.ani opened without some of its files:\n/ppp"));
        QVERIFY(seen.text.contains(QString::fromUtf8("ppp\u2026ppp")));
        QVERIFY(seen.text.endsWith("ppp/skin.pcx: not found"));
        // The details may themselves be cut, in which case they end in an ellipsis; otherwise they
        // must reach the end of the message.
        QVERIFY(seen.details.endsWith(QString::fromUtf8("\u2026")) || seen.details.endsWith("skin.pcx: not found"));
        // Guards against details that merely repeat the shortened text.
        QVERIFY(seen.details.size() > 4096);
        QCOMPARE(answered, int(fw::kIdOk));
    }

    void aShortMessageHasNoDetails() {
        int answered = 0;
        const SeenBox seen = ShowAndPress([] { return fw::MessageBox("short"); }, QMessageBox::Ok, answered);
        QVERIFY(seen.found);
        QCOMPARE(seen.text, QStringLiteral("short"));
        QVERIFY(seen.details.isEmpty());
    }

    void boxShowsNormalCursorAndWaitCursorReturns() {
        // Held for the whole test, so the override must be gone while the box is up and back once
        // it has closed.
        fw::CWaitCursor wait;
        int answered = 0;
        const SeenBox seen = ShowAndPress([] { return fw::MessageBox("busy"); }, QMessageBox::Ok, answered);
        QVERIFY(seen.found);
        QVERIFY(!seen.cursorOverridden);
        // Tested for null before the next line dereferences it.
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
};

QTEST_MAIN(WindowMessageSinkTest)
#include "WindowMessageSinkTest.moc"
