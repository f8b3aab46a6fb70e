// The views as a user works them in the real window: the mesh while posing, clicks, drags, wheel and the bar.
#include "PicturePixels.h"
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "fw/docview/MDIChild.h"
#include "res/ResourceIds.h"
#include "scene/DrawnPoints.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"
#include "ui/ViewCamera.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QAction>
#include <QComboBox>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using apptest::RunningApp;

namespace {

using apptest::PictureOnScreen;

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

// A pixel of the view showing something, nearest to the view's centre; (-1, -1) if none.
QPoint LitPixelNearCentre(const QImage &image) {
    const QPoint centre(image.width() / 2, image.height() / 2);
    QPoint best(-1, -1);
    int bestDistance = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == 0)
                continue;
            const int d = (QPoint(x, y) - centre).manhattanLength();
            if (best.x() < 0 || d < bestDistance) {
                best = QPoint(x, y);
                bestDistance = d;
            }
        }
    return best;
}

// Where the view shows each of object's vertices, in client pixels (index = vertex).
std::vector<QPointF> ProjectedVertices(CEditorView &view, CSceneObject &object) {
    view.MakeCurrent();
    GLdouble model[16], projection[16];
    GLint viewport[4];
    // The last render left the camera in the model-view matrix.
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<QPointF> shown(static_cast<std::size_t>(object.GetVertexCount()));
    for (const scene::DrawnPoint &p : scene::DrawnScenePoints(object, &view.editContext)) {
        GLdouble x = 0, y = 0, z = 0;
        gluProject(p.at.x, p.at.y, p.at.z, model, projection, viewport, &x, &y, &z);
        if (p.marker >= 0 && p.marker < static_cast<int>(shown.size()))
            shown[static_cast<std::size_t>(p.marker)] = QPointF(x, view.glView.height - y);
    }
    return shown;
}

using testsupport::LitBox;

// Where the view shows the centre of the figure's drawn points, in client pixels.
QPointF ShownCentre(CEditorView &view) {
    Vector3 centre{};
    float radius = 0;
    if (!view.SceneSphere(false, centre, radius))
        return QPointF(-1, -1);
    float x = 0, y = 0;
    const ViewSize size = {float(view.glView.width), float(view.glView.height)};
    if (!ProjectToView(view.editContext, size, centre, x, y))
        return QPointF(-1, -1);
    return QPointF(x, y);
}

// Wheel notches at a client point of widget, as the window system delivers them.
void Wheel(QWidget *widget, QPoint at, int notches) {
    QWheelEvent wheel(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

void MiddleDrag(QWidget *widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers, int moves) {
    QTest::mousePress(widget, Qt::MiddleButton, modifiers, from);
    for (int step = 1; step <= moves; ++step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(from + (to - from) * step / moves),
                         QPointF(widget->mapToGlobal(from + (to - from) * step / moves)), Qt::NoButton,
                         Qt::MiddleButton, modifiers);
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::MiddleButton, modifiers, to);
}

int SelectedVertices(const CSceneObject &object, int count) {
    int selected = 0;
    for (int i = 0; i < count; ++i)
        selected += object.vertexSelected[i] != 0;
    return selected;
}

} // namespace

class ViewInteractionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bonesModeDrawsTheMeshDimmedUnderTheSkeleton();
    void shadedIsLitAndWireframeIsNot();
    void theBarFollowsTheActiveView();
    void aClickSelectsTheObjectUnderItAndNothingOffIt();
    void aClickSelectsTheNearestVertexWithinAFewPixels();
    void aMoveDragKeepsTheFigureUnderThePointer();
    void theWheelZoomsAroundThePointer();
    void aMiddleDragOrbitsAboutTheSceneAndShiftPans();
    void frameAllBringsTheSceneBack();
    void theGridAndAxesShowInEveryRenderModeAndAreNeverPicked();
    void frontAndBackTurnTheViewByTheirKeys();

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

