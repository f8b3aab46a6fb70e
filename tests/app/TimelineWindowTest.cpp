// The animation's structure through the running editor's own controls: New run, Frame Properties' run, hold and
// in-betweens, what Loop does to the length, and the player template, each one undo step.
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "RunningApp.h"

#include "anim/FrameRuns.h"
#include "anim/PlayerTemplate.h"
#include "anim/PoseCapture.h"
#include "doc/VorpelanDoc.h"
#include "doc/undo/ObjectPlacement.h"
#include "doc/undo/PlacementCommand.h"
#include "doc/undo/UndoNames.h"
#include "fw/dialogs/Dialog.h"
#include "glview/GLViewWidget.h"
#include "res/ResourceIds.h"
#include "ui/DialogBar.h"
#include "ui/EditorView.h"
#include "ui/FramePropertiesDlg.h"
#include "ui/MainFrm.h"
#include "ui/NewRunDlg.h"
#include "ui/OptionsDlg.h"
#include "ui/TimelineStrip.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

using apptest::RunningApp;

namespace {

// Types text over what edit holds, then presses the dialog's OK.
void TypeAndAccept(CDialog &dialog, QLineEdit *edit, const QString &text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QPushButton *ok = testsupport::FindButton(dialog, "OK");
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}

QString Status(const RunningApp &app) { return QString::fromStdString(app.Frame()->GetMessageText()); }

} // namespace

class TimelineWindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { fw::SetDialogShownHook(nullptr); }
    void newRunNamesAndClearsTheCurrentKeyframesRun();
    void framePropertiesEditRunHoldAndInBetweensInOneStep();
    void optionsShowWhatLoopAddsAndTheStatusBarSaysIt();
    void playerTemplateLaysOutThePlayerFramesInOneStep();
    void stripGoesToFramesAndDragsKeyframeMarks();
    void stripMarksMenuWorksOnItsKeyframe();
    void onionSkinDrawsTheNextKeyframeFaintlyInEveryRenderMode();
};

void TimelineWindowTest::newRunNamesAndClearsTheCurrentKeyframesRun() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    QVERIFY(app.AddSampleFigure());
    CVorpelanDoc *doc = view->GetDocument();
    doc::CTimeline &timeline = doc->timeline;
    timeline.SetSteps(5);
    QVERIFY(app.Execute(ID_FRAMES_ADD)); // frame 6, taking the 5 in-betweens
    QCOMPARE(timeline.FrameCount(), 7);
    timeline.ShowFrame(0);

    // A name an MD2 frame cannot carry is refused with its reason, then "walk" is taken.
    QString refusal;
    QString shown;
    fw::SetDialogShownHook([&](CDialog &dialog) {
        auto *run = dynamic_cast<CNewRunDlg *>(&dialog);
        if (!run)
            return dialog.reject();
        shown = run->NameEdit()->text();
        app.messages.messages.clear();
        TypeAndAccept(dialog, run->NameEdit(), "crouch walk");
        if (!app.messages.messages.empty())
            refusal = QString::fromStdString(app.messages.messages[0].text);
        QVERIFY(dialog.isVisible());
        TypeAndAccept(dialog, run->NameEdit(), "walk");
    });
    const int steps = doc->undoStack.count();
    QVERIFY(app.Execute(ID_FRAMES_NEW_RUN));
    QCOMPARE(shown, QString());
    QCOMPARE(refusal, QStringLiteral("A run name is 1 to 15 letters, digits or underscores; empty starts no run."));
    QCOMPARE(QString::fromStdString(timeline.animation.keyframes[0].run), QStringLiteral("walk"));
    QCOMPARE(doc->undoStack.count(), steps + 1);
    QCOMPARE(doc->undoStack.undoText(), QStringLiteral("New run"));
    QCOMPARE(Status(app), QStringLiteral("Run walk starts at keyframe frame1: 7 frames"));

    // Opened again, it shows the run; emptied, the keyframe starts none.
    fw::SetDialogShownHook([&](CDialog &dialog) {
        auto *run = dynamic_cast<CNewRunDlg *>(&dialog);
        if (!run)
            return dialog.reject();
        shown = run->NameEdit()->text();
        TypeAndAccept(dialog, run->NameEdit(), "");
    });
    QVERIFY(app.Execute(ID_FRAMES_NEW_RUN));
    QCOMPARE(shown, QStringLiteral("walk"));
    QVERIFY(timeline.animation.keyframes[0].run.empty());
    QCOMPARE(Status(app), QStringLiteral("Keyframe frame1 starts no run"));
    doc->undoStack.undo();
    QCOMPARE(QString::fromStdString(timeline.animation.keyframes[0].run), QStringLiteral("walk"));
}

