// OpenGL errors raised while the editor draws or picks: each is shown in its box, and the program goes on.
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "fw/core/Messages.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"

#include <GL/gl.h>
#include <QMainWindow>
#include <QtTest>

#include <string>

using apptest::RunningApp;

namespace {

// Not a capability: glEnable answers GL_INVALID_ENUM.
constexpr GLenum kNoSuchCapability = 0xFFFF;
const std::string kInvalidEnumBox = "OpenGL Error: invalid enumerant";

// The sample crate, drawing as ever, but raising one GL error per draw while faulty.
class FaultyCrate : public CModel {
public:
    std::int32_t Draw(EditContext *ctx) override {
        if (faulty)
            glEnable(kNoSuchCapability);
        return CModel::Draw(ctx);
    }
    bool faulty = true;
};

} // namespace

class GLErrorReportTest : public QObject {
    Q_OBJECT

private slots:
    void errorsInDrawingAndPickingAreShownAndTheEditorGoesOn();
};

void GLErrorReportTest::errorsInDrawingAndPickingAreShownAndTheEditorGoesOn() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    auto *widget = apptest::WidgetOf(view);
    QVERIFY(widget);
    auto *crate = new FaultyCrate;
    QCOMPARE(crate->LoadModel(apptest::SamplePath("model.md2")), 1);
    view->GetDocument()->objects.AddTail(crate);
    std::vector<testsupport::RecordedMessage> &boxes = app.messages.messages;
    boxes.clear();

    // Drawing: the error is pending at the end of the frame and shown there, as a system-modal warning.
    view->Render();
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, kInvalidEnumBox);
    QCOMPARE(boxes[0].style, unsigned(fw::kMbSystemModal | fw::kMbIconWarning));

    // Picking: a rubber band over the view. The pass shows its error, the render after the selection
    // its own, and the selection made by the pass stands.
    app.ChooseSelectionMode(scene::SelectionMode::Objects); // renders: one more box
    QVERIFY(app.Execute(ID_TOOL_SELECT));
    QCOMPARE(boxes.size(), std::size_t(2));
    boxes.clear();
    const QPoint corner(widget->width() - 2, widget->height() - 2);
    apptest::Drag(widget, QPoint(2, 2), corner, 1);
    QCOMPARE(crate->IsSelected(), 1);
    QCOMPARE(boxes.size(), std::size_t(2));
    for (const auto &box : boxes)
        QCOMPARE(box.text, kInvalidEnumBox);

    // Nothing is left pending: once the fault is gone, frames and picks show no box, and the editor
    // is still there to draw them.
    boxes.clear();
    crate->faulty = false;
    view->Render();
    QVERIFY(view->SelectObjects(scene::PickOp::DeselectAll));
    QCOMPARE(crate->IsSelected(), 0);
    QVERIFY(boxes.empty());
    QVERIFY(app.Window()->isVisible());
    QVERIFY(!widget->IsPictureStale());
}

QTEST_MAIN(GLErrorReportTest)
#include "GLErrorReportTest.moc"
