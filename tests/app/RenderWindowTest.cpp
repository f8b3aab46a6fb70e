// Tools > Render and Configure Renderer in the running editor: the frames written, the views left as they were.
#include "ModalAnswer.h"
#include "PicturePixels.h"
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"
#include "ui/render/ConfigureRendererDlg.h"
#include "ui/render/RenderDlg.h"
#include "ui/render/RenderSettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using apptest::RunningApp;

// Drives the render and the renderer settings dialogs inside a running application and checks the
// image files, the stored settings and the editor's state afterwards. Each test starts its own
// application, adds the sample crate and gives it a short animation. The dialogs are answered from
// a hook, which has to be set before the command is executed, because the command comes back only
// when its dialog has closed. A flag set by the hook proves that the expected dialog appeared.
class RenderWindowTest : public QObject {
    Q_OBJECT

private slots:
    void renderWritesTheFramesAndLeavesTheViewsAlone();
    void configureRendererKeepsItsSettingsForTheNextRender();
    // Qt Test calls this after each test function, even one that returned early on a failure, so a
    // hook that refers to locals of that function is not left for the next.
    void cleanup() { fw::SetDialogShownHook(nullptr); }
};

namespace {

// The crate sliding from one keyframe to the next over three in-betweens: five frames, showing frame 2.
CModel *SlidingCrate(CVorpelanDoc &document) {
    // The cast holds only if the sample model was added first and heads the object list.
    auto *crate = static_cast<CModel *>(document.objects.GetHead());
    anim::CAnimation animation;
    crate->position = {0, -12, 0};
    animation.CaptureInto(0, {crate});
    anim::Keyframe second = animation.keyframes[0];
    second.poses[crate->serial].position = {0, 12, 0};
    animation.InsertKeyframe(0, second);
    animation.keyframes[0].steps = 3;
    // Counted from 0, so 1 is an in-between. A render that left the timeline on its first or last
    // frame would be noticed.
    document.timeline.Restore(animation, 1);
    return crate;
}

using testsupport::DifferentPixels;

// Answers the Render dialog with folder and name, or fails the test for any other dialog.
void AnswerRender(const QString &folder, const QString &name, bool &answered) {
    // The texts are copied, but answered is held by reference and must live as long as the hook is
    // set.
    fw::SetDialogShownHook([folder, name, &answered](CDialog &dialog) {
        auto *render = dynamic_cast<CRenderDlg *>(&dialog);
        // The flag stays false here, so the caller's check of it fails the test.
        if (!render)
            return dialog.reject();
        answered = true;
        // The dialog counts frames from 1, unlike the timeline, and starts with the whole
        // animation.
        QCOMPARE(render->firstBox->value(), 1);
        QCOMPARE(render->lastBox->value(), 5);
        render->folderEdit->setText(folder);
        render->nameEdit->setText(name);
        QTest::mouseClick(testsupport::FindButton(dialog, "OK"), Qt::LeftButton);
        // If OK did not close the dialog, this does; otherwise the command would never return and
        // the test would hang.
        if (dialog.isVisible())
            dialog.reject();
    });
}

} // namespace