void TimelineWindowTest::framePropertiesEditRunHoldAndInBetweensInOneStep() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    QVERIFY(app.AddSampleFigure());
    CVorpelanDoc *doc = view->GetDocument();
    doc::CTimeline &timeline = doc->timeline;
    timeline.SetSteps(3);
    QVERIFY(app.Execute(ID_FRAMES_ADD));
    timeline.ShowFrame(0);
    timeline.SetRun("walk");

    struct Shown {
        QString name, run, hold, steps;
    } shown;
    fw::SetDialogShownHook([&](CDialog &dialog) {
        auto *properties = dynamic_cast<CFramePropertiesDlg *>(&dialog);
        if (!properties)
            return dialog.reject();
        shown = {properties->NameEdit()->text(), properties->RunEdit()->text(), properties->HoldEdit()->text(),
                 properties->StepsEdit()->text()};
        properties->RunEdit()->setText("stride");
        properties->HoldEdit()->setText("2");
        TypeAndAccept(dialog, properties->StepsEdit(), "9");
    });
    const int steps = doc->undoStack.count();
    QVERIFY(app.Execute(ID_FRAMES_PROPERTIES));
    QCOMPARE(shown.name, QStringLiteral("frame1"));
    QCOMPARE(shown.run, QStringLiteral("walk"));
    QCOMPARE(shown.hold, QStringLiteral("0"));
    QCOMPARE(shown.steps, QStringLiteral("3"));
    const anim::Keyframe &first = timeline.animation.keyframes[0];
    QCOMPARE(QString::fromStdString(first.run), QStringLiteral("stride"));
    QCOMPARE(first.hold, 2);
    QCOMPARE(first.steps, 9);
    QCOMPARE(timeline.FrameCount(), 1 + 2 + 9 + 1);
    QCOMPARE(doc->undoStack.count(), steps + 1);
    doc->undoStack.undo();
    QCOMPARE(QString::fromStdString(timeline.animation.keyframes[0].run), QStringLiteral("walk"));
    QCOMPARE(timeline.animation.keyframes[0].hold, 0);
    QCOMPARE(timeline.animation.keyframes[0].steps, 3);

    // A run name that no MD2 frame can carry keeps the dialog open; nothing changes until it is fixed.
    int refusals = 0;
    fw::SetDialogShownHook([&](CDialog &dialog) {
        auto *properties = dynamic_cast<CFramePropertiesDlg *>(&dialog);
        if (!properties)
            return dialog.reject();
        app.messages.messages.clear();
        TypeAndAccept(dialog, properties->RunEdit(), "run-1");
        refusals = static_cast<int>(app.messages.messages.size());
        QVERIFY(dialog.isVisible());
        dialog.reject();
    });
    QVERIFY(app.Execute(ID_FRAMES_PROPERTIES));
    QCOMPARE(refusals, 1);
    QCOMPARE(QString::fromStdString(timeline.animation.keyframes[0].run), QStringLiteral("walk"));
}

