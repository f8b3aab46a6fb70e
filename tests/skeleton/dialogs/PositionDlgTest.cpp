// The "Position" dialog: its edits, the range checks on OK, and the members it hands back.
#include "skeleton/dialogs/PositionDlg.h"

#include "fw/core/Messages.h"
#include "res/ResourceIds.h"

#include "MessageRecorder.h"
#include "ModalAnswer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const char kRangePrompt[] = "Please enter an integer between 0 and 359.";
const char kIntegerPrompt[] = "Please enter an integer.";
constexpr int kNoEdit = 0;

const char kLimitPrompt[] = "Please enter an integer between -360 and 360.";

const int kEditIds[] = {IDC_ORIENT_X, IDC_ORIENT_Y, IDC_ORIENT_Z, IDC_TRANS_X, IDC_TRANS_Y, IDC_TRANS_Z};
const int kLimitIds[] = {IDC_LIMIT_MIN_X, IDC_LIMIT_MAX_X, IDC_LIMIT_MIN_Y,
                         IDC_LIMIT_MAX_Y, IDC_LIMIT_MIN_Z, IDC_LIMIT_MAX_Z};

QLineEdit *Edit(const CPositionDlg &dlg, int id) { return dlg.findChild<QLineEdit *>(QString::number(id)); }

void Retype(QLineEdit *edit, const QString &text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

struct Members {
    int orientX, orientY, orientZ, transX, transY, transZ;
};

Members Read(const CPositionDlg &dlg) {
    return {dlg.orientX, dlg.orientY, dlg.orientZ, dlg.transX, dlg.transY, dlg.transZ};
}

bool operator==(const Members &a, const Members &b) {
    return a.orientX == b.orientX && a.orientY == b.orientY && a.orientZ == b.orientZ && a.transX == b.transX &&
           a.transY == b.transY && a.transZ == b.transZ;
}

} // namespace

class PositionDlgTest : public QObject {
    Q_OBJECT

private slots:
    void startsAtZero() {
        CPositionDlg dlg;
        QVERIFY(Read(dlg) == (Members{0, 0, 0, 0, 0, 0}));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Position"));
        for (int id : kEditIds)
            QVERIFY2(Edit(dlg, id), qPrintable(QString::number(id)));
        for (int id : kLimitIds)
            QVERIFY2(Edit(dlg, id), qPrintable(QString::number(id)));
    }

    // A bone at (12.9, -30.7, 0) reaches the dialog as 12, -30 and 0.
    void showsTheMembers() {
        CPositionDlg dlg;
        dlg.orientX = 12;
        dlg.orientY = -30;
        dlg.transZ = 7;
        QStringList shown;
        testsupport::RunAnswered(dlg, [&shown](CPositionDlg &open) {
            for (int id : kEditIds)
                shown << Edit(open, id)->text();
        });
        QCOMPARE(shown, (QStringList{"12", "-30", "0", "0", "0", "7"}));
    }

    // Angles lie from 0 to 359: their edits take digits only. Translations and limits may be
    // negative: a minus sign goes in there, and OK checks the integer.
    void anglesTakeOnlyDigitsTranslationsAndLimitsASign() {
        CPositionDlg dlg;
        QStringList typed;
        testsupport::RunAnswered(dlg, [&typed](CPositionDlg &open) {
            for (int id : kEditIds) {
                Retype(Edit(open, id), "-1x2");
                typed << Edit(open, id)->text();
            }
            for (int id : kLimitIds) {
                Retype(Edit(open, id), "-1x2");
                typed << Edit(open, id)->text();
            }
        });
        QStringList expected = {"12", "12", "12"};
        for (int i = 0; i < 3 + 6; ++i)
            expected << "-1x2";
        QCOMPARE(typed, expected);
    }

    void limitsAreHandedBackAndHeldToATurn_data() {
        QTest::addColumn<QString>("typed"); // into the X least limit
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("least");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("-60") << "-60" << int(fw::kIdOk) << -60 << "";
        QTest::newRow("-360, a turn") << "-360" << int(fw::kIdOk) << -360 << "";
        QTest::newRow("-361") << "-361" << int(fw::kIdCancel) << 0 << kLimitPrompt;
        QTest::newRow("a fraction") << "-2.5" << int(fw::kIdCancel) << 0 << kLimitPrompt;
    }
    void limitsAreHandedBackAndHeldToATurn() {
        QFETCH(QString, typed);
        QFETCH(int, result);
        QFETCH(int, least);
        QFETCH(QString, prompt);
        testsupport::MessageRecorder recorder;
        CPositionDlg dlg;
        dlg.limitMax[0] = 60;
        dlg.limitMin[2] = -15;
        const int answer = testsupport::RunAnswered(dlg, [&typed](CPositionDlg &open) {
            Retype(Edit(open, IDC_LIMIT_MIN_X), typed);
            Retype(Edit(open, IDC_TRANS_Y), "-7");
            QTest::mouseClick(testsupport::FindButton(open, "OK"), Qt::LeftButton);
        });
        QCOMPARE(answer, result);
        QCOMPARE(dlg.limitMin[0], least);
        if (result == fw::kIdOk) {
            QVERIFY(recorder.messages.empty());
            QCOMPARE(dlg.limitMax[0], 60);
            QCOMPARE(dlg.limitMin[2], -15);
            QCOMPARE(dlg.transY, -7);
        } else {
            QCOMPARE(recorder.messages.size(), std::size_t(1));
            QCOMPARE(QString::fromStdString(recorder.messages[0].text), prompt);
            QCOMPARE(dlg.transY, 0);
        }
    }

