// "&Objects" > "&IK" in the running editor: a Move drag of a bone's end turns its chain to the pointer, as one step.
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"
#include "skeleton/Matrix4Math.h"
#include "skeleton/SkeletonIk.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"
#include "ui/ViewCamera.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QAction>
#include <QtTest>

#include <cmath>

using apptest::RunningApp;

namespace {

// Where a scene point shows in the view's client pixels, through the view's own GL state.
QPointF InView(CEditorView &view, const Vector3 &point) {
    view.MakeCurrent();
    LoadCameraTransform(view.editContext);
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble x = 0, y = 0, z = 0;
    gluProject(point.x, point.y, point.z, model, projection, viewport, &x, &y, &z);
    return {x, view.glView.height - y};
}

using apptest::IsEnabled;

bool Checked(RunningApp &app, unsigned id) {
    QAction *item = apptest::FindItem(app, id);
    return item && item->isChecked();
}

} // namespace

class IkWindowTest : public QObject {
    Q_OBJECT

private slots:
    void aDraggedBoneEndFollowsThePointerByTurningItsChain();
};

void IkWindowTest::aDraggedBoneEndFollowsThePointerByTurningItsChain() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    auto *widget = apptest::WidgetOf(view);
    QVERIFY(widget);
    QVERIFY(app.AddSampleFigure());
    CVorpelanDoc *document = view->GetDocument();
    auto *figure = static_cast<CFigure *>(document->objects.GetHead());
    CSkeleton &skeleton = figure->skeleton;
    CBone *arm = skeleton.FindBoneByName("RightArm", &skeleton.root);
    QVERIFY(arm);

    // Not before Bones mode has a bone selected.
    QVERIFY(!IsEnabled(app, ID_OBJECTS_IK));
    app.ChooseSelectionMode(scene::SelectionMode::Bones);
    QVERIFY(!IsEnabled(app, ID_OBJECTS_IK));
    skeleton.selectedBone = arm->id;
    QVERIFY(IsEnabled(app, ID_OBJECTS_IK));
    QVERIFY(app.Execute(ID_OBJECTS_IK));
    QVERIFY(view->inverseKinematics);
    for (QMenu *menu : app.TopMenus())
        apptest::UpdateMenus(menu);
    QVERIFY(Checked(app, ID_OBJECTS_IK));
    QVERIFY(app.Execute(ID_TOOL_MOVE));

    // A click half way along the arm picks a bone there: the one the drag pulls.
    const Matrix4 armFrame = skeleton.DrawnFrame(IdentityMatrix(), *arm);
    const QPointF armJoint = InView(*view, {armFrame.m[12], armFrame.m[13], armFrame.m[14]});
    const QPoint from = ((armJoint + InView(*view, skel::BoneEndInScene(skeleton, *arm))) / 2).toPoint();
    QTest::mouseClick(widget, Qt::LeftButton, {}, from);
    CBone *pulled = skeleton.GetSelectedBone();
    QVERIFY(pulled && pulled->child && pulled->parent && pulled->parent != &skeleton.root);
    CBone *above = pulled->parent;
    const Vector3 pulledTrans = pulled->trans;
    const Vector3 pulledTurn = pulled->rot, aboveTurn = above->rot;
    const int steps = document->undoStack.count();
    const QPointF end = InView(*view, skel::BoneEndInScene(skeleton, *pulled));
    const QPoint delta(18, 12);
    const QPoint to = from + delta;
    QVERIFY(widget->rect().contains(from) && widget->rect().contains(to));
    const std::int32_t picked = pulled->id;
    apptest::Drag(widget, from, to, 6);

    QCOMPARE(skeleton.selectedBone, picked);
    // The end moved with the pointer, by turns alone: the arm keeps its joint.
    const QPointF now = InView(*view, skel::BoneEndInScene(skeleton, *pulled));
    const QPointF wanted = end + QPointF(delta);
    QVERIFY2(std::hypot(now.x() - wanted.x(), now.y() - wanted.y()) < 3.0,
             qPrintable(QString("end at %1, %2 for %3, %4").arg(now.x()).arg(now.y()).arg(wanted.x()).arg(wanted.y())));
    QCOMPARE(pulled->trans.x, pulledTrans.x);
    QCOMPARE(pulled->trans.y, pulledTrans.y);
    QCOMPARE(pulled->trans.z, pulledTrans.z);
    QVERIFY(pulled->rot.x != pulledTurn.x || pulled->rot.y != pulledTurn.y || pulled->rot.z != pulledTurn.z);

    // One step, taken back whole.
    QCOMPARE(document->undoStack.count(), steps + 1);
    QVERIFY(app.Execute(ID_EDIT_UNDO));
    QCOMPARE(pulled->rot.x, pulledTurn.x);
    QCOMPARE(pulled->rot.y, pulledTurn.y);
    QCOMPARE(pulled->rot.z, pulledTurn.z);
    QCOMPARE(above->rot.x, aboveTurn.x);
    QCOMPARE(above->rot.y, aboveTurn.y);
    QCOMPARE(above->rot.z, aboveTurn.z);

    // IK off again: the same drag moves the bone itself, as before.
    QVERIFY(app.Execute(ID_OBJECTS_IK));
    QVERIFY(!view->inverseKinematics);
    apptest::Drag(widget, from, to, 6);
    QVERIFY(pulled->trans.x != pulledTrans.x || pulled->trans.y != pulledTrans.y || pulled->trans.z != pulledTrans.z);
}

QTEST_MAIN(IkWindowTest)
#include "IkWindowTest.moc"