void ViewInteractionTest::shadedIsLitAndWireframeIsNot() {
    QWidget *widget = view->GetWidget();
    running->ChooseSelectionMode(scene::SelectionMode::View);
    // The figure is green: unlit lines are pure green; lit faces are greens of many shades, the
    // darkest still showing the ambient share.
    QVERIFY(running->Execute(ID_VIEW_WIREFRAME));
    const QImage lines = PictureOnScreen(*running, widget);
    QVERIFY(running->Execute(ID_VIEW_SHADED));
    const QImage faces = PictureOnScreen(*running, widget);
    int lineCount = 0;
    QSet<int> greens;
    for (int y = 0; y < lines.height(); ++y)
        for (int x = 0; x < lines.width(); ++x) {
            const QRgb line = lines.pixel(x, y) & 0xFFFFFF;
            if (line != 0) {
                ++lineCount;
                QCOMPARE(line, 0x00FF00u);
            }
            const QRgb face = faces.pixel(x, y);
            if ((face & 0xFFFFFF) == 0)
                continue;
            QCOMPARE(qRed(face), 0);
            QCOMPARE(qBlue(face), 0);
            QVERIFY2(qGreen(face) >= 70, qPrintable(QString::number(qGreen(face))));
            greens.insert(qGreen(face));
        }
    QVERIFY(lineCount > 500);
    QVERIFY2(greens.size() >= 20, qPrintable(QString("%1 shades").arg(greens.size())));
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

void ViewInteractionTest::aClickSelectsTheObjectUnderItAndNothingOffIt() {
    QWidget *widget = view->GetWidget();
    // Shaded, every pixel the figure covers is lit; the default tool, as a new user has it.
    QVERIFY(running->Execute(ID_VIEW_SHADED));
    running->ChooseSelectionMode(scene::SelectionMode::Objects);
    QCOMPARE(view->tool, scene::EditTool::DefaultSelect);
    const QPoint onFigure = LitPixelNearCentre(PictureOnScreen(*running, widget));
    QVERIFY(onFigure.x() >= 0);
    const QPoint offFigure(3, 3);
    QCOMPARE(PictureOnScreen(*running, widget).pixel(offFigure) & 0xFFFFFF, 0u);

    struct Click {
        const char *what;
        QPoint where;
        Qt::KeyboardModifiers modifiers;
        int selectedAfter;
    };
    for (const Click &click :
         {Click{"click on the figure", onFigure, {}, 1}, Click{"click on empty space", offFigure, {}, 0},
          Click{"shift-click on the figure adds it", onFigure, Qt::ShiftModifier, 1},
          Click{"shift-click on empty space keeps it", offFigure, Qt::ShiftModifier, 1},
          Click{"ctrl-click toggles it off", onFigure, Qt::ControlModifier, 0},
          Click{"ctrl-click toggles it on", onFigure, Qt::ControlModifier, 1}}) {
        QTest::mouseClick(widget, Qt::LeftButton, click.modifiers, click.where);
        QVERIFY2(figure->IsSelected() == click.selectedAfter, click.what);
    }
    // The Select tool's click picks the same; a rectangle still selects by its own rule.
    QVERIFY(running->Execute(ID_TOOL_SELECT));
    QTest::mouseClick(widget, Qt::LeftButton, {}, offFigure);
    QCOMPARE(figure->IsSelected(), 0);
    QTest::mouseClick(widget, Qt::LeftButton, {}, onFigure);
    QCOMPARE(figure->IsSelected(), 1);
    // The selected figure is drawn white, lit: grey where it was green, as the click's render shows.
    const QRgb selectedPixel = PictureOnScreen(*running, widget).pixel(onFigure);
    QCOMPARE(qRed(selectedPixel), qGreen(selectedPixel));
    QCOMPARE(qBlue(selectedPixel), qGreen(selectedPixel));
    QVERIFY(qRed(selectedPixel) > 128);
}

void ViewInteractionTest::aClickSelectsTheNearestVertexWithinAFewPixels() {
    QWidget *widget = view->GetWidget();
    running->ChooseSelectionMode(scene::SelectionMode::Vertex);
    const int count = figure->GetVertexCount();
    const std::vector<QPointF> shown = ProjectedVertices(*view, *figure);
    QVERIFY(count > 10 && figure->vertexSelected);
    // A vertex with no other within six pixels of it, clicked two pixels off.
    int lonely = -1;
    for (int i = 0; i < count && lonely < 0; ++i) {
        bool alone = true;
        for (int j = 0; j < count && alone; ++j)
            alone = j == i || QLineF(shown[i], shown[j]).length() > 9.0;
        if (alone && widget->rect().adjusted(10, 10, -10, -10).contains(shown[i].toPoint()))
            lonely = i;
    }
    QVERIFY(lonely >= 0);
    const QPoint near = shown[lonely].toPoint() + QPoint(2, 0);
    QTest::mouseClick(widget, Qt::LeftButton, {}, near);
    QCOMPARE(SelectedVertices(*figure, count), 1);
    QCOMPARE(figure->vertexSelected[lonely], 1);
    QCOMPARE(figure->IsSelected(), 1);
    // Ctrl toggles it off again; then a click far from every vertex leaves none selected.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::ControlModifier, near);
    QCOMPARE(SelectedVertices(*figure, count), 0);
    QCOMPARE(figure->IsSelected(), 0);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::ShiftModifier, near);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(SelectedVertices(*figure, count), 0);
}

