// The views as a user works them in the real window: the mesh while posing, clicks, drags, wheel and the bar.
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "fw/docview/MDIChild.h"
#include "res/ResourceIds.h"
#include "scene/DrawnPoints.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"

#include <GL/gl.h>
#include <GL/glu.h>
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
    void theBarFollowsTheActiveView();
    void aClickSelectsTheObjectUnderItAndNothingOffIt();
    void aClickSelectsTheNearestVertexWithinAFewPixels();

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
    // The selected figure is drawn white: the click's render shows it.
    QCOMPARE(PictureOnScreen(*running, widget).pixel(onFigure) & 0xFFFFFF, 0xFFFFFFu);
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

QTEST_MAIN(ViewInteractionTest)
#include "ViewInteractionTest.moc"
