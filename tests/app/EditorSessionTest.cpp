// A whole editing session in the real application, also the program scripts/leakcheck.sh runs under
// valgrind: new document, the sample figure and crate, selection in every mode, drags, every dialog, close.
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "fw/core/Messages.h"
#include "fw/dialogs/Dialog.h"
#include "glview/AboutDlg.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"
#include "skeleton/dialogs/PositionDlg.h"
#include "skeleton/dialogs/SelectObjectsDlg.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"
#include "ui/OptionsDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include <map>
#include <string>
#include <typeinfo>

using apptest::RunningApp;

namespace {

// How long a step may take to settle: generous, since the leak check runs the session under valgrind.
constexpr int kSettleMs = 120000;
// Mouse steps of a drag, and the margin a rubber band keeps from the view's edges.
constexpr int kDragSteps = 4;
constexpr int kBandMargin = 4;

// Answers every dialog with OK, choosing the first name where a list asks for one; counts them by class.
class DialogAnswers {
public:
    DialogAnswers() {
        fw::SetDialogShownHook([this](CDialog &dialog) {
            ++shown[typeid(dialog).name()];
            if (auto *select = dynamic_cast<CSelectObjectsDlg *>(&dialog))
                select->objectList->setCurrentRow(0);
            // A turned bone may show angles outside the dialog's range: type ones inside it.
            if (dynamic_cast<CPositionDlg *>(&dialog))
                for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
                    edit->setText(QStringLiteral("10"));
            dialog.accept();
            // A dialog that refused its values stays open; leave it rather than hang the session.
            if (dialog.isVisible()) {
                ++refused;
                dialog.reject();
            }
        });
    }
    ~DialogAnswers() { fw::SetDialogShownHook(nullptr); }
    DialogAnswers(const DialogAnswers &) = delete;
    DialogAnswers &operator=(const DialogAnswers &) = delete;

    template <typename Dlg> int Count() const {
        const auto found = shown.find(typeid(Dlg).name());
        return found == shown.end() ? 0 : found->second;
    }

    int refused = 0;

private:
    std::map<std::string, int> shown;
};

} // namespace

class EditorSessionTest : public QObject {
    Q_OBJECT

private slots:
    void wholeSession();

private:
    void ChooseMode(scene::SelectionMode mode);
    void Drag(QPoint from, QPoint to);
    void BandOverTheView();

    RunningApp *running = nullptr;
    CEditorView *view = nullptr;
    CEditorViewWidget *widget = nullptr;
};

// As the user does it: the dialog bar's combo, then its handler.
void EditorSessionTest::ChooseMode(scene::SelectionMode mode) {
    running->ChooseSelectionMode(mode);
    QCOMPARE(view->editContext.selectionMode, mode);
}

void EditorSessionTest::Drag(QPoint from, QPoint to) { apptest::Drag(widget, from, to, kDragSteps); }

void EditorSessionTest::BandOverTheView() {
    QVERIFY(running->Execute(ID_TOOL_SELECT));
    Drag(QPoint(kBandMargin, kBandMargin), QPoint(widget->width() - kBandMargin, widget->height() - kBandMargin));
}