void ViewInteractionTest::aMoveDragKeepsTheFigureUnderThePointer() {
    QWidget *widget = view->GetWidget();
    running->ChooseSelectionMode(scene::SelectionMode::Objects);
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    QTest::keyClick(widget, Qt::Key_A); // Select all
    QTest::keyClick(widget, Qt::Key_M); // Move
    QCOMPARE(view->tool, scene::EditTool::Move);
    struct Case {
        const char *what;
        unsigned orientation;
        int wheelNotches;
        QPoint by;
    };
    for (const Case &c : {Case{"Left", ID_VIEW_ORIENT_LEFT, 0, QPoint(100, 0)},
                          Case{"Left, up and back", ID_VIEW_ORIENT_LEFT, 0, QPoint(-60, -45)},
                          Case{"Top", ID_VIEW_ORIENT_TOP, 0, QPoint(70, 50)},
                          Case{"Right, zoomed in", ID_VIEW_ORIENT_RIGHT, 3, QPoint(-90, 30)},
                          Case{"Bottom, zoomed out", ID_VIEW_ORIENT_BOTTOM, -2, QPoint(40, -80)}}) {
        QVERIFY(running->Execute(c.orientation));
        if (c.wheelNotches != 0)
            Wheel(widget, widget->rect().center(), c.wheelNotches);
        const QPointF before = ShownCentre(*view);
        QVERIFY2(widget->rect().contains(before.toPoint()), c.what);
        const QPoint from = before.toPoint();
        apptest::Drag(widget, from, from + c.by, 5);
        const QPointF moved = ShownCentre(*view) - before;
        QVERIFY2(qAbs(moved.x() - c.by.x()) <= 2 && qAbs(moved.y() - c.by.y()) <= 2,
                 qPrintable(QString("%1: moved %2, %3 for %4, %5")
                                .arg(c.what)
                                .arg(moved.x())
                                .arg(moved.y())
                                .arg(c.by.x())
                                .arg(c.by.y())));
        // Back where it was, for the next orientation.
        QVERIFY(running->Execute(ID_EDIT_UNDO));
    }
}

void ViewInteractionTest::theWheelZoomsAroundThePointer() {
    QWidget *widget = view->GetWidget();
    QVERIFY(running->Execute(ID_VIEW_SHADED));
    // A notch back first, so that the figure has room to grow in the view.
    Wheel(widget, widget->rect().center(), -1);
    const QImage before = PictureOnScreen(*running, widget);
    const QRect boxBefore = LitBox(before);
    QVERIFY(boxBefore.height() > 40);
    // The pointer on the figure, off its centre.
    const QPoint pointer = boxBefore.center() + QPoint(boxBefore.width() / 4, -boxBefore.height() / 4);
    const std::int64_t renders = view->renderCount;
    Wheel(widget, pointer, 1);
    QCOMPARE(view->renderCount, renders + 1);
    QCOMPARE(view->editContext.orientation, scene::ViewOrientation::Custom);
    const QRect boxAfter = LitBox(PictureOnScreen(*running, widget));
    // The figure grows about the pointer: each edge moves away from it by about a quarter.
    const double scale = double(boxAfter.height()) / boxBefore.height();
    QVERIFY2(scale > 1.15 && scale < 1.35, qPrintable(QString::number(scale)));
    const double expectedLeft = pointer.x() + (boxBefore.left() - pointer.x()) * scale;
    const double expectedTop = pointer.y() + (boxBefore.top() - pointer.y()) * scale;
    QVERIFY2(qAbs(boxAfter.left() - expectedLeft) <= 4 && qAbs(boxAfter.top() - expectedTop) <= 4,
             qPrintable(QString("box %1,%2 expected %3,%4")
                            .arg(boxAfter.left())
                            .arg(boxAfter.top())
                            .arg(expectedLeft)
                            .arg(expectedTop)));
    // Back two notches: smaller than at the start.
    Wheel(widget, pointer, -2);
    QVERIFY(LitBox(PictureOnScreen(*running, widget)).height() < boxBefore.height());
}

