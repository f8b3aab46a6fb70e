// Keyframes in the running editor through its own controls: add, turn the head, Steps, the slider, play and stop, MD2
// frames.
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "fw/dialogs/Dialog.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"
#include "ui/ObjectPropertiesDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <string>

using apptest::RunningApp;

class AnimationWindowTest : public QObject {
    Q_OBJECT

private slots:
    void keyframesPosedAndPlayedThroughTheControls();
    void md2FrameAndFollowThroughThePropertiesDialog();
    void cleanup() { fw::SetDialogShownHook(nullptr); }
};

void AnimationWindowTest::keyframesPosedAndPlayedThroughTheControls() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    auto *widget = apptest::WidgetOf(view);
    QVERIFY(widget);
    QVERIFY(app.AddSampleFigure());
    CVorpelanDoc *doc = view->GetDocument();
    doc::CTimeline &timeline = doc->timeline;
    auto *figure = static_cast<CFigure *>(doc->objects.GetHead());
    CDialogBar &bar = app.Frame()->dialogBar;

    // "&Frames", "&Add": a second keyframe, shown.
    QVERIFY(app.Execute(ID_FRAMES_ADD));
    QCOMPARE(timeline.animation.KeyframeCount(), 2);
    QCOMPARE(bar.FrameSlider()->maximum(), 1);
    QCOMPARE(bar.FrameSlider()->value(), 1);

    // Bones mode, the rotate tool, a press on a bone and a drag: the picked bone turns in frame2.
    app.ChooseSelectionMode(scene::SelectionMode::Bones);
    QVERIFY(app.Execute(ID_TOOL_ROTATE));
    const QPoint centre(widget->width() / 2, widget->height() / 3);
    apptest::Drag(widget, centre, centre + QPoint(30, 20), 5);
    CBone *bone = figure->skeleton.GetSelectedBone();
    QVERIFY(bone);
    const std::int32_t place = static_cast<std::int32_t>(bone - figure->skeleton.bones.get());
    QVERIFY(place >= 0 && place < figure->skeleton.boneCount);
    const anim::BonePose turned = timeline.animation.keyframes[1].poses.at(figure->serial).bones[place];
    const anim::BonePose rest = timeline.animation.keyframes[0].poses.at(figure->serial).bones[place];
    QVERIFY(turned.rot.x != rest.rot.x || turned.rot.y != rest.rot.y);

    // "Steps" on the first keyframe (its segment to frame2): a value out of range gets the range
    // message and is put back; 4 is taken.
    bar.FrameSlider()->setFocus();
    QTest::keyClick(bar.FrameSlider(), Qt::Key_Home);
    QCOMPARE(timeline.CurrentKeyframe(), 0);
    QLineEdit *steps = bar.StepsEdit();
    {
        testsupport::MessageRecorder recorder;
        steps->setFocus();
        steps->selectAll();
        QTest::keyClicks(steps, "120");
        QTest::keyClick(steps, Qt::Key_Return);
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(recorder.messages[0].text),
                 QStringLiteral("Please enter an integer between 0 and 99."));
        QCOMPARE(steps->text(), QStringLiteral("0"));
    }
    steps->selectAll();
    QTest::keyClicks(steps, "4");
    QTest::keyClick(steps, Qt::Key_Return);
    QCOMPARE(timeline.CurrentSteps(), 4);
    QCOMPARE(bar.FrameSlider()->maximum(), 5);

    // The slider half way: the bone stands between its two keyframe angles, in the view's data.
    bar.FrameSlider()->setFocus();
    QTest::keyClick(bar.FrameSlider(), Qt::Key_Home);
    QCOMPARE(timeline.CurrentFrame(), 0);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(bar.FrameSlider(), Qt::Key_Right);
    QCOMPARE(timeline.CurrentFrame(), 2);
    QCOMPARE(timeline.CurrentPlace().kind, anim::FrameKind::Between);
    const float between = bone->rot.x + bone->rot.y;
    const float from = rest.rot.x + rest.rot.y;
    const float to = turned.rot.x + turned.rot.y;
    QVERIFY((between - from) * (between - to) < 0.0f);
    QCOMPARE(QString::fromStdString(app.Frame()->GetMessageText()),
             QStringLiteral("Frame 3 of 6 (between frame1 and frame2)"));

    // The keys in the view walk the frames too.
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_End);
    QCOMPARE(timeline.CurrentFrame(), 5);
    QCOMPARE(bar.FrameSlider()->value(), 5);
    QTest::keyClick(widget, Qt::Key_Left);
    QCOMPARE(timeline.CurrentFrame(), 4);

    // P plays from the first frame (the last is not shown again without Loop) and P stops.
    QTest::keyClick(widget, Qt::Key_End);
    QTest::keyClick(widget, Qt::Key_P);
    QVERIFY(timeline.IsPlaying());
    QCOMPARE(timeline.CurrentFrame(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(timeline.CurrentFrame() > 0, 5000);
    QTest::keyClick(widget, Qt::Key_P);
    QVERIFY(!timeline.IsPlaying());
    // Played to its end without Loop, it stops by itself on the last frame.
    QVERIFY(app.Execute(ID_FRAMES_PLAY));
    QTRY_VERIFY_WITH_TIMEOUT(!timeline.IsPlaying(), 10000);
    QCOMPARE(timeline.CurrentFrame(), 5);
    // Esc ends playback as well.
    QVERIFY(app.Execute(ID_FRAMES_PLAY));
    QVERIFY(timeline.IsPlaying());
    QTest::keyClick(widget, Qt::Key_Escape);
    QVERIFY(!timeline.IsPlaying());
}

// "&Objects", "Properties" on an in-between: an MD2 frame beyond the figure's is refused, one in
// range goes into a keyframe inserted there, "follow MD2 frames" steps the next frames on; one
// step, undone and redone by the keys.
void AnimationWindowTest::md2FrameAndFollowThroughThePropertiesDialog() {
    RunningApp app;
    app.App().StartIdleProcessing();
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    QWidget *widget = view->GetWidget();
    QVERIFY(app.AddSampleFigure());
    CVorpelanDoc *doc = view->GetDocument();
    doc::CTimeline &timeline = doc->timeline;
    auto *figure = static_cast<CFigure *>(doc->objects.GetHead());
    QCOMPARE(figure->GetFrameCount(), 200);
    timeline.SetSteps(5); // the keyframe added after it takes its count: keyframes on frames 0 and 6
    QVERIFY(app.Execute(ID_FRAMES_ADD));
    app.ChooseSelectionMode(scene::SelectionMode::Objects);
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    QTest::keyClick(widget, Qt::Key_A);
    QTRY_COMPARE(view->editContext.selectedCount, 1);
    QTest::keyClick(widget, Qt::Key_Home);
    QTest::keyClick(widget, Qt::Key_Right);
    QTest::keyClick(widget, Qt::Key_Right);
    QCOMPARE(timeline.CurrentPlace().kind, anim::FrameKind::Between);
    const int steps = doc->undoStack.count();

    QString opened;
    QString refusal;
    bool refusedStayedOpen = false;
    fw::SetDialogShownHook([&](CDialog &dialog) {
        auto *properties = dynamic_cast<CObjectPropertiesDlg *>(&dialog);
        if (!properties)
            return dialog.reject();
        QPushButton *ok = testsupport::FindButton(dialog, "OK");
        QLineEdit *edit = properties->Md2FrameEdit();
        QVERIFY(ok && edit && properties->FollowBox());
        opened = edit->text();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "250");
        app.messages.messages.clear();
        QTest::mouseClick(ok, Qt::LeftButton);
        refusedStayedOpen = dialog.isVisible();
        if (!app.messages.messages.empty())
            refusal = QString::fromStdString(app.messages.messages[0].text);
        // The refusal left the edit chosen: typing replaces it.
        QTest::keyClicks(edit, "12");
        QTest::mouseClick(properties->FollowBox(), Qt::LeftButton, {},
                          QPoint(4, properties->FollowBox()->height() / 2));
        QTest::mouseClick(ok, Qt::LeftButton);
        if (dialog.isVisible())
            dialog.reject();
    });
    QVERIFY(app.Execute(ID_OBJECTS_PROPERTIES));
    QCOMPARE(opened, QStringLiteral("194"));
    QVERIFY(refusedStayedOpen);
    QCOMPARE(refusal, QStringLiteral("Please enter an integer between 0 and 199."));
    // Back in the view, as a click on it after the dialog brings it (Xvfb has no window manager to).
    QVERIFY(app.Activate());
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());

    // One step: the keyframe inserted on the in-between holds frame 12; the others keep the view's.
    QCOMPARE(doc->undoStack.count(), steps + 1);
    QCOMPARE(doc->undoStack.undoText(), QStringLiteral("Properties"));
    QCOMPARE(timeline.animation.KeyframeCount(), 3);
    QCOMPARE(timeline.CurrentKeyframe(), 1);
    QCOMPARE(timeline.CurrentPlace().kind, anim::FrameKind::Keyframe);
    QCOMPARE(timeline.animation.keyframes[1].poses.at(figure->serial).md2Frame, 12);
    QCOMPARE(timeline.animation.keyframes[0].poses.at(figure->serial).md2Frame, CModel::kViewMd2Frame);
    QCOMPARE(figure->md2Frame, 12);
    QVERIFY(figure->followMd2Frames);
    // Followed: each frame after the keyframe shows the next MD2 frame.
    QTest::keyClick(widget, Qt::Key_Right);
    QCOMPARE(figure->md2Frame, 13);
    QTest::keyClick(widget, Qt::Key_Right);
    QCOMPARE(figure->md2Frame, 14);

    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(timeline.animation.KeyframeCount(), 2);
    QCOMPARE(timeline.CurrentFrame(), 2);
    QVERIFY(!figure->followMd2Frames);
    QCOMPARE(figure->md2Frame, CModel::kViewMd2Frame);
    QTest::keyClick(widget, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(timeline.animation.KeyframeCount(), 3);
    QCOMPARE(timeline.animation.keyframes[1].poses.at(figure->serial).md2Frame, 12);
    QVERIFY(figure->followMd2Frames);
    QCOMPARE(figure->md2Frame, 12);
    app.App().StopIdleProcessing();
}

QTEST_MAIN(AnimationWindowTest)
#include "AnimationWindowTest.moc"
