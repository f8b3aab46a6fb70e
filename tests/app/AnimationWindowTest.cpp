// Keyframes in the running editor through its own controls: add, turn the head, Steps, the slider, play and stop.
#include "MessageRecorder.h"
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"

#include <QLineEdit>
#include <QSlider>
#include <QtTest>

#include <string>

using apptest::RunningApp;

class AnimationWindowTest : public QObject {
    Q_OBJECT

private slots:
    void keyframesPosedAndPlayedThroughTheControls();
};

void AnimationWindowTest::keyframesPosedAndPlayedThroughTheControls() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    auto *widget = qobject_cast<CEditorViewWidget *>(view->GetWidget());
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

    // "Steps": a value out of range gets the range message and is put back; 4 is taken.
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
    QCOMPARE(timeline.animation.steps, 4);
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

QTEST_MAIN(AnimationWindowTest)
#include "AnimationWindowTest.moc"