void TimelineWindowTest::optionsShowWhatLoopAddsAndTheStatusBarSaysIt() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    QVERIFY(app.AddSampleFigure());
    doc::CTimeline &timeline = view->GetDocument()->timeline;
    timeline.SetSteps(4);
    QVERIFY(app.Execute(ID_FRAMES_ADD));
    timeline.SetSteps(9); // the last keyframe's in-betweens: what Loop adds
    QCOMPARE(timeline.FrameCount(), 6);

    QString effect;
    auto clickLoop = [&](CDialog &dialog) {
        auto *options = dynamic_cast<COptionsDlg *>(&dialog);
        if (!options)
            return dialog.reject();
        effect = options->LoopEffectLabel()->text();
        QTest::mouseClick(options->LoopCheck(), Qt::LeftButton, {}, QPoint(4, options->LoopCheck()->height() / 2));
        QTest::mouseClick(testsupport::FindButton(dialog, "OK"), Qt::LeftButton);
    };
    fw::SetDialogShownHook(clickLoop);
    QVERIFY(app.Execute(ID_TOOLS_OPTIONS));
    QCOMPARE(effect, QStringLiteral("With Loop on, the animation adds 9 frames back to frame1."));
    QVERIFY(timeline.animation.loop);
    QCOMPARE(timeline.FrameCount(), 15);
    QCOMPARE(Status(app), QStringLiteral("Loop on: it adds 9 frames back to frame1, 15 frames in all"));

    fw::SetDialogShownHook(clickLoop);
    QVERIFY(app.Execute(ID_TOOLS_OPTIONS));
    QVERIFY(!timeline.animation.loop);
    QCOMPARE(Status(app), QStringLiteral("Loop off: 6 frames in all"));
}

void TimelineWindowTest::playerTemplateLaysOutThePlayerFramesInOneStep() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    QVERIFY(app.AddSampleFigure());
    CVorpelanDoc *doc = view->GetDocument();
    doc::CTimeline &timeline = doc->timeline;
    timeline.SetLoopAndRate(true, 10);
    const int steps = doc->undoStack.count();
    QVERIFY(app.Execute(ID_FRAMES_PLAYER_TEMPLATE));
    QCOMPARE(doc->undoStack.count(), steps + 1);
    QCOMPARE(doc->undoStack.undoText(), QStringLiteral("Player template"));
    QCOMPARE(timeline.FrameCount(), 198);
    QVERIFY(!timeline.animation.loop);
    const std::vector<anim::FrameRun> runs = anim::FrameRuns(timeline.animation);
    QCOMPARE(runs.size(), anim::PlayerRuns().size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        QCOMPARE(QString::fromStdString(runs[i].name), QString::fromUtf8(anim::PlayerRuns()[i].name));
        QCOMPARE(runs[i].frameCount, anim::PlayerRuns()[i].frames);
    }
    QCOMPARE(Status(app), QStringLiteral("Player template: 198 frames in 20 runs, every keyframe in the pose shown; "
                                         "pose each run's keyframes"));
    doc->undoStack.undo();
    QCOMPARE(timeline.animation.KeyframeCount(), 1);
    QVERIFY(timeline.animation.loop);
}

