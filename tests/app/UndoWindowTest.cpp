// Undo and redo in the real application, through its menus and keys: steps, titles, Delete, Properties, history.
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "fw/dialogs/Dialog.h"
#include "fw/docview/MDIChild.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"
#include "skeleton/dialogs/PositionDlg.h"
#include "skeleton/dialogs/SelectObjectsDlg.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"
#include "ui/ObjectPropertiesDlg.h"
#include "ui/UndoHistoryWindow.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QUndoView>
#include <QtTest>

#include <string>
#include <vector>

using apptest::FindItem;
using apptest::RunningApp;

namespace {

constexpr int kDragSteps = 5;

} // namespace

class UndoWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void moveUndoRedoDeleteUndoThroughKeysAndMenus();
    void propertiesOkIsOneStep();
    void undoHistoryJumpsToAStep();
    void bonePositionAndAssignmentAreSteps();
    void cutCopyAndPasteThroughTheKeys();

private:
    // The Edit menu as the user opens it: its items updated; then the item with id.
    QAction *EditItem(unsigned id);
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Drag(QPoint from, QPoint to);
    void ChooseMode(scene::SelectionMode mode);
    QString Title() const { return running->ActiveChild()->GetSubWindow()->windowTitle(); }

    RunningApp *running = nullptr;
    CEditorView *view = nullptr;
    CVorpelanDoc *document = nullptr;
    CModel *crate = nullptr;
};

void UndoWindowTest::init() {
    running = new RunningApp;
    // As the program's message loop does: idle work between events, counted selections among it.
    running->App().StartIdleProcessing();
    view = running->StartEditing();
    QVERIFY(view);
    document = view->GetDocument();
    QVERIFY(running->AddSampleModel());
    QCOMPARE(document->objects.GetCount(), 1);
    crate = static_cast<CModel *>(document->objects.GetHead());
    // Saved as it stands: the adding is behind the clean state.
    document->SetModifiedFlag(false);
    QCOMPARE(Title(), QStringLiteral("ani1"));
    // Objects mode, as the user picks it from the dialog bar's box.
    ChooseMode(scene::SelectionMode::Objects);
    view->GetWidget()->setFocus();
    QTRY_VERIFY(view->GetWidget()->hasFocus());
}

void UndoWindowTest::ChooseMode(scene::SelectionMode mode) { running->ChooseSelectionMode(mode); }

void UndoWindowTest::cleanup() {
    fw::SetDialogShownHook(nullptr);
    running->messages.answer = fw::kIdNo;
    running->App().StopIdleProcessing();
    delete running;
    running = nullptr;
}

QAction *UndoWindowTest::EditItem(unsigned id) {
    for (QMenu *menu : running->TopMenus())
        if (QAction *item = FindItem(menu, id)) {
            emit menu->aboutToShow();
            return item;
        }
    return nullptr;
}

void UndoWindowTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(view->GetWidget(), key, modifiers);
}

void UndoWindowTest::Drag(QPoint from, QPoint to) { apptest::Drag(view->GetWidget(), from, to, kDragSteps); }