void ViewInteractionTest::aMiddleDragOrbitsAboutTheSceneAndShiftPans() {
    QWidget *widget = view->GetWidget();
    QVERIFY(running->Execute(ID_VIEW_SHADED));
    const QPointF centre = ShownCentre(*view);
    const QImage before = PictureOnScreen(*running, widget);
    // Far more than the sixty pixels that once threw the figure off the screen.
    const QPoint from = widget->rect().center();
    MiddleDrag(widget, from, from + QPoint(150, 60), {}, 10);
    const QPointF orbited = ShownCentre(*view);
    QVERIFY2(QLineF(orbited, centre).length() < 1.5, qPrintable(QString("%1,%2").arg(orbited.x()).arg(orbited.y())));
    const QImage turned = PictureOnScreen(*running, widget);
    QVERIFY(CountPixels(turned).lit > 500);
    QVERIFY(turned != before);
    QCOMPARE(view->editContext.orientation, scene::ViewOrientation::Custom);
    QCOMPARE(view->dragging, 0);

    // Shift pans: the scene's centre follows the pointer.
    MiddleDrag(widget, from, from + QPoint(-50, 30), Qt::ShiftModifier, 5);
    const QPointF panned = ShownCentre(*view) - orbited;
    QVERIFY2(qAbs(panned.x() + 50) < 1.5 && qAbs(panned.y() - 30) < 1.5,
             qPrintable(QString("%1,%2").arg(panned.x()).arg(panned.y())));
}

void ViewInteractionTest::frameAllBringsTheSceneBack() {
    QWidget *widget = view->GetWidget();
    QVERIFY(running->Execute(ID_VIEW_SHADED));
    // Far off to one side and small.
    MiddleDrag(widget, QPoint(300, 200), QPoint(20, 190), Qt::ShiftModifier, 4);
    Wheel(widget, QPoint(20, 20), -6);
    const QRect lost = LitBox(PictureOnScreen(*running, widget));
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    QTest::keyClick(widget, Qt::Key_F);
    const QRect framed = LitBox(PictureOnScreen(*running, widget));
    QVERIFY(framed.height() > lost.height() * 3);
    QVERIFY(widget->rect().contains(framed));
    // The aspect is 1 whatever the window's shape: the figure fills most of the view's height.
    QVERIFY2(framed.height() > widget->height() * 4 / 10, qPrintable(QString::number(framed.height())));
    QVERIFY(QLineF(QPointF(framed.center()), QPointF(widget->rect().center())).length() < widget->height() / 6.0);

    // Shift+F with nothing selected frames the scene too; with the figure selected, the figure.
    const auto position = view->editContext.cameraPosition;
    QTest::keyClick(widget, Qt::Key_F, Qt::ShiftModifier);
    QCOMPARE(view->editContext.cameraPosition.x, position.x);
    QCOMPARE(view->editContext.cameraPosition.z, position.z);
}

namespace {

struct GuideCounts {
    int grey = 0; // the grid's lines, off the figure
    int red = 0, green = 0, blue = 0;
};

GuideCounts CountGuides(const QImage &image) {
    GuideCounts counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
            if (r == g && g == b && (qAbs(r - 77) <= 1 || qAbs(r - 140) <= 1))
                ++counts.grey;
            else if (r > 200 && g < 40 && b < 40)
                ++counts.red;
            else if (g > 200 && r < 40 && b < 40)
                ++counts.green;
            else if (b > 200 && r < 40 && g < 40)
                ++counts.blue;
        }
    return counts;
}

} // namespace

