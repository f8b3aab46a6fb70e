// The animation's structure through the running editor's own controls: New run, Frame Properties' run, hold and
// in-betweens, what Loop does to the length, and the player template, each one undo step.
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "RunningApp.h"

#include "anim/FrameRuns.h"
#include "anim/PlayerTemplate.h"
#include "doc/VorpelanDoc.h"
#include "fw/dialogs/Dialog.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"
#include "ui/FramePropertiesDlg.h"
#include "ui/MainFrm.h"
#include "ui/NewRunDlg.h"
#include "ui/OptionsDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

QTEST_MAIN(TimelineWindowTest)
#include "TimelineWindowTest.moc"