    void captionNamesTheBone() {
        CPositionDlg dlg;
        dlg.boneName = "Head";
        QString caption;
        testsupport::RunAnswered(dlg, [&caption](CPositionDlg &open) { caption = open.windowTitle(); });
        QCOMPARE(caption, QStringLiteral("Position - Head"));
    }

    void refusesBadValues_data() {
        QTest::addColumn<int>("orientX");
        QTest::addColumn<int>("orientY");
        QTest::addColumn<int>("orientZ");
        QTest::addColumn<int>("setEdit"); // an edit whose text the test replaces, or kNoEdit
        QTest::addColumn<QString>("setText");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("focusedEdit");

        QTest::newRow("-30 in Y unchanged") << 12 << -30 << 0 << kNoEdit << "" << kRangePrompt << IDC_ORIENT_Y;
        QTest::newRow("360 in X") << 360 << 0 << 0 << kNoEdit << "" << kRangePrompt << IDC_ORIENT_X;
        QTest::newRow("360 in Z") << 0 << 0 << 360 << kNoEdit << "" << kRangePrompt << IDC_ORIENT_Z;
        QTest::newRow("X and Y bad: Y first") << 360 << -30 << 0 << kNoEdit << "" << kRangePrompt << IDC_ORIENT_Y;
        QTest::newRow("empty Z") << 0 << 0 << 0 << IDC_ORIENT_Z << "" << kRangePrompt << IDC_ORIENT_Z;
        QTest::newRow("text in translation Y") << 0 << 0 << 0 << IDC_TRANS_Y << "1e3" << kIntegerPrompt << IDC_TRANS_Y;
        QTest::newRow("angle bad before translation")
            << 0 << 400 << 0 << IDC_TRANS_X << "x" << kRangePrompt << IDC_ORIENT_Y;
    }
    void refusesBadValues() {
        QFETCH(int, orientX);
        QFETCH(int, orientY);
        QFETCH(int, orientZ);
        QFETCH(int, setEdit);
        QFETCH(QString, setText);
        QFETCH(QString, prompt);
        QFETCH(int, focusedEdit);

        testsupport::MessageRecorder recorder;
        CPositionDlg dlg;
        dlg.orientX = orientX;
        dlg.orientY = orientY;
        dlg.orientZ = orientZ;
        const Members before = Read(dlg);
        bool stayedOpen = false;
        QWidget *focused = nullptr;
        QLineEdit *expectedFocus = nullptr;
        const int result = testsupport::RunAnswered(dlg, [&](CPositionDlg &open) {
            if (setEdit != kNoEdit)
                Edit(open, setEdit)->setText(setText);
            QTest::mouseClick(testsupport::FindButton(open, "OK"), Qt::LeftButton);
            stayedOpen = open.isVisible();
            focused = QApplication::focusWidget();
            expectedFocus = Edit(open, focusedEdit);
            QTest::mouseClick(testsupport::FindButton(open, "Cancel"), Qt::LeftButton);
        });

        QVERIFY(stayedOpen);
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(recorder.messages[0].text), prompt);
        QVERIFY(expectedFocus);
        QCOMPARE(focused, expectedFocus);
        QCOMPARE(result, int(fw::kIdCancel));
        QVERIFY(Read(dlg) == before);
    }

    // The refused -30 corrected, 45 typed into "Z:" of Orientation: OK hands all six back.
    void correctedInputIsHandedBack() {
        testsupport::MessageRecorder recorder;
        CPositionDlg dlg;
        dlg.orientX = 12;
        dlg.orientY = -30;
        bool refusedFirst = false;
        const int result = testsupport::RunAnswered(dlg, [&refusedFirst](CPositionDlg &open) {
            QTest::mouseClick(testsupport::FindButton(open, "OK"), Qt::LeftButton);
            refusedFirst = open.isVisible();
            Retype(Edit(open, IDC_ORIENT_Y), "0");
            Retype(Edit(open, IDC_ORIENT_Z), "45");
            Retype(Edit(open, IDC_TRANS_X), "7");
            Retype(Edit(open, IDC_TRANS_Z), "359000");
            QTest::mouseClick(testsupport::FindButton(open, "OK"), Qt::LeftButton);
        });
        QVERIFY(refusedFirst);
        QCOMPARE(result, int(fw::kIdOk));
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QVERIFY(Read(dlg) == (Members{12, 0, 45, 7, 0, 359000}));
    }

    void rangeEndsAreAccepted() {
        testsupport::MessageRecorder recorder;
        CPositionDlg dlg;
        dlg.orientX = 359;
        dlg.transY = -5; // no range on translations, negatives included
        const int result = testsupport::RunAnswered(
            dlg, [](CPositionDlg &open) { QTest::mouseClick(testsupport::FindButton(open, "OK"), Qt::LeftButton); });
        QCOMPARE(result, int(fw::kIdOk));
        QVERIFY(recorder.messages.empty());
        QVERIFY(Read(dlg) == (Members{359, 0, 0, 0, -5, 0}));
    }
};

QTEST_MAIN(PositionDlgTest)
#include "PositionDlgTest.moc"