void EditorSessionTest::wholeSession() {
    RunningApp app;
    running = &app;
    // As the program's message loop does: idle work between events, counted selections among it.
    app.App().StartIdleProcessing();
    view = app.StartEditing();
    QVERIFY(view);
    widget = apptest::WidgetOf(view);
    QVERIFY(widget);
    CVorpelanDoc *document = view->GetDocument();
    DialogAnswers dialogs;

    QVERIFY(app.AddSampleFigure());
    QCOMPARE(document->objects.GetCount(), 1);
    auto *figure = static_cast<CFigure *>(document->objects.GetHead());
    QVERIFY(figure->skeleton.boneCount > 0);
    QVERIFY(app.Execute(ID_VIEW_TEXTURED));
    const QPoint centre(widget->width() / 2, widget->height() / 2);

    // Objects: a band selects the figure, then it is moved and turned.
    ChooseMode(scene::SelectionMode::Objects);
    BandOverTheView();
    QCOMPARE(figure->IsSelected(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(view->editContext.selectedCount, 1, kSettleMs); // counted at idle
    QVERIFY(app.Execute(ID_TOOL_MOVE));
    Drag(centre, centre + QPoint(30, 10));
    QVERIFY(app.Execute(ID_TOOL_ROTATE));
    Drag(centre, centre + QPoint(-20, 15));

    // Vertex: a band selects the vertices, which go to a bone, are listed, and are moved.
    ChooseMode(scene::SelectionMode::Vertex);
    BandOverTheView();
    QTRY_COMPARE_WITH_TIMEOUT(view->editContext.selectedCount, 1, kSettleMs);
    QVERIFY(app.Execute(ID_BONES_ASSIGN_VERTICES));
    QVERIFY(app.Execute(ID_BONES_SHOW_ASSIGNMENT));
    QCOMPARE(dialogs.Count<CSelectObjectsDlg>(), 2);
    QVERIFY(app.Execute(ID_TOOL_MOVE));
    Drag(centre, centre + QPoint(5, -5));

    // Bones: a press picks the nearest bone, a drag turns it, a right press edits its position.
    ChooseMode(scene::SelectionMode::Bones);
    QVERIFY(app.Execute(ID_TOOL_ROTATE));
    Drag(centre, centre + QPoint(12, 6));
    QVERIFY(figure->skeleton.GetSelectedBone());
    QCOMPARE(view->editContext.selectedCount, 1);
    QTest::mouseClick(widget, Qt::RightButton, {}, centre);
    QCOMPARE(dialogs.Count<CPositionDlg>(), 1);
    QCOMPARE(dialogs.refused, 0);

    // View: the camera pans, orbits and zooms.
    ChooseMode(scene::SelectionMode::View);
    for (unsigned tool : {ID_TOOL_MOVE, ID_TOOL_ROTATE, ID_TOOL_SIZE}) {
        QVERIFY(app.Execute(tool));
        Drag(centre, centre + QPoint(8, 8));
    }
    QCOMPARE(QString::fromStdString(view->GetWindowText()), QStringLiteral("Custom"));

    // Camera: no band; the move tool drags the selected objects.
    ChooseMode(scene::SelectionMode::Camera);
    QVERIFY(app.Execute(ID_TOOL_MOVE));
    Drag(centre, centre + QPoint(-6, 4));

    // The crate joins; everything is selected, deselected, and drawn in every render mode.
    QVERIFY(app.AddSampleModel());
    QCOMPARE(document->objects.GetCount(), 2);
    ChooseMode(scene::SelectionMode::Objects);
    QVERIFY(app.Execute(ID_EDIT_SELECT_ALL));
    QTRY_COMPARE_WITH_TIMEOUT(view->editContext.selectedCount, 2, kSettleMs);
    QVERIFY(app.Execute(ID_EDIT_DESELECT_ALL));
    ChooseMode(scene::SelectionMode::View); // the filled render modes are offered there only
    for (unsigned mode : {ID_VIEW_WIREFRAME, ID_VIEW_WIREFRAME_NO_BACK, ID_VIEW_SHADED, ID_VIEW_TEXTURED})
        QVERIFY2(app.Execute(mode), QByteArray::number(mode));

    // The remaining dialogs.
    QVERIFY(app.Execute(ID_TOOLS_OPTIONS));
    QVERIFY(app.Execute(ID_APP_ABOUT));
    QCOMPARE(dialogs.Count<COptionsDlg>(), 1);
    QCOMPARE(dialogs.Count<CAboutDlg>(), 1);

    // Close without saving.
    app.messages.answer = fw::kIdNo;
    QVERIFY(app.Execute(ID_FILE_CLOSE));
    QTRY_VERIFY_WITH_TIMEOUT(app.ActiveView() == nullptr, kSettleMs);
    app.App().StopIdleProcessing();
    view = nullptr;
    widget = nullptr;
    running = nullptr;
}

QTEST_MAIN(EditorSessionTest)
#include "EditorSessionTest.moc"
