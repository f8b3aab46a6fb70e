// The object Properties dialog's "MD2 frame" and "follow MD2 frames": the frame shown, the range it takes, what OK
// gives.
#include "ui/ObjectPropertiesDlg.h"

#include "fw/core/Messages.h"
#include "mesh/Model.h"
#include "skeleton/Figure.h"

#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "SamplePath.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <string>

using testsupport::SamplePath;

namespace {

// The sample figure (200 MD2 frames), the sample crate (one frame) or a model whose file never loaded.
std::unique_ptr<CModel> MakeObject(const QString &kind) {
    // Null means that a sample failed to load, which callers catch with QVERIFY before they use
    // the object. A kind other than "figure" or "crate" isn't refused: it gives a model on which
    // LoadModel was never called, and the "unread" row relies on that.
    if (kind == "figure") {
        auto figure = std::make_unique<CFigure>();
        if (figure->LoadModel(SamplePath("figure.md2")) != 1)
            return nullptr;
        return figure;
    }
    auto model = std::make_unique<CModel>();
    if (kind == "crate" && model->LoadModel(SamplePath("model.md2")) != 1)
        return nullptr;
    return model;
}

} // namespace

// Opens the real dialog on a sample object, works it with key and mouse events from a callback
// given to RunAnswered, and then checks the answer and the dialog's placement. The object is
// filled before the dialog is built, since the dialog takes its opening values from it. Results
// come back only through placement; the tests also check that the object keeps its old values,
// because applying them is left to the caller.
class ObjectPropertiesDlgTest : public QObject {
    Q_OBJECT

private slots:
    void md2FrameShownTypedAndChecked_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("own");       // the object's md2Frame as the dialog opens
        QTest::addColumn<QString>("shown"); // the edit's text then
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("typed");   // replaces the text; "-" leaves it alone
        QTest::addColumn<QString>("refusal"); // the message OK gets, or empty when OK closes
        QTest::addColumn<int>("result");      // the md2Frame OK gives back