namespace {

// Three keyframes at frames 0, 5 and 10 of 11, with the sample figure.
CEditorView *StartWithThreeKeyframes(RunningApp &app) {
    CEditorView *view = app.StartEditing();
    if (!view || !app.AddSampleFigure())
        return nullptr;
    doc::CTimeline &timeline = view->GetDocument()->timeline;
    timeline.SetSteps(4);
    if (!app.Execute(ID_FRAMES_ADD) || !app.Execute(ID_FRAMES_ADD))
        return nullptr;
    return view;
}

// Triggers the item called text of the popup menu open at the time, then closes it; answers whether a menu was open.
void ChooseFromMenuSoon(QWidget *context, const QString &text, bool &shown) {
    QTimer::singleShot(0, context, [text, &shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        shown = true;
        for (QAction *action : menu->actions())
            if (action->text() == text && action->isEnabled())
                action->trigger();
        menu->close();
    });
}

void RightClick(QWidget *widget, QPoint at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

} // namespace

void TimelineWindowTest::stripGoesToFramesAndDragsKeyframeMarks() {
    RunningApp app;
    CEditorView *view = StartWithThreeKeyframes(app);
    QVERIFY(view);
    CVorpelanDoc *doc = view->GetDocument();
    doc::CTimeline &timeline = doc->timeline;
    QCOMPARE(timeline.FrameCount(), 11);

    // Under the views, in its dock, as wide as the window lets it be.
    CTimelineStrip *strip = app.Frame()->GetTimelineStrip();
    QVERIFY(strip);
    QVERIFY(app.Frame()->GetTimelineDock()->isVisible());
    QCOMPARE(app.Window()->dockWidgetArea(app.Frame()->GetTimelineDock()), Qt::BottomDockWidgetArea);
    QTRY_VERIFY(strip->width() > 300);

    // A click on a frame's tick goes there; a drag along the strip follows the pointer; the
    // dialog bar's slider follows both.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->FramePoint(3));
    QCOMPARE(timeline.CurrentFrame(), 3);
    QCOMPARE(app.Frame()->dialogBar.FrameSlider()->value(), 3);
    apptest::Drag(strip, strip->FramePoint(1), strip->FramePoint(8), 4);
    QCOMPARE(timeline.CurrentFrame(), 8);
    QCOMPARE(app.Frame()->dialogBar.FrameSlider()->value(), 8);

    // The second keyframe's mark dragged two frames on: 6 in-betweens before it, 2 after, in one
    // step; the third keyframe stays on its frame and the length stays.
    const int steps = doc->undoStack.count();
    apptest::Drag(strip, strip->MarkPoint(1), strip->FramePoint(7), 5);
    QCOMPARE(timeline.animation.keyframes[0].steps, 6);
    QCOMPARE(timeline.animation.keyframes[1].steps, 2);
    QCOMPARE(timeline.animation.FirstFrameOf(2), 10);
    QCOMPARE(timeline.FrameCount(), 11);
    QCOMPARE(timeline.CurrentFrame(), 7);
    QCOMPARE(doc->undoStack.count(), steps + 1);
    QCOMPARE(doc->undoStack.undoText(), QStringLiteral("Move keyframe"));

    // Dragged past the next keyframe, it stops on the frame before it.
    apptest::Drag(strip, strip->MarkPoint(1), strip->FramePoint(10) + QPoint(40, 0), 5);
    QCOMPARE(timeline.animation.keyframes[0].steps, 8);
    QCOMPARE(timeline.animation.keyframes[1].steps, 0);
    QCOMPARE(timeline.animation.FirstFrameOf(2), 10);

    // Back towards the start; the last keyframe of an animation that does not loop has no segment
    // after it: its move changes the length.
    apptest::Drag(strip, strip->MarkPoint(1), strip->FramePoint(2), 5);
    QCOMPARE(timeline.animation.keyframes[0].steps, 1);
    QCOMPARE(timeline.animation.keyframes[1].steps, 7);
    apptest::Drag(strip, strip->MarkPoint(2), strip->FramePoint(6), 5);
    QCOMPARE(timeline.animation.keyframes[1].steps, 3);
    QCOMPARE(timeline.FrameCount(), 7);

    // The first keyframe's mark does not move: a drag from it goes to frames.
    const int before = doc->undoStack.count();
    apptest::Drag(strip, strip->MarkPoint(0), strip->FramePoint(2), 3);
    QCOMPARE(timeline.animation.keyframes[0].steps, 1);
    QCOMPARE(timeline.CurrentFrame(), 2);
    QCOMPARE(doc->undoStack.count(), before);

    // Each move is its own step back.
    doc->undoStack.undo();
    doc->undoStack.undo();
    QCOMPARE(timeline.animation.keyframes[0].steps, 8);
    QCOMPARE(timeline.animation.keyframes[1].steps, 0);
}

void TimelineWindowTest::stripMarksMenuWorksOnItsKeyframe() {
    RunningApp app;
    CEditorView *view = StartWithThreeKeyframes(app);
    QVERIFY(view);
    doc::CTimeline &timeline = view->GetDocument()->timeline;
    CTimelineStrip *strip = app.Frame()->GetTimelineStrip();
    QTRY_VERIFY(strip->width() > 300);
    timeline.ShowFrame(0);
    const std::string middle = timeline.animation.keyframes[1].name;

    // Delete on the middle mark deletes that keyframe, not the current one.
    bool shown = false;
    ChooseFromMenuSoon(strip, QStringLiteral("&Delete"), shown);
    RightClick(strip, strip->MarkPoint(1));
    QVERIFY(shown);
    QCOMPARE(timeline.animation.KeyframeCount(), 2);
    QVERIFY(timeline.animation.keyframes[1].name != middle);

    // Properties opens the dialog on the mark's keyframe.
    QString shownName;
    fw::SetDialogShownHook([&](CDialog &dialog) {
        if (auto *properties = dynamic_cast<CFramePropertiesDlg *>(&dialog))
            shownName = properties->NameEdit()->text();
        dialog.reject();
    });
    shown = false;
    ChooseFromMenuSoon(strip, QStringLiteral("&Properties..."), shown);
    RightClick(strip, strip->MarkPoint(1));
    QVERIFY(shown);
    QCOMPARE(shownName, QString::fromStdString(timeline.animation.keyframes[1].name));

    // Add after the first mark: a new keyframe right after it.
    shown = false;
    ChooseFromMenuSoon(strip, QStringLiteral("&Add"), shown);
    RightClick(strip, strip->MarkPoint(0));
    QVERIFY(shown);
    QCOMPARE(timeline.animation.KeyframeCount(), 3);
    QCOMPARE(timeline.CurrentKeyframe(), 1);

    // Away from every mark there is no menu.
    shown = false;
    ChooseFromMenuSoon(strip, QStringLiteral("&Add"), shown);
    RightClick(strip, strip->FramePoint(2));
    QTest::qWait(20);
    QVERIFY(!shown);
    QCOMPARE(timeline.animation.KeyframeCount(), 3);
}

namespace {

QImage Picture(CEditorView *view) {
    view->Render();
    auto *widget = qobject_cast<CGLViewWidget *>(view->GetWidget());
    return widget ? widget->grabFramebuffer().convertToFormat(QImage::Format_RGB32) : QImage();
}

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

void TimelineWindowTest::onionSkinDrawsTheNextKeyframeFaintlyInEveryRenderMode() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    QVERIFY(app.AddSampleFigure());
    CVorpelanDoc *doc = view->GetDocument();
    doc::CTimeline &timeline = doc->timeline;
    timeline.SetSteps(3);
    QVERIFY(app.Execute(ID_FRAMES_ADD)); // keyframe 2 on frame 4, the figure shifted there
    CSceneObject *figure = timeline.Objects().at(0);
    const doc::ObjectPlacement before = doc::ReadPlacement(*figure);
    doc::ObjectPlacement after = before;
    after.position = {before.position.x + 12, before.position.y + 12, before.position.z + 12};
    doc->PushStep(
        new doc::CPlacementCommand(*doc, doc::StepText(doc::StepName::Properties), {{figure, before, after}}));
    QVERIFY(!view->onionSkin);

