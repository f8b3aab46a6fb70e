// Rigging the crate in the real application: a bare figure, bones placed by clicks, renamed, weighted, posed, saved,
// undone.
#include "RunningApp.h"

#include "FileChooserRecorder.h"
#include "doc/VorpelanDoc.h"
#include "fw/dialogs/Dialog.h"
#include "fw/docview/FilePrompt.h"
#include "res/ResourceIds.h"
#include "skeleton/BoneColours.h"
#include "skeleton/Figure.h"
#include "skeleton/SkeletonRecord.h"
#include "ui/BoneLegendWindow.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"
#include "ui/RigDialogs.h"
#include "ui/ViewCamera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using apptest::RunningApp;
using apptest::SamplePath;

namespace {

constexpr int kDragSteps = 4;
constexpr double kClickTolerancePixels = 1.5;

// Where the joint of bone stands in the view's client pixels, as the skeleton is drawn there.
QPointF JointInView(CEditorView &view, const CFigure &figure, const CBone &bone) {
    view.MakeCurrent();
    LoadCameraTransform(view.editContext);
    Matrix4 camera;
    GLdouble projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, camera.m);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Matrix4 frame = figure.skeleton.DrawnFrame(camera, *bone.parent);
    GLdouble model[16];
    for (int i = 0; i < 16; ++i)
        model[i] = frame.m[i];
    GLdouble x = 0, y = 0, z = 0;
    gluProject(bone.trans.x, bone.trans.y, bone.trans.z, model, projection, viewport, &x, &y, &z);
    return {x, view.glView.height - y};
}

int PixelsOfColour(const QImage &picture, const Vector3 &colour) {
    const QRgb wanted =
        qRgb(static_cast<int>(std::lround(colour.x * 255)), static_cast<int>(std::lround(colour.y * 255)),
             static_cast<int>(std::lround(colour.z * 255)));
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            count += std::abs(qRed(pixel) - qRed(wanted)) <= 2 && std::abs(qGreen(pixel) - qGreen(wanted)) <= 2 &&
                     std::abs(qBlue(pixel) - qBlue(wanted)) <= 2;
        }
    return count;
}

using apptest::IsEnabled;

} // namespace

class RigWindowTest : public QObject {
    Q_OBJECT

private slots:
    void rigTheCrateThroughTheControls();
};