void RenderWindowTest::renderWritesTheFramesAndLeavesTheViewsAlone() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    QVERIFY(app.AddSampleModel());
    CVorpelanDoc *document = view->GetDocument();
    CModel *crate = SlidingCrate(*document);
    document->OnSceneChanged();
    auto *widget = apptest::WidgetOf(view);
    QVERIFY(widget);
    view->MakeCurrent();
    QOpenGLContext *viewContext = QOpenGLContext::currentContext();
    QVERIFY(viewContext);
    const QImage picture = widget->grabFramebuffer();
    // Read after the grab, so that drawing caused by the grab itself is not counted. For the same
    // reason the count is compared before the second grab below.
    const std::int64_t renders = view->renderCount;
    const Vector3 standing = crate->position;
    const int steps = document->undoStack.count();

    render::RenderSettings settings;
    settings.width = 120;
    settings.height = 90;
    // The dialog has no part in the size here: 120 x 90 must reach the frames through the stored
    // settings.
    render::SaveRenderSettings(settings);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // None of these nested folders exists yet, so the render has to make them all.
    const QString out = folder.filePath("frames/of/the/take");
    bool answered = false;
    AnswerRender(out, "take", answered);
    QVERIFY(app.Execute(ID_TOOLS_RENDER));
    QVERIFY(answered);
    QVERIFY(app.messages.messages.empty());

    // Five frames in a folder made for them.
    const QStringList files = QDir(out).entryList({"*.png"}, QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList({"take_0001.png", "take_0002.png", "take_0003.png", "take_0004.png", "take_0005.png"}));
    // Indexes 0, 2 and 4 are frames 1, 3 and 5: the two keyframes and the point halfway.
    const QImage first(QDir(out).filePath(files[0]));
    const QImage middle(QDir(out).filePath(files[2]));
    const QImage last(QDir(out).filePath(files[4]));
    QCOMPARE(first.size(), QSize(120, 90));
    QVERIFY(DifferentPixels(first, middle) > 50);
    QVERIFY(DifferentPixels(middle, last) > 50);
    QCOMPARE(app.Frame()->statusBar.GetPaneText(0), "Rendered 5 frames to " + out.toStdString() + ".");

    // The views drew nothing and show what they showed; the document is back on its frame.
    QCOMPARE(view->renderCount, renders);
    QCOMPARE(widget->grabFramebuffer(), picture);
    QCOMPARE(QOpenGLContext::currentContext(), viewContext);
    QCOMPARE(document->timeline.CurrentFrame(), 1);
    // The crate slides along y alone, so y shows whether it was put back.
    QCOMPARE(crate->position.y, standing.y);
    // Rendering changes nothing of the scene: no step.
    QCOMPARE(document->undoStack.count(), steps);
}

void RenderWindowTest::configureRendererKeepsItsSettingsForTheNextRender() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    QVERIFY(app.AddSampleModel());
    SlidingCrate(*view->GetDocument());
    // Starts from the defaults, because the click on the check box below toggles it and has to
    // turn it on.
    render::SaveRenderSettings(render::RenderSettings());

    bool configured = false;
    fw::SetDialogShownHook([&configured](CDialog &dialog) {
        auto *configure = dynamic_cast<CConfigureRendererDlg *>(&dialog);
        if (!configure)
            return dialog.reject();
        configured = true;
        configure->widthBox->setValue(64);
        configure->heightBox->setValue(48);
        configure->modeBox->setCurrentIndex(configure->modeBox->findText("Shaded"));
        // Aims at the box near the left edge, since a click in the middle of a wide check box can
        // miss its active part.
        QTest::mouseClick(configure->transparentCheck, Qt::LeftButton, {},
                          QPoint(4, configure->transparentCheck->height() / 2));
        // A transparent picture has no background colour to choose.
        QVERIFY(!configure->backgroundButton->isEnabled());
        configure->samplesBox->setCurrentIndex(configure->samplesBox->findText("Off"));
        QTest::mouseClick(testsupport::FindButton(dialog, "OK"), Qt::LeftButton);
    });
    QVERIFY(app.Execute(ID_TOOLS_CONFIGURE_RENDERER));
    QVERIFY(configured);
    // Read back from the store and not from the dialog, to show that OK saved them.
    const render::RenderSettings kept = render::LoadRenderSettings();
    QCOMPARE(kept.width, 64);
    QCOMPARE(kept.height, 48);
    QCOMPARE(kept.mode, scene::RenderMode::Shaded);
    QVERIFY(kept.transparent);
    // "Off" in the list is stored as 0 samples.
    QCOMPARE(kept.samples, 0);

    QTemporaryDir folder;
    bool answered = false;
    AnswerRender(folder.path(), "shaded", answered);
    QVERIFY(app.Execute(ID_TOOLS_RENDER));
    QVERIFY(answered);
    const QImage frame(folder.filePath("shaded_0003.png"));
    QCOMPARE(frame.size(), QSize(64, 48));
    QVERIFY(frame.hasAlphaChannel());
    // The crate does not reach the corner, so the transparent background shows there.
    QCOMPARE(qAlpha(frame.pixel(0, 0)), 0);
    // Shaded grey in the middle, opaque.
    QCOMPARE(qAlpha(frame.pixel(32, 24)), 255);
}

QTEST_MAIN(RenderWindowTest)
#include "RenderWindowTest.moc"
