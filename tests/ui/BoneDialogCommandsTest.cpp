// The editor view's bone commands through their real dialogs: the Position dialog and the bone name list.
#include "MessageRecorder.h"
#include "doc/VorpelanDoc.h"
#include "fw/dialogs/Dialog.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"
#include "skeleton/dialogs/PositionDlg.h"
#include "skeleton/dialogs/SelectObjectsDlg.h"
#include "ui/EditorView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A selected figure whose skeleton is a root "Figure" with one child "Arm".
CFigure *MakeFigure(std::int32_t selectedBone, Vector3 armRot) {
    auto *figure = new CFigure;
    figure->selected = 1;
    CSkeleton &skeleton = figure->skeleton;
    skeleton.root.name = "Figure";
    skeleton.root.id = 0;
    skeleton.bones = std::make_unique<CBone[]>(1);
    skeleton.boneCount = 1;
    CBone &arm = skeleton.bones[0];
    arm.name = "Arm";
    arm.id = 1;
    arm.parent = &skeleton.root;
    arm.rot = armRot;
    skeleton.root.child = &arm;
    skeleton.selectedBone = selectedBone;
    return figure;
}

QPushButton *Button(const QWidget &dialog, const QString &text) {
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QLineEdit *Edit(const QWidget &dialog, int id) { return dialog.findChild<QLineEdit *>(QString::number(id)); }

// What the test does with each dialog the view shows; a dialog left open is cancelled.
class DialogAnswers {
public:
    explicit DialogAnswers(std::function<void(CDialog &)> answer) : answer(std::move(answer)) {
        fw::SetDialogShownHook([this](CDialog &shown) {
            ++shownCount;
            this->answer(shown);
            if (shown.isVisible())
                shown.reject();
        });
    }
    ~DialogAnswers() { fw::SetDialogShownHook(nullptr); }
    int shownCount = 0;

private:
    std::function<void(CDialog &)> answer;
};

Vector3 V(float x, float y, float z) { return {x, y, z}; }

} // namespace

Q_DECLARE_METATYPE(Vector3)

class BoneDialogCommandsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CVorpelanDoc> document;
    std::unique_ptr<CEditorView> view;

    // A right press in Bones mode with one selected object opens the Position dialog.
    void RightPressInBonesMode() {
        view->editContext.selectionMode = scene::SelectionMode::Bones;
        view->editContext.selectedCount = 1;
        view->OnRButtonDown(0, {10, 10});
    }
    CBone &Arm() { return static_cast<CFigure *>(document->objects.GetHead())->skeleton.bones[0]; }

