// The views as a user works them in the real window: the mesh while posing, clicks, drags, wheel and the bar.
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "fw/docview/MDIChild.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QScreen>
#include <QtTest>

#include <memory>

using apptest::RunningApp;

namespace {

// What the X server shows of the view's client area.
QImage PictureOnScreen(RunningApp &running, QWidget *widget) {
    QCoreApplication::processEvents();
    QMainWindow *window = running.Window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

struct PictureCounts {
    int lit = 0;          // pixels that are not black
    int boneColoured = 0; // pixels of the unselected bones' olive
    long brightness = 0;  // sum of the lit pixels' red, green and blue
};

PictureCounts CountPixels(const QImage &image) {
    PictureCounts counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            if ((rgb & 0xFFFFFF) == 0)
                continue;
            ++counts.lit;
            counts.brightness += qRed(rgb) + qGreen(rgb) + qBlue(rgb);
            // 0.4, 0.4, 0 of 255, give or take the rounding.
            if (qAbs(qRed(rgb) - 102) <= 1 && qAbs(qGreen(rgb) - 102) <= 1 && qBlue(rgb) == 0)
                ++counts.boneColoured;
        }
    return counts;
}

} // namespace

class ViewInteractionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bonesModeDrawsTheMeshDimmedUnderTheSkeleton();
    void theBarFollowsTheActiveView();

private:
    std::unique_ptr<RunningApp> running;
    CEditorView *view = nullptr;
    CFigure *figure = nullptr;
};

void ViewInteractionTest::init() {
    running = std::make_unique<RunningApp>();
    view = running->StartEditing();
    QVERIFY(view);
    QVERIFY(running->AddSampleFigure());
    figure = static_cast<CFigure *>(view->GetDocument()->objects.GetHead());
    QVERIFY(figure);
}

void ViewInteractionTest::cleanup() { running.reset(); }

void ViewInteractionTest::bonesModeDrawsTheMeshDimmedUnderTheSkeleton() {
    QWidget *widget = view->GetWidget();
    for (unsigned renderMode : {ID_VIEW_WIREFRAME, ID_VIEW_TEXTURED}) {
        QVERIFY(running->Execute(renderMode));
        running->ChooseSelectionMode(scene::SelectionMode::View);
        const PictureCounts viewMode = CountPixels(PictureOnScreen(*running, widget));
        QVERIFY(viewMode.lit > 500);
        QCOMPARE(viewMode.boneColoured, 0);

        running->ChooseSelectionMode(scene::SelectionMode::Bones);
        const scene::RenderMode chosen = view->editContext.renderMode;
        QCOMPARE(chosen, renderMode == ID_VIEW_TEXTURED ? scene::RenderMode::Textured : scene::RenderMode::Wireframe);
        const PictureCounts bonesMode = CountPixels(PictureOnScreen(*running, widget));
        // The mesh covers about what it covers in View mode (the bones add a few lines), darker;
        // the bones are on top of it, drawn whole.
        QVERIFY2(
            bonesMode.lit >= viewMode.lit * 9 / 10,
            qPrintable(QString("%1 lit pixels in Bones mode, %2 in View mode").arg(bonesMode.lit).arg(viewMode.lit)));
        const double viewMean = double(viewMode.brightness) / viewMode.lit;
        const double bonesMean = double(bonesMode.brightness) / bonesMode.lit;
        QVERIFY2(bonesMean < viewMean * 0.7, qPrintable(QString("mean %1 against %2").arg(bonesMean).arg(viewMean)));
        QVERIFY2(bonesMode.boneColoured > 50, qPrintable(QString::number(bonesMode.boneColoured)));
    }
}

void ViewInteractionTest::theBarFollowsTheActiveView() {
    // The first window in Objects mode with the Move tool, a second in View mode with the default tool.
    QWidget *first = view->GetWidget();
    running->ChooseSelectionMode(scene::SelectionMode::Objects);
    QVERIFY(running->Execute(ID_TOOL_MOVE));
    QVERIFY(running->Execute(ID_WINDOW_NEW));
    CEditorView *second = running->ActiveView();
    QVERIFY(second && second != view && apptest::WaitUntilDrawn(second));
    QComboBox *combo = running->Frame()->dialogBar.SelectionModeCombo();
    QCOMPARE(combo->currentIndex(), int(scene::SelectionMode::View));
    QAction *move = nullptr;
    CToolBar &tools = running->Frame()->toolsToolBar;
    for (int i = 0; i < tools.GetCount(); ++i)
        if (tools.GetItemID(i) == ID_TOOL_MOVE)
            move = tools.GetAction(i);
    QVERIFY(move);

    struct Step {
        const char *how;
        CEditorView *active;
        scene::SelectionMode mode;
        bool moveChecked;
    };
    for (const Step &step : {Step{"Ctrl+Tab", view, scene::SelectionMode::Objects, true},
                             Step{"Ctrl+Tab back", second, scene::SelectionMode::View, false},
                             Step{"click", view, scene::SelectionMode::Objects, true}}) {
        if (QString(step.how) == "click") {
            QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
        }
        QTRY_COMPARE(running->ActiveView(), step.active);
        QCOMPARE(combo->currentIndex(), int(step.mode));
        running->RunIdle();
        QCOMPARE(move->isChecked(), step.moveChecked);
    }
    // What the box shows is what the view does: choosing from it changes the active view only.
    running->ChooseSelectionMode(scene::SelectionMode::Bones);
    QCOMPARE(view->editContext.selectionMode, scene::SelectionMode::Bones);
    QCOMPARE(second->editContext.selectionMode, scene::SelectionMode::View);
}

QTEST_MAIN(ViewInteractionTest)
#include "ViewInteractionTest.moc"