void ViewInteractionTest::theGridAndAxesShowInEveryRenderModeAndAreNeverPicked() {
    QWidget *widget = view->GetWidget();
    // From above the ground the grid covers most of the view, the figure standing on it.
    QVERIFY(running->Execute(ID_VIEW_ORIENT_TOP));
    QAction *gridItem = apptest::FindItem(*running, ID_VIEW_GRID);
    QAction *axesItem = apptest::FindItem(*running, ID_VIEW_AXES);
    QVERIFY(gridItem && axesItem);
    for (unsigned renderMode : {ID_VIEW_WIREFRAME, ID_VIEW_WIREFRAME_NO_BACK, ID_VIEW_SHADED, ID_VIEW_TEXTURED}) {
        QVERIFY(running->Execute(renderMode));
        const GuideCounts without = CountGuides(PictureOnScreen(*running, widget));
        QVERIFY(running->Execute(ID_VIEW_GRID));
        const GuideCounts grid = CountGuides(PictureOnScreen(*running, widget));
        QVERIFY(running->Execute(ID_VIEW_AXES));
        const GuideCounts both = CountGuides(PictureOnScreen(*running, widget));
        for (QMenu *menu : running->TopMenus())
            apptest::UpdateMenus(menu);
        QVERIFY(gridItem->isChecked() && axesItem->isChecked());
        const QString counts = QString("mode %1: grey %2, %3, %4; red %5, %6; green %7, %8")
                                   .arg(renderMode)
                                   .arg(without.grey)
                                   .arg(grid.grey)
                                   .arg(both.grey)
                                   .arg(grid.red)
                                   .arg(both.red)
                                   .arg(grid.green)
                                   .arg(both.green);
        QVERIFY2(without.grey < 20 && grid.grey > 1000, qPrintable(counts));
        // The grid adds no colour; the axes add x red and y green (from above, z points at
        // the eye and shows as a point at most). The figure's own colours stay as they were.
        QVERIFY2(grid.red == without.red && grid.green == without.green && grid.blue == without.blue,
                 qPrintable(counts));
        QVERIFY2(both.red > grid.red + 20 && both.green > grid.green + 20, qPrintable(counts));

        // A click on a grid line and a band over the grid alone select nothing.
        running->ChooseSelectionMode(scene::SelectionMode::Objects);
        const QImage picture = PictureOnScreen(*running, widget);
        QPoint onGrid(-1, -1);
        for (int y = 2; y < picture.height() - 2 && onGrid.x() < 0; ++y) {
            const QRgb rgb = picture.pixel(8, y);
            if (qRed(rgb) == qGreen(rgb) && qAbs(qRed(rgb) - 77) <= 1)
                onGrid = QPoint(8, y);
        }
        QVERIFY2(onGrid.x() >= 0, qPrintable(counts));
        QTest::mouseClick(widget, Qt::LeftButton, {}, onGrid);
        QCOMPARE(figure->IsSelected(), 0);
        QVERIFY(running->Execute(ID_TOOL_SELECT));
        apptest::Drag(widget, QPoint(2, 2), QPoint(30, widget->height() - 3), 4);
        QCOMPARE(figure->IsSelected(), 0);
        running->ChooseSelectionMode(scene::SelectionMode::View);

        QVERIFY(running->Execute(ID_VIEW_GRID));
        QVERIFY(running->Execute(ID_VIEW_AXES));
        QCOMPARE(CountGuides(PictureOnScreen(*running, widget)).grey, without.grey);
    }
    // Each view has its own: a second view of the document starts without them.
    QVERIFY(running->Execute(ID_VIEW_GRID));
    QVERIFY(running->Execute(ID_WINDOW_NEW));
    CEditorView *second = running->ActiveView();
    QVERIFY(second && second != view && apptest::WaitUntilDrawn(second));
    QVERIFY(view->showGrid && !second->showGrid);
    for (QMenu *menu : running->TopMenus())
        apptest::UpdateMenus(menu);
    QVERIFY(!gridItem->isChecked());
}

void ViewInteractionTest::frontAndBackTurnTheViewByTheirKeys() {
    QWidget *widget = view->GetWidget();
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    // Seen from the side the figure is narrower than from the front (arms out).
    const int fromLeft = LitBox(PictureOnScreen(*running, widget)).width();
    struct Case {
        Qt::Key key;
        scene::ViewOrientation orientation;
        const char *text;
    };
    for (const Case &c : {Case{Qt::Key_F, scene::ViewOrientation::Front, "Front"},
                          Case{Qt::Key_K, scene::ViewOrientation::Back, "Back"}}) {
        QTest::keyClick(widget, c.key, Qt::ControlModifier);
        QCOMPARE(view->editContext.orientation, c.orientation);
        QCOMPARE(view->GetWindowText(), std::string(c.text));
        const int width = LitBox(PictureOnScreen(*running, widget)).width();
        QVERIFY2(width * 3 < fromLeft * 2, qPrintable(QString("%1 wide, %2 from the left").arg(width).arg(fromLeft)));
    }
    QTest::keyClick(widget, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(view->editContext.orientation, scene::ViewOrientation::Left);
}

QTEST_MAIN(ViewInteractionTest)
#include "ViewInteractionTest.moc"