void RigWindowTest::rigTheCrateThroughTheControls() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    auto *widget = apptest::WidgetOf(view);
    QVERIFY(widget);
    CVorpelanDoc *document = view->GetDocument();

    // The crate as a figure, the bones dialog cancelled: a root and one bone owning every vertex.
    {
        testsupport::FileChooserRecorder files({SamplePath("model.md2"), "", SamplePath("model.pcx")});
        QVERIFY(app.Execute(ID_OBJECTS_ADD_FIGURE));
        QCOMPARE(files.requests.size(), 3u);
    }
    QCOMPARE(document->objects.GetCount(), 1);
    auto *figure = static_cast<CFigure *>(document->objects.GetHead());
    CSkeleton &skeleton = figure->skeleton;
    QCOMPARE(skeleton.boneCount, 1);
    const std::int32_t vertexCount = figure->GetVertexCount();
    QVERIFY(vertexCount > 0);
    const int firstStep = document->undoStack.count();

    app.ChooseSelectionMode(scene::SelectionMode::Objects);
    QVERIFY(app.Execute(ID_EDIT_SELECT_ALL));
    QVERIFY(!IsEnabled(app, ID_BONES_ADD)); // only in Bones mode
    app.ChooseSelectionMode(scene::SelectionMode::Bones);
    QVERIFY(IsEnabled(app, ID_BONES_ADD));

    // Ins, then a click: the hinge hangs from the root with its joint under the pointer.
    const QPoint centre(widget->width() / 2, widget->height() / 2);
    const QPoint hingeClick = centre + QPoint(-40, 30);
    QTest::keyClick(widget, Qt::Key_Insert);
    QVERIFY(view->IsPlacingBone());
    QTest::mouseClick(widget, Qt::LeftButton, {}, hingeClick);
    QVERIFY(!view->IsPlacingBone());
    QCOMPARE(skeleton.boneCount, 2);
    CBone *hinge = &skeleton.bones[1];
    QCOMPARE(hinge->parent, &skeleton.root);
    QCOMPARE(skeleton.selectedBone, hinge->id);
    QPointF at = JointInView(*view, *figure, *hinge);
    QVERIFY2(std::hypot(at.x() - hingeClick.x(), at.y() - hingeClick.y()) < kClickTolerancePixels,
             qPrintable(QString("joint at %1, %2").arg(at.x()).arg(at.y())));
    QCOMPARE(document->undoStack.undoText(), QStringLiteral("Add bone"));

    // The toolbar's button and a second click: the lid hangs from the hinge, just selected.
    const QPoint lidClick = centre + QPoint(30, -25);
    QVERIFY(app.Execute(ID_BONES_ADD));
    QTest::mouseClick(widget, Qt::LeftButton, {}, lidClick);
    QCOMPARE(skeleton.boneCount, 3);
    hinge = &skeleton.bones[1];
    CBone *lid = &skeleton.bones[2];
    QCOMPARE(lid->parent, hinge);
    at = JointInView(*view, *figure, *lid);
    QVERIFY(std::hypot(at.x() - lidClick.x(), at.y() - lidClick.y()) < kClickTolerancePixels);

    // F2 names it; the dialog gets the name typed with blanks round it.
    fw::SetDialogShownHook([](CDialog &dialog) {
        if (auto *named = dynamic_cast<CBoneNameDlg *>(&dialog))
            named->findChild<QLineEdit *>()->setText(QStringLiteral("  Lid "));
        if (auto *weighted = dynamic_cast<CBoneWeightDlg *>(&dialog))
            weighted->findChild<QDoubleSpinBox *>()->setValue(1.0);
        dialog.accept();
    });
    QTest::keyClick(widget, Qt::Key_F2);
    QCOMPARE(QString::fromStdString(skeleton.bones[2].name), QStringLiteral("Lid"));
    QCOMPARE(document->undoStack.undoText(), QStringLiteral("Rename bone"));

    // Vertex mode: a band over the upper half, and those vertices go wholly to the lid.
    app.ChooseSelectionMode(scene::SelectionMode::Vertex);
    QVERIFY(app.Execute(ID_TOOL_SELECT));
    apptest::Drag(widget, QPoint(2, 2), QPoint(widget->width() - 2, centre.y()), kDragSteps);
    int selected = 0;
    for (std::int32_t i = 0; i < vertexCount; ++i)
        selected += figure->vertexSelected[i] ? 1 : 0;
    QVERIFY(selected > 0 && selected < vertexCount);
    QVERIFY(app.Execute(ID_BONES_ASSIGN_WEIGHT));
    fw::SetDialogShownHook(nullptr);
    QCOMPARE(document->undoStack.undoText(), QStringLiteral("Assign"));
    for (std::int32_t i = 0; i < vertexCount; ++i) {
        QCOMPARE(skeleton.bones[2].weights[static_cast<std::size_t>(i)], figure->vertexSelected[i] ? 1.0f : 0.0f);
        QCOMPARE(skeleton.bones[0].weights[static_cast<std::size_t>(i)], figure->vertexSelected[i] ? 0.0f : 1.0f);
    }

    // Coloured by bone: the lid's colour and the body's both show, the lid's vertices white as well.
    QVERIFY(app.Execute(ID_BONES_COLOURS));
    QCOMPARE(apptest::FindItem(app, ID_BONES_COLOURS)->isChecked() || figure->showWeightColours, true);
    view->Render();
    const QImage coloured = widget->grab().toImage();
    QVERIFY(PixelsOfColour(coloured, BoneColour(0)) > 0);
    QVERIFY(PixelsOfColour(coloured, kSelectedBoneVertexColour) > 0);
    // The legend names each bone beside its colour, the selected one in bold.
    QVERIFY(view->BoneLegend() && view->BoneLegend()->isVisible());
    QListWidget *legend = view->BoneLegend()->List();
    QCOMPARE(legend->count(), skeleton.boneCount + 1);
    QCOMPARE(legend->item(2)->text(), QStringLiteral("Lid"));
    QVERIFY(legend->item(2)->font().bold());
    QVERIFY(!legend->item(0)->font().bold());
    // The README's picture of the coloured assignment.
    if (const QByteArray shot = qgetenv("MAROVEX_SCREENSHOT"); !shot.isEmpty())
        QVERIFY(widget->grabFramebuffer().convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(shot)));

    // Bones mode: a rotate drag from the hinge turns it, and only the lid's vertices move.
    app.ChooseSelectionMode(scene::SelectionMode::Bones);
    std::vector<Vector3> before(figure->vertices.get(), figure->vertices.get() + vertexCount);
    QVERIFY(app.Execute(ID_TOOL_ROTATE));
    const QPoint hingeNow = JointInView(*view, *figure, skeleton.bones[1]).toPoint();
    apptest::Drag(widget, hingeNow, hingeNow + QPoint(25, 10), kDragSteps);
    QCOMPARE(skeleton.selectedBone, skeleton.bones[1].id);
    QCOMPARE(document->undoStack.undoText(), QStringLiteral("Bone rotation"));
    view->Render();
    int moved = 0;
    for (std::int32_t i = 0; i < vertexCount; ++i) {
        const Vector3 &now = figure->vertices[i];
        const bool differs = now.x != before[static_cast<std::size_t>(i)].x ||
                             now.y != before[static_cast<std::size_t>(i)].y ||
                             now.z != before[static_cast<std::size_t>(i)].z;
        QCOMPARE(differs, figure->vertexSelected[i] != 0);
        moved += differs;
    }
    QCOMPARE(moved, selected);

    // Save bones file: what it holds reads back to the same tree.
    QTemporaryDir folder;
    const std::string bonesPath = folder.filePath("crate.bon").toStdString();
    bool askedToSave = false;
    const fw::FilePromptHook previous = fw::SetFilePromptHook([&](const fw::FilePromptRequest &request) {
        askedToSave = !request.openDialog;
        return bonesPath;
    });
    QVERIFY(app.Execute(ID_BONES_SAVE));
    fw::SetFilePromptHook(previous);
    QVERIFY(askedToSave);
    QCOMPARE(skeleton.bonesPath, bonesPath);
    CSkeleton again;
    QCOMPARE(again.LoadBones(bonesPath, vertexCount), 1);
    skel::SkeletonRecord written, read;
    skel::RecordSkeleton(skeleton, written);
    skel::RecordSkeleton(again, read);
    QCOMPARE(read.bones.size(), written.bones.size());
    for (std::size_t i = 0; i < read.bones.size(); ++i) {
        QCOMPARE(read.bones[i].name, written.bones[i].name);
        QCOMPARE(read.bones[i].parent, written.bones[i].parent);
        QCOMPARE(read.bones[i].trans.x, written.bones[i].trans.x);
        QCOMPARE(read.bones[i].trans.y, written.bones[i].trans.y);
        QCOMPARE(read.bones[i].trans.z, written.bones[i].trans.z);
        QCOMPARE(read.bones[i].rot.y, written.bones[i].rot.y);
        QVERIFY(read.bones[i].weights == written.bones[i].weights);
    }

    // Every step undone: the bare figure again.
    while (document->undoStack.count() > firstStep && document->undoStack.canUndo() &&
           document->undoStack.index() > firstStep)
        QVERIFY(app.Execute(ID_EDIT_UNDO));
    QCOMPARE(skeleton.boneCount, 1);
    QCOMPARE(skeleton.bones[0].weights, std::vector<float>(static_cast<std::size_t>(vertexCount), 1.0f));
}

QTEST_MAIN(RigWindowTest)
#include "RigWindowTest.moc"