        // This value means "use the view's frame" and isn't a frame number itself. The edit shows
        // the frame it stands for, so shown and result differ in the rows that use it.
        const int view = CModel::kViewMd2Frame;
        QTest::newRow("view frame of a long mesh, left alone") << "figure" << view << "194" << true << "-"
                                                               << "" << view;
        // Typing the text that was already there counts as no change: the result stays the view's
        // frame and doesn't become a fixed 194.
        QTest::newRow("view frame retyped as it was") << "figure" << view << "194" << true << "194"
                                                      << "" << view;
        QTest::newRow("own frame") << "figure" << 30 << "30" << true << "-"
                                   << "" << 30;
        // The figure has 200 frames, numbered from 0, so 199 is the highest accepted and 200 the
        // first refused.
        QTest::newRow("last frame typed") << "figure" << view << "194" << true << "199"
                                          << "" << 199;
        QTest::newRow("first frame typed") << "figure" << 30 << "30" << true << "0"
                                           << "" << 0;
        QTest::newRow("one past the last") << "figure" << view << "194" << true << "200"
                                           << "Please enter an integer between 0 and 199." << view;
        // Too large for a 32-bit int, so this also covers a number that can't be converted; it
        // gets the same message as one just out of range.
        QTest::newRow("far beyond") << "figure" << 30 << "30" << true << "99999999999"
                                    << "Please enter an integer between 0 and 199." << 30;
        QTest::newRow("empty") << "figure" << view << "194" << true << ""
                               << "Please enter an integer between 0 and 199." << view;
        // A frame beyond a shorter mesh shows its last one, as the view does, and stays chosen.
        QTest::newRow("own frame beyond the mesh") << "figure" << 500 << "199" << true << "-"
                                                   << "" << 500;
        QTest::newRow("view frame of a one-frame mesh") << "crate" << view << "0" << true << "-"
                                                        << "" << view;
        // With one frame the range shrinks to 0 to 0, and the message still states it in the same
        // form.
        QTest::newRow("one-frame mesh refuses 1") << "crate" << view << "0" << true << "1"
                                                  << "Please enter an integer between 0 and 0." << view;
        // Without a mesh there is no range to check against, so the edit is blank and disabled,
        // and OK must pass the stored 7 through instead of refusing the blank text.
        QTest::newRow("no mesh frame at all") << "unread" << 7 << "" << false << "-"
                                              << "" << 7;
    }

    void md2FrameShownTypedAndChecked() {
        QFETCH(QString, kind);
        QFETCH(int, own);
        QFETCH(QString, shown);
        QFETCH(bool, enabled);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(int, result);
        std::unique_ptr<CModel> object = MakeObject(kind);
        QVERIFY(object);
        object->md2Frame = own;
        // Set up before the dialog is opened, so that a refusal ends up in its list, where the
        // checks below read it.
        testsupport::MessageRecorder recorder;
        CObjectPropertiesDlg dlg(*object);
        // What the callback sees is kept in these variables and compared after the dialog has
        // ended: a failing QVERIFY or QCOMPARE inside the lambda returns only from the lambda, not
        // from the test.
        QString opened;
        bool openedEnabled = false;
        bool stayedOpen = false;
        const int answer = testsupport::RunAnswered(dlg, [&](CObjectPropertiesDlg &open) {
            QLineEdit *edit = open.Md2FrameEdit();
            QVERIFY(edit && open.FollowBox());
            opened = edit->text();
            openedEnabled = edit->isEnabled();
            // The dash can't be mistaken for input, whereas an empty string is a case of its own:
            // the text is deleted and nothing is typed.
            if (typed != "-") {
                edit->setFocus();
                edit->selectAll();
                // Deleting first matters for the empty row, where keyClicks sends no keys and
                // would leave the old text standing.
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClicks(edit, typed);
            }
            QTest::mouseClick(testsupport::FindButton(open, "OK"), Qt::LeftButton);
            // Read straight after the click, while the callback still runs: an accepted OK has
            // hidden the dialog by now, a refused one has not.
            stayedOpen = open.isVisible();
            // A refused frame keeps the dialog with the focus on it, its text chosen to type over.
            if (stayedOpen) {
                QCOMPARE(QApplication::focusWidget(), edit);
                QCOMPARE(edit->selectedText(), edit->text());
            }
        });
        QCOMPARE(opened, shown);
        QCOMPARE(openedEnabled, enabled);
        // The result column is compared only in rows that OK accepts. In refused rows the dialog
        // has to end with Cancel after exactly one warning.
        if (refusal.isEmpty()) {
            QCOMPARE(answer, int(fw::kIdOk));
            QVERIFY(recorder.messages.empty());
            QCOMPARE(dlg.placement.md2Frame, result);
        } else {
            QVERIFY(stayedOpen);
            QCOMPARE(answer, int(fw::kIdCancel));
            QCOMPARE(recorder.messages.size(), std::size_t(1));
            QCOMPARE(QString::fromStdString(recorder.messages[0].text), refusal);
            QCOMPARE(recorder.messages[0].style, unsigned(fw::kMbOk | fw::kMbIconWarning));
        }
        // No row touches the check box, so a change of frame must not switch following on.
        QCOMPARE(dlg.placement.followMd2Frames, false);
        QCOMPARE(object->md2Frame, own); // the dialog changes nothing itself
    }

    // The name edit shows the object's name; OK gives back what it holds, trimmed, or the old
    // name when it was left empty.
    void nameShownAndTaken_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("left alone") << "-"
                                    << "crate";
        QTest::newRow("renamed") << "barrel"
                                 << "barrel";
        // Only the outer spaces go; the one inside "barrel 2" stays.
        QTest::newRow("spaces around") << "  barrel 2 "
                                       << "barrel 2";
        QTest::newRow("emptied") << ""
                                 << "crate";
        // Trimming comes before the test for an empty name: three spaces become nothing, and the
        // old name is given back.
        QTest::newRow("only spaces") << "   "
                                     << "crate";
    }
    void nameShownAndTaken() {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        std::unique_ptr<CModel> object = MakeObject("crate");
        QVERIFY(object);
        object->name = "crate";
        CObjectPropertiesDlg dlg(*object);
        QString opened;
        const int answer = testsupport::RunAnswered(dlg, [&](CObjectPropertiesDlg &open) {
            opened = open.NameEdit()->text();
            // As in the frame test, a dash means that the edit isn't touched, so OK has to return
            // the name as it was shown.
            if (typed != "-") {
                open.NameEdit()->setFocus();
                open.NameEdit()->selectAll();
                QTest::keyClick(open.NameEdit(), Qt::Key_Delete);
                QTest::keyClicks(open.NameEdit(), typed);
            }
            QTest::mouseClick(testsupport::FindButton(open, "OK"), Qt::LeftButton);
        });
        QCOMPARE(opened, QStringLiteral("crate"));
        QCOMPARE(answer, int(fw::kIdOk));
        QCOMPARE(QString::fromStdString(dlg.placement.name), result);
        QCOMPARE(QString::fromStdString(object->name), QStringLiteral("crate")); // the step renames, not the dialog
    }

    // The check box shows the object's setting and OK gives back what it shows.
    void followBoxOpensAsSetAndOkTakesIt_data() {
        QTest::addColumn<bool>("was");
        QTest::addColumn<bool>("click");
        // The fourth combination, off and left alone, is covered by the frame test, which expects
        // false after never clicking the box.
        QTest::newRow("off, ticked") << false << true;
        QTest::newRow("on, cleared") << true << true;
        QTest::newRow("on, left") << true << false;
    }
    void followBoxOpensAsSetAndOkTakesIt() {
        QFETCH(bool, was);
        QFETCH(bool, click);
        std::unique_ptr<CModel> object = MakeObject("figure");
        QVERIFY(object);
        object->followMd2Frames = was;
        CObjectPropertiesDlg dlg(*object);
        // Starts as the opposite of the expected value, so the comparison below fails if the
        // callback never gets as far as reading the box.
        bool opened = !was;
        const int answer = testsupport::RunAnswered(dlg, [&](CObjectPropertiesDlg &open) {
            QCheckBox *box = open.FollowBox();
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("follow MD2 frames"));
            opened = box->isChecked();
            // The click is aimed at the left end, where the tick mark is. By default QTest clicks
            // the widget's centre, which in a box stretched wider than its label can miss the part
            // that reacts.
            if (click)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            QTest::mouseClick(testsupport::FindButton(open, "OK"), Qt::LeftButton);
        });
        QCOMPARE(opened, was);
        QCOMPARE(answer, int(fw::kIdOk));
        QCOMPARE(dlg.placement.followMd2Frames, click ? !was : was);
        // The frame edit was left alone, so the object's initial choice of the view's frame must
        // survive a change of the check box.
        QCOMPARE(dlg.placement.md2Frame, CModel::kViewMd2Frame);
        QCOMPARE(object->followMd2Frames, was);
    }
};

// Supplies main() and the QApplication that the dialogs and QApplication::focusWidget() depend on.
QTEST_MAIN(ObjectPropertiesDlgTest)
#include "ObjectPropertiesDlgTest.moc"