void UndoWindowTest::moveUndoRedoDeleteUndoThroughKeysAndMenus() {
    Key(Qt::Key_A); // Select all
    QCOMPARE(crate->IsSelected(), 1);
    QTRY_COMPARE(view->editContext.selectedCount, 1);
    QCOMPARE(EditItem(ID_EDIT_UNDO)->text(), QStringLiteral("&Undo Add model\tCtrl+Z"));
    QCOMPARE(EditItem(ID_EDIT_REDO)->isEnabled(), false);
    QCOMPARE(EditItem(ID_EDIT_REDO)->text(), QStringLiteral("&Redo\tCtrl+Y"));

    // Move: one drag, one step.
    Key(Qt::Key_M);
    const Vector3 start = crate->position;
    const QPoint centre(view->GetWidget()->width() / 2, view->GetWidget()->height() / 2);
    Drag(centre, centre + QPoint(40, -20));
    const Vector3 moved = crate->position;
    QVERIFY(moved.x != start.x || moved.y != start.y || moved.z != start.z);
    QCOMPARE(document->undoStack.count(), 2);
    QCOMPARE(EditItem(ID_EDIT_UNDO)->text(), QStringLiteral("&Undo Move\tCtrl+Z"));
    QVERIFY(EditItem(ID_EDIT_UNDO)->isEnabled());
    QCOMPARE(Title(), QStringLiteral("ani1*"));

    // Ctrl+Z: back where it was, and back at the saved state.
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(crate->position.x, start.x);
    QCOMPARE(crate->position.y, start.y);
    QCOMPARE(crate->position.z, start.z);
    QCOMPARE(Title(), QStringLiteral("ani1"));
    QVERIFY(!document->IsModified());
    QCOMPARE(EditItem(ID_EDIT_REDO)->text(), QStringLiteral("&Redo Move\tCtrl+Y"));

    // Ctrl+Y: moved again.
    Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(crate->position.x, moved.x);
    QCOMPARE(crate->position.y, moved.y);
    QCOMPARE(crate->position.z, moved.z);
    QCOMPARE(Title(), QStringLiteral("ani1*"));

    // Delete: gone, and nothing is left to delete.
    Key(Qt::Key_Delete);
    QCOMPARE(document->objects.GetCount(), 0);
    QCOMPARE(view->editContext.selectedCount, 0);
    QCOMPARE(EditItem(ID_OBJECTS_DELETE)->isEnabled(), false);
    QCOMPARE(EditItem(ID_EDIT_UNDO)->text(), QStringLiteral("&Undo Delete\tCtrl+Z"));

    // Ctrl+Z: the same crate back, selected, where the move left it.
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(document->objects.GetCount(), 1);
    QCOMPARE(document->objects.GetHead(), static_cast<CSceneObject *>(crate));
    QCOMPARE(crate->IsSelected(), 1);
    QCOMPARE(view->editContext.selectedCount, 1);
    QCOMPARE(crate->position.x, moved.x);
    QCOMPARE(EditItem(ID_EDIT_REDO)->text(), QStringLiteral("&Redo Delete\tCtrl+Y"));

    // The menu items do the same as the keys: Redo deletes again, Undo brings it back.
    EditItem(ID_EDIT_REDO)->trigger();
    QCOMPARE(document->objects.GetCount(), 0);
    EditItem(ID_EDIT_UNDO)->trigger();
    QCOMPARE(document->objects.GetCount(), 1);
    // Ctrl+Shift+Z is Redo too, Alt+Backspace Undo.
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(document->objects.GetCount(), 0);
    Key(Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(document->objects.GetCount(), 1);

    // Closing asks to save exactly while the title says there are changes.
    QCOMPARE(Title(), QStringLiteral("ani1*"));
    running->messages.messages.clear();
    running->messages.answer = fw::kIdCancel;
    QVERIFY(running->Execute(ID_FILE_CLOSE));
    QCOMPARE(running->messages.messages.size(), std::size_t(1));
    QCOMPARE(running->messages.messages[0].text, std::string("Save changes to ani1?"));
    Key(Qt::Key_Z, Qt::ControlModifier); // back at the saved state
    QCOMPARE(Title(), QStringLiteral("ani1"));
    running->messages.messages.clear();
    QVERIFY(running->Execute(ID_FILE_CLOSE));
    QVERIFY(running->messages.messages.empty());
    QTRY_VERIFY(running->ActiveView() == nullptr);
}

void UndoWindowTest::propertiesOkIsOneStep() {
    Key(Qt::Key_A);
    QTRY_COMPARE(view->editContext.selectedCount, 1);
    int shown = 0;
    fw::SetDialogShownHook([&shown](CDialog &dialog) {
        auto *properties = dynamic_cast<CObjectPropertiesDlg *>(&dialog);
        if (!properties)
            return;
        ++shown;
        QCOMPARE(QString::fromStdString(properties->KindText()), QStringLiteral("Model"));
        properties->PositionBox(1)->setValue(12.5);
        properties->AngleBox(2)->setValue(400.0); // beyond a turn: the box keeps to its range
        properties->SetColor({1.0f, 0.0f, 0.5f});
        dialog.accept();
    });
    QVERIFY(EditItem(ID_OBJECTS_PROPERTIES)->isEnabled());
    EditItem(ID_OBJECTS_PROPERTIES)->trigger();
    QCOMPARE(shown, 1);
    QCOMPARE(document->undoStack.count(), 2);
    QCOMPARE(EditItem(ID_EDIT_UNDO)->text(), QStringLiteral("&Undo Properties\tCtrl+Z"));
    QCOMPARE(crate->position.y, 12.5f);
    QCOMPARE(crate->angles[2], 360.0f);
    QCOMPARE(crate->color[0], 1.0f);
    QCOMPARE(crate->color[2], 0.5f);
    QCOMPARE(crate->position.x, 0.0f); // untouched boxes keep their values
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(crate->position.y, 0.0f);
    QCOMPARE(crate->angles[2], 0.0f);
    QCOMPARE(crate->color[0], 0.0f);
    QCOMPARE(crate->color[1], 1.0f);

    // Cancel is no step; neither is OK with nothing changed.
    fw::SetDialogShownHook([](CDialog &dialog) { dialog.reject(); });
    EditItem(ID_OBJECTS_PROPERTIES)->trigger();
    fw::SetDialogShownHook([](CDialog &dialog) { dialog.accept(); });
    EditItem(ID_OBJECTS_PROPERTIES)->trigger();
    QCOMPARE(document->undoStack.index(), 1);
    QCOMPARE(document->undoStack.count(), 2);
}

void UndoWindowTest::undoHistoryJumpsToAStep() {
    Key(Qt::Key_A);
    Key(Qt::Key_M);
    const QPoint centre(view->GetWidget()->width() / 2, view->GetWidget()->height() / 2);
    Drag(centre, centre + QPoint(10, 0));
    const Vector3 afterFirst = crate->position;
    Drag(centre, centre + QPoint(0, 10));
    QCOMPARE(document->undoStack.count(), 3);

    QVERIFY(EditItem(ID_EDIT_UNDO_HISTORY)->isEnabled());
    EditItem(ID_EDIT_UNDO_HISTORY)->trigger();
    CUndoHistoryWindow *history = running->Frame()->GetUndoHistoryWindow();
    QVERIFY(history);
    QTRY_VERIFY(history->isVisible());
    QCOMPARE(history->View()->stack(), &document->undoStack);
    // The opened state, then Add model, Move, Move.
    QCOMPARE(history->View()->model()->rowCount(), 4);
    QCOMPARE(history->View()->model()->index(1, 0).data().toString(), QStringLiteral("Add model"));
    QCOMPARE(history->View()->model()->index(3, 0).data().toString(), QStringLiteral("Move"));
    history->View()->setCurrentIndex(history->View()->model()->index(2, 0));
    QCOMPARE(document->undoStack.index(), 2);
    QCOMPARE(crate->position.x, afterFirst.x);
    QCOMPARE(crate->position.z, afterFirst.z);
    history->View()->setCurrentIndex(history->View()->model()->index(0, 0));
    QCOMPARE(document->objects.GetCount(), 0); // before the crate was added

    // A second document's window brings its own stack into the list.
    CEditorView *second = running->NewDocument();
    QVERIFY(second);
    QTRY_COMPARE(history->View()->stack(), &second->GetDocument()->undoStack);
    QCOMPARE(history->View()->model()->rowCount(), 1);
}

void UndoWindowTest::bonePositionAndAssignmentAreSteps() {
    QVERIFY(running->AddSampleFigure());
    auto *figure = static_cast<CFigure *>(document->objects.GetTail());
    QCOMPARE(figure->kind, scene::ObjectKind::Figure);
    const int stepsBefore = document->undoStack.count();

    // Vertex mode: every vertex selected, then given to the head through the menu.
    ChooseMode(scene::SelectionMode::Vertex);
    Key(Qt::Key_A);
    crate->SetSelected(0); // the bone commands want one object
    QTRY_COMPARE(view->editContext.selectedCount, 1);
    CBone *head = figure->skeleton.FindBoneByName("Head", &figure->skeleton.root);
    QVERIFY(head);
    const std::vector<float> headWeights = head->weights;
    fw::SetDialogShownHook([](CDialog &dialog) {
        if (auto *select = dynamic_cast<CSelectObjectsDlg *>(&dialog)) {
            const auto rows = select->objectList->findItems(QStringLiteral("Head"), Qt::MatchExactly);
            QCOMPARE(rows.size(), 1);
            select->objectList->setCurrentItem(rows[0]);
        }
        dialog.accept();
    });
    QVERIFY(EditItem(ID_BONES_ASSIGN_VERTICES)->isEnabled());
    EditItem(ID_BONES_ASSIGN_VERTICES)->trigger();
    QCOMPARE(document->undoStack.count(), stepsBefore + 1);
    QCOMPARE(EditItem(ID_EDIT_UNDO)->text(), QStringLiteral("&Undo Assign vertices\tCtrl+Z"));
    QVERIFY(head->weights != headWeights);
    Key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(head->weights == headWeights);

    // Bones mode: the head selected, its orientation typed in the Position dialog.
    ChooseMode(scene::SelectionMode::Bones);
    figure->skeleton.selectedBone = head->id;
    const Vector3 rotBefore = head->rot;
    fw::SetDialogShownHook([](CDialog &dialog) {
        auto *position = dynamic_cast<CPositionDlg *>(&dialog);
        QVERIFY(position);
        for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
            edit->setText(QStringLiteral("20"));
        dialog.accept();
    });
    const QPoint centre(view->GetWidget()->width() / 2, view->GetWidget()->height() / 2);
    view->EditBonePosition();
    QCOMPARE(head->rot.x, 20.0f);
    QCOMPARE(EditItem(ID_EDIT_UNDO)->text(), QStringLiteral("&Undo Bone position\tCtrl+Z"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(head->rot.x, rotBefore.x);
    QCOMPARE(head->rot.y, rotBefore.y);
    QCOMPARE(head->rot.z, rotBefore.z);
    // A bone drag with the rotate tool: one step, named for it.
    Key(Qt::Key_R);
    Drag(centre, centre + QPoint(15, 5));
    QVERIFY(figure->skeleton.GetSelectedBone());
    QCOMPARE(EditItem(ID_EDIT_UNDO)->text(), QStringLiteral("&Undo Bone rotation\tCtrl+Z"));
}

void UndoWindowTest::cutCopyAndPasteThroughTheKeys() {
    Key(Qt::Key_A);
    QTRY_COMPARE(view->editContext.selectedCount, 1);
    Key(Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!document->IsModified());
    Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(document->objects.GetCount(), 2);
    QCOMPARE(crate->IsSelected(), 0); // the pasted copy is the selection now
    CSceneObject *copy = document->objects.GetTail();
    QCOMPARE(copy->IsSelected(), 1);
    QCOMPARE(view->editContext.selectedCount, 1);
    QCOMPARE(EditItem(ID_EDIT_UNDO)->text(), QStringLiteral("&Undo Paste\tCtrl+Z"));
    QCOMPARE(Title(), QStringLiteral("ani1*"));
    Key(Qt::Key_X, Qt::ControlModifier); // cuts the copy
    QCOMPARE(document->objects.GetCount(), 1);
    QCOMPARE(document->objects.GetHead(), static_cast<CSceneObject *>(crate));
    QCOMPARE(EditItem(ID_EDIT_UNDO)->text(), QStringLiteral("&Undo Cut\tCtrl+Z"));
    Key(Qt::Key_Insert, Qt::ShiftModifier); // pastes it again
    QCOMPARE(document->objects.GetCount(), 2);
    Key(Qt::Key_Delete, Qt::ShiftModifier); // and cuts it again
    QCOMPARE(document->objects.GetCount(), 1);
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(document->objects.GetCount(), 1);
    QCOMPARE(Title(), QStringLiteral("ani1"));
}

QTEST_MAIN(UndoWindowTest)
#include "UndoWindowTest.moc"