private slots:
    void init() {
        document = std::make_unique<CVorpelanDoc>();
        document->autoDelete = false;
        view = std::make_unique<CEditorView>();
        document->AddView(view.get());
    }
    void cleanup() {
        document->RemoveView(view.get());
        view.reset();
        document.reset();
    }

    // The dialog shows whole numbers; what is typed goes in, what is left keeps its exact value,
    // and an angle is held to the bone's limits (those the dialog closes with) with a word.
    void positionDialogEditsTheBone_data() {
        QTest::addColumn<Vector3>("rot");
        QTest::addColumn<Vector3>("trans");
        QTest::addColumn<Vector3>("rotMin");
        QTest::addColumn<Vector3>("rotMax");
        QTest::addColumn<QStringList>("typed"); // pairs of an edit id and its text
        QTest::addColumn<QStringList>("shown"); // orientation, then translation
        QTest::addColumn<Vector3>("rotAfter");
        QTest::addColumn<Vector3>("transAfter");
        QTest::addColumn<Vector3>("rotMinAfter");
        QTest::addColumn<Vector3>("rotMaxAfter");
        QTest::addColumn<QString>("message");

        const QString x = QString::number(IDC_ORIENT_X), y = QString::number(IDC_ORIENT_Y),
                      z = QString::number(IDC_ORIENT_Z);
        QTest::newRow("angles typed, translation left exact")
            << V(12.9f, 10.7f, 0) << V(1.5f, -2.25f, 3) << V(0, 0, 0) << V(0, 0, 0) << QStringList{x, "45", z, "7"}
            << QStringList{"12", "10", "0", "1", "-2", "3"} << V(45, 10.7f, 7) << V(1.5f, -2.25f, 3) << V(0, 0, 0)
            << V(0, 0, 0) << "";
        QTest::newRow("translation typed")
            << V(0, 0, 0) << V(1.5f, 0, 0) << V(0, 0, 0) << V(0, 0, 0)
            << QStringList{QString::number(IDC_TRANS_X), "-5", QString::number(IDC_TRANS_Z), "12"}
            << QStringList{"0", "0", "0", "1", "0", "0"} << V(0, 0, 0) << V(-5, 0, 12) << V(0, 0, 0) << V(0, 0, 0)
            << "";
        QTest::newRow("90 for a head of -60 to 60 is held to 60")
            << V(0, 0, 0) << V(0, 0, 0) << V(-60, 0, 0) << V(60, 0, 0) << QStringList{x, "90"}
            << QStringList{"0", "0", "0", "0", "0", "0"} << V(60, 0, 0) << V(0, 0, 0) << V(-60, 0, 0) << V(60, 0, 0)
            << "Arm is held to its limits: X 90 became 60 (limits -60 to 60).";
        QTest::newRow("200 lies nearer -60 round the turn")
            << V(0, 0, 0) << V(0, 0, 0) << V(-60, 0, 0) << V(60, 0, 0) << QStringList{x, "200"}
            << QStringList{"0", "0", "0", "0", "0", "0"} << V(-60, 0, 0) << V(0, 0, 0) << V(-60, 0, 0) << V(60, 0, 0)
            << "Arm is held to its limits: X 200 became -60 (limits -60 to 60).";
        QTest::newRow("330 is -30, within -60 to 60")
            << V(0, 0, 0) << V(0, 0, 0) << V(-60, 0, 0) << V(60, 0, 0) << QStringList{x, "330"}
            << QStringList{"0", "0", "0", "0", "0", "0"} << V(-30, 0, 0) << V(0, 0, 0) << V(-60, 0, 0) << V(60, 0, 0)
            << "";
        QTest::newRow("limits typed hold the angles typed with them")
            << V(0, 0, 0) << V(0, 0, 0) << V(0, 0, 0) << V(0, 0, 0)
            << QStringList{y, "50", QString::number(IDC_LIMIT_MIN_Y), "-45", QString::number(IDC_LIMIT_MAX_Y), "45"}
            << QStringList{"0", "0", "0", "0", "0", "0"} << V(0, 45, 0) << V(0, 0, 0) << V(0, -45, 0) << V(0, 45, 0)
            << "Arm is held to its limits: Y 50 became 45 (limits -45 to 45).";
        QTest::newRow("both axes held, one message")
            << V(0, 0, 0) << V(0, 0, 0) << V(-10, -10, 0) << V(10, 10, 0) << QStringList{x, "20", y, "30"}
            << QStringList{"0", "0", "0", "0", "0", "0"} << V(10, 10, 0) << V(0, 0, 0) << V(-10, -10, 0) << V(10, 10, 0)
            << "Arm is held to its limits: X 20 became 10 (limits -10 to 10), Y 30 became 10 (limits -10 to 10).";
    }
    void positionDialogEditsTheBone() {
        QFETCH(Vector3, rot);
        QFETCH(Vector3, trans);
        QFETCH(Vector3, rotMin);
        QFETCH(Vector3, rotMax);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        QFETCH(Vector3, rotAfter);
        QFETCH(Vector3, transAfter);
        QFETCH(Vector3, rotMinAfter);
        QFETCH(Vector3, rotMaxAfter);
        QFETCH(QString, message);

        document->objects.AddTail(MakeFigure(1, rot));
        CBone &arm = Arm();
        arm.trans = trans;
        arm.rotMin = rotMin;
        arm.rotMax = rotMax;
        testsupport::MessageRecorder recorder{false};
        QStringList seen;
        QString caption;
        DialogAnswers answers([&](CDialog &dialog) {
            caption = dialog.windowTitle();
            for (int id : {IDC_ORIENT_X, IDC_ORIENT_Y, IDC_ORIENT_Z, IDC_TRANS_X, IDC_TRANS_Y, IDC_TRANS_Z})
                seen << Edit(dialog, id)->text();
            for (int i = 0; i + 1 < typed.size(); i += 2)
                Edit(dialog, typed[i].toInt())->setText(typed[i + 1]);
            QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
        });
        RightPressInBonesMode();

        QCOMPARE(answers.shownCount, 1);
        QCOMPARE(caption, QStringLiteral("Position - Arm"));
        QCOMPARE(seen, shown);
        QCOMPARE(arm.rot.x, rotAfter.x);
        QCOMPARE(arm.rot.y, rotAfter.y);
        QCOMPARE(arm.rot.z, rotAfter.z);
        QCOMPARE(arm.trans.x, transAfter.x);
        QCOMPARE(arm.trans.y, transAfter.y);
        QCOMPARE(arm.trans.z, transAfter.z);
        QCOMPARE(arm.rotMin.x, rotMinAfter.x);
        QCOMPARE(arm.rotMin.y, rotMinAfter.y);
        QCOMPARE(arm.rotMax.x, rotMaxAfter.x);
        QCOMPARE(arm.rotMax.y, rotMaxAfter.y);
        if (message.isEmpty()) {
            QVERIFY(recorder.messages.empty());
        } else {
            QCOMPARE(recorder.messages.size(), std::size_t(1));
            QCOMPARE(QString::fromStdString(recorder.messages[0].text), message);
        }

        // One step, named for the dialog, that gives every value back exactly.
        QCOMPARE(document->undoStack.count(), 1);
        QCOMPARE(document->undoStack.undoText(), QStringLiteral("Bone position"));
        document->OnEditUndo();
        QCOMPARE(arm.rot.x, rot.x);
        QCOMPARE(arm.rot.y, rot.y);
        QCOMPARE(arm.rot.z, rot.z);
        QCOMPARE(arm.trans.x, trans.x);
        QCOMPARE(arm.trans.y, trans.y);
        QCOMPARE(arm.trans.z, trans.z);
        QCOMPARE(arm.rotMin.x, rotMin.x);
        QCOMPARE(arm.rotMin.y, rotMin.y);
        QCOMPARE(arm.rotMax.x, rotMax.x);
        QCOMPARE(arm.rotMax.y, rotMax.y);
        document->OnEditRedo();
        QCOMPARE(arm.rot.x, rotAfter.x);
        QCOMPARE(arm.trans.x, transAfter.x);
        QCOMPARE(arm.rotMin.y, rotMinAfter.y);
    }

    // Cancel, OK with nothing changed, no bone, no figure: no step.
    void positionDialogWithoutAChangeIsNoStep_data() {
        QTest::addColumn<bool>("figure");
        QTest::addColumn<int>("selectedBone");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("Cancel") << true << 1 << "Cancel" << 1;
        QTest::newRow("OK unchanged") << true << 1 << "OK" << 1;
        QTest::newRow("no selected bone") << true << -1 << "OK" << 0;
        QTest::newRow("no figure") << false << 1 << "OK" << 0;
    }
    void positionDialogWithoutAChangeIsNoStep() {
        QFETCH(bool, figure);
        QFETCH(int, selectedBone);
        QFETCH(QString, button);
        QFETCH(int, dialogs);
        if (figure)
            document->objects.AddTail(MakeFigure(selectedBone, V(12.9f, 10.7f, 0)));
        DialogAnswers answers([&](CDialog &dialog) { QTest::mouseClick(Button(dialog, button), Qt::LeftButton); });
        RightPressInBonesMode();
        QCOMPARE(answers.shownCount, dialogs);
        QCOMPARE(document->undoStack.count(), 0);
        if (figure) {
            QCOMPARE(Arm().rot.x, 12.9f);
            QCOMPARE(Arm().rot.y, 10.7f);
        }
    }

    // "IK root" shows the bone's mark; ticking or clearing it alone is one step, and the mark comes back on undo.
    void positionDialogMarksTheIkRoot_data() {
        QTest::addColumn<bool>("marked"); // before the dialog
        QTest::addColumn<bool>("click");  // the box clicked once
        QTest::newRow("ticked") << false << true;
        QTest::newRow("cleared") << true << true;
        QTest::newRow("left marked") << true << false;
    }
    void positionDialogMarksTheIkRoot() {
        QFETCH(bool, marked);
        QFETCH(bool, click);
        document->objects.AddTail(MakeFigure(1, V(12.9f, 10.7f, 0)));
        Arm().ikRoot = marked;
        bool shown = !marked;
        DialogAnswers answers([&](CDialog &dialog) {
            auto *box = dialog.findChild<QCheckBox *>(QString::number(IDC_IK_ROOT));
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("&IK root: IK drags below turn up to here"));
            shown = box->isChecked();
            if (click)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
        });
        RightPressInBonesMode();
        QCOMPARE(answers.shownCount, 1);
        QCOMPARE(shown, marked);
        const bool after = click ? !marked : marked;
        QCOMPARE(Arm().ikRoot, after);
        // The angles left as shown keep their exact values.
        QCOMPARE(Arm().rot.x, 12.9f);
        QCOMPARE(document->undoStack.count(), click ? 1 : 0);
        if (!click)
            return;
        QCOMPARE(document->undoStack.undoText(), QStringLiteral("Bone position"));
        document->OnEditUndo();
        QCOMPARE(Arm().ikRoot, marked);
        document->OnEditRedo();
        QCOMPARE(Arm().ikRoot, after);
    }

    // "Show assigned vertices" offers every bone and acts on exactly one chosen name.
    void showAssignmentActsOnOneChosenName_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<bool>("listed");
        QTest::newRow("one name") << QStringList{"Arm"} << true;
        QTest::newRow("two names") << QStringList{"Arm", "Figure"} << false;
        QTest::newRow("none") << QStringList{} << false;
    }
    void showAssignmentActsOnOneChosenName() {
        QFETCH(QStringList, chosen);
        QFETCH(bool, listed);
        document->objects.AddTail(MakeFigure(1, V(0, 0, 0)));
        testsupport::MessageRecorder recorder{false};
        QStringList offered;
        DialogAnswers answers([&](CDialog &dialog) {
            auto *list = dialog.findChild<QListWidget *>();
            for (int row = 0; list && row < list->count(); ++row) {
                offered << list->item(row)->text();
                list->item(row)->setSelected(chosen.contains(list->item(row)->text()));
            }
            QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
        });
        view->editContext.selectionMode = scene::SelectionMode::Vertex;
        view->editContext.selectedCount = 1;
        view->ShowAssignedVertices();
        QCOMPARE(answers.shownCount, 1);
        QCOMPARE(offered, (QStringList{"Arm", "Figure"}));
        if (listed) {
            QCOMPARE(recorder.messages.size(), std::size_t(1));
            QVERIFY(recorder.messages[0].text.rfind("Arm\n", 0) == 0);
        } else {
            QVERIFY(recorder.messages.empty());
        }
    }

    void boneCommandsWithoutASelectedFigureShowNoDialog() {
        DialogAnswers answers([](CDialog &) {});
        view->AssignVertices();
        view->ShowAssignedVertices();
        QCOMPARE(answers.shownCount, 0);
    }
};

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    BoneDialogCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BoneDialogCommandsTest.moc"