    const unsigned modes[] = {ID_VIEW_WIREFRAME, ID_VIEW_WIREFRAME_NO_BACK, ID_VIEW_SHADED, ID_VIEW_TEXTURED};
    for (const unsigned mode : modes) {
        QVERIFY(app.Execute(mode));
        timeline.ShowFrame(4);
        const QImage next = Picture(view);
        timeline.ShowFrame(0);
        const QImage shown = Picture(view);
        const anim::ObjectPose pose = anim::CaptureObjectPose(*figure);
        const QRgb background = shown.pixel(0, 0);

        QVERIFY(app.Execute(ID_VIEW_ONION_SKIN));
        QVERIFY(view->onionSkin);
        const QImage ghosted = Picture(view);
        QVERIFY(ghosted.size() == shown.size());
        // The ghost is keyframe 2's figure where it stands, faint: only pixels that figure covers
        // change, each at most a third of the way from the background to its colour there.
        int changed = 0;
        int unfaint = 0;
        int elsewhere = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb now = ghosted.pixel(x, y);
                if (now == shown.pixel(x, y))
                    continue;
                ++changed;
                const int full = Distance(next.pixel(x, y), background);
                if (full == 0)
                    ++elsewhere;
                else if (Distance(now, background) > full / 3 + 2)
                    ++unfaint;
            }
        QVERIFY2(changed > 100, qPrintable(QString("mode %1: %2 pixels changed").arg(mode).arg(changed)));
        QVERIFY2(elsewhere == 0,
                 qPrintable(QString("mode %1: %2 pixels changed off the ghost").arg(mode).arg(elsewhere)));
        QVERIFY2(unfaint == 0, qPrintable(QString("mode %1: %2 pixels too strong").arg(mode).arg(unfaint)));
        // The figure stands as it did; off again, the picture is the plain one.
        QVERIFY(anim::CaptureObjectPose(*figure) == pose);
        QVERIFY(app.Execute(ID_VIEW_ONION_SKIN));
        QVERIFY(Picture(view) == shown);
    }
}

QTEST_MAIN(TimelineWindowTest)
#include "TimelineWindowTest.moc"
