// The views at a screen scale of 2: the picture fills the view, clicks and rubber bands select as at scale 1.
#include "PicturePixels.h"
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "res/ResourceIds.h"
#include "scene/DrawnPoints.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"
#include "ui/ViewCamera.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using apptest::RunningApp;

namespace {

// Set in the child run: where it writes what it selected.
constexpr char kSelectionsFileVariable[] = "MAROVEX_TEST_SELECTIONS_FILE";
// The view's client size in both runs, so that both show the scene alike.
const QSize kViewSize(480, 320);
constexpr int kClickStep = 8;
constexpr int kChildWaitMs = 120000;

struct ShownVertex {
    int index;
    QPointF at; // client pixels
};

// Where the view shows the figure's vertices, by the camera's own arithmetic in client pixels:
// the same in both runs whatever the screen's scale.
std::vector<ShownVertex> ShownVertices(CEditorView &view, CSceneObject &object) {
    std::vector<ShownVertex> shown;
    view.MakeCurrent();
    const ViewSize size = {float(view.glView.width), float(view.glView.height)};
    for (const scene::DrawnPoint &p : scene::DrawnScenePoints(object, &view.editContext)) {
        float x = 0, y = 0;
        if (p.marker >= 0 && p.marker < object.GetVertexCount() && ProjectToView(view.editContext, size, p.at, x, y))
            shown.push_back({p.marker, QPointF(x, y)});
    }
    return shown;
}

using testsupport::LitBox;

QString VertexSelection(CSceneObject &object) {
    int count = 0;
    long indexSum = 0;
    for (int i = 0; i < object.GetVertexCount(); ++i)
        if (object.vertexSelected[i]) {
            ++count;
            indexSum += i;
        }
    return QString("%1 vertices (index sum %2)").arg(count).arg(indexSum);
}

QPoint Floor(QPointF p) { return QPoint(int(std::floor(p.x())), int(std::floor(p.y()))); }

// What the run's screen does with the sample figure: a first line with the pixel ratio and the
// picture's lit box, then one line per click or rubber band with what it selected.
QStringList ScriptedSelections() {
    RunningApp running;
    CEditorView *view = running.StartEditing();
    if (!view || !running.AddSampleFigure())
        return {"no view or no figure"};
    auto *figure = static_cast<CFigure *>(view->GetDocument()->objects.GetHead());
    auto *widget = apptest::WidgetOf(view);
    QMdiSubWindow *frame = nullptr;
    for (QWidget *up = widget; up && !frame; up = up->parentWidget())
        frame = qobject_cast<QMdiSubWindow *>(up);
    if (!figure || !frame)
        return {"no figure or no document window"};
    frame->resize(frame->size() + kViewSize - widget->size());
    if (!QTest::qWaitFor([&] { return widget->size() == kViewSize && view->glView.height == kViewSize.height(); }))
        return {QString("the view stays %1 x %2").arg(widget->width()).arg(widget->height())};

    QStringList lines;
    running.Execute(ID_VIEW_SHADED);
    running.ChooseSelectionMode(scene::SelectionMode::Objects);
    apptest::WaitUntilDrawn(view);
    const QRect box = LitBox(widget->grabFramebuffer());
    lines << QString("ratio %1 box %2 %3 %4 %5")
                 .arg(widget->devicePixelRatio())
                 .arg(box.left())
                 .arg(box.top())
                 .arg(box.right())
                 .arg(box.bottom());

    const std::vector<ShownVertex> vertices = ShownVertices(*view, *figure);
    if (vertices.size() < 20)
        return {"too few vertices shown"};
    // The extreme vertices: rectangles whose edge falls on one of them test the edge's pixel.
    const auto byX =
        std::minmax_element(vertices.begin(), vertices.end(),
                            [](const ShownVertex &a, const ShownVertex &b) { return a.at.x() < b.at.x(); });
    const auto byY =
        std::minmax_element(vertices.begin(), vertices.end(),
                            [](const ShownVertex &a, const ShownVertex &b) { return a.at.y() < b.at.y(); });
    const QPointF centre = (byX.first->at + byX.second->at + byY.first->at + byY.second->at) / 4;

    // Clicks across the figure and off it, along its middle row and column.
    for (int x = 0; x < kViewSize.width(); x += kClickStep) {
        const QPoint at(x, int(centre.y()));
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        lines << QString("click %1 %2: %3").arg(at.x()).arg(at.y()).arg(figure->IsSelected());
    }
    for (int y = 0; y < kViewSize.height(); y += kClickStep) {
        const QPoint at(int(centre.x()), y);
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        lines << QString("click %1 %2: %3").arg(at.x()).arg(at.y()).arg(figure->IsSelected());
    }

    // Rubber bands just reaching the extreme vertices' pixels, and one pixel short of them,
    // drawn from either corner.
    running.Execute(ID_TOOL_SELECT);
    struct Band {
        QString what;
        QPoint from, to;
    };
    const QPoint left = Floor(byX.first->at), right = Floor(byX.second->at);
    const QPoint top = Floor(byY.first->at), bottom = Floor(byY.second->at);
    const std::vector<Band> bands = {
        {"left edge", left + QPoint(0, -15), left + QPoint(-40, 15)},
        {"short of the left edge", left + QPoint(-1, -15), left + QPoint(-40, 15)},
        {"right edge", right + QPoint(40, 15), right + QPoint(0, -15)},
        {"short of the right edge", right + QPoint(40, 15), right + QPoint(1, -15)},
        // Window rows count up from the bottom from the client's height: a vertex in client
        // row y lies in window row height - y - 1, which the band reaches from row y + 1.
        {"top edge", top + QPoint(-15, 1), top + QPoint(15, -10)},
        {"short of the top edge", top + QPoint(-15, 0), top + QPoint(15, -10)},
        {"bottom edge", bottom + QPoint(15, 10), bottom + QPoint(-15, 1)},
        {"short of the bottom edge", bottom + QPoint(15, 10), bottom + QPoint(-15, 2)},
        {"left half", QPoint(2, 2), QPoint(int(centre.x()), kViewSize.height() - 3)},
        {"upper third", QPoint(kViewSize.width() - 3, int(centre.y()) - 20), QPoint(2, 2)},
    };
    for (const Band &band : bands) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(1, 1)); // nothing selected
        apptest::Drag(widget, band.from, band.to, 4);
        lines << QString("objects band, %1: %2").arg(band.what).arg(figure->IsSelected());
    }
    running.ChooseSelectionMode(scene::SelectionMode::Vertex);
    for (const Band &band : bands) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(1, 1));
        apptest::Drag(widget, band.from, band.to, 4);
        lines << QString("vertex band, %1: %2").arg(band.what, VertexSelection(*figure));
    }

    // Vertex clicks: on each extreme vertex, a few pixels out from the figure, and well beyond
    // the six pixels that reach it. (Near that radius, or halfway between two vertices, the
    // finer device pixels may decide otherwise, as a sub-pixel move of the mouse would.)
    struct Extreme {
        const ShownVertex *vertex;
        QPoint outward;
    };
    for (const Extreme &e : {Extreme{&*byX.first, QPoint(-1, 0)}, Extreme{&*byX.second, QPoint(1, 0)},
                             Extreme{&*byY.first, QPoint(0, -1)}, Extreme{&*byY.second, QPoint(0, 1)}})
        for (const int distance : {0, 3, 4, 10}) {
            const QPoint at = e.vertex->at.toPoint() + e.outward * distance;
            QTest::mouseClick(widget, Qt::LeftButton, {}, at);
            lines << QString("vertex click %1 %2: %3").arg(at.x()).arg(at.y()).arg(VertexSelection(*figure));
        }
    return lines;
}

} // namespace

class HiDpiViewTest : public QObject {
    Q_OBJECT

private slots:
    void theSceneFillsTheViewAndSelectsAlikeAtScaleFactorTwo();
};

void HiDpiViewTest::theSceneFillsTheViewAndSelectsAlikeAtScaleFactorTwo() {
    const QString childFile = qEnvironmentVariable(kSelectionsFileVariable);
    if (!childFile.isEmpty()) {
        // The child run: write what this screen selected, and let the parent compare.
        QFile out(childFile);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Text));
        out.write(ScriptedSelections().join('\n').toUtf8());
        return;
    }

    const QStringList atOne = ScriptedSelections();
    QVERIFY2(atOne.size() > 1, qPrintable(atOne.join('\n')));
    QVERIFY2(atOne[0].startsWith("ratio 1 "), qPrintable(atOne[0]));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath("selections.txt");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", "2");
    environment.insert(kSelectionsFileVariable, file);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"theSceneFillsTheViewAndSelectsAlikeAtScaleFactorTwo", "-silent"});
    QVERIFY(child.waitForFinished(kChildWaitMs));
    QCOMPARE(child.exitCode(), 0);
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList atTwo = QString::fromUtf8(in.readAll()).split('\n');
    QVERIFY2(atTwo.size() > 1, qPrintable(atTwo.join('\n')));

    // The picture at scale 2 is twice as large each way and covers the same part of the view.
    const QStringList one = atOne[0].split(' '), two = atTwo[0].split(' ');
    QCOMPARE(two.size(), 7);
    QCOMPARE(two[1], QString("2"));
    for (int i = 3; i < 7; ++i)
        QVERIFY2(qAbs(two[i].toInt() - 2 * one[i].toInt()) <= 3, qPrintable(atOne[0] + " against " + atTwo[0]));

    // Every click and band selects what it selects at scale 1; both runs selected something
    // and missed something, so neither answer is everywhere the same.
    QCOMPARE(atTwo.size(), atOne.size());
    for (int i = 1; i < atOne.size(); ++i)
        QCOMPARE(atTwo[i], atOne[i]);
    QVERIFY(atOne.filter(QRegularExpression(": 1$")).size() >= 10);
    QVERIFY(atOne.filter(QRegularExpression(": 0$")).size() >= 10);
    for (const char *edge : {"left", "right", "top", "bottom"})
        QVERIFY2(atOne.contains(QString("objects band, %1 edge: 1").arg(edge)) &&
                     atOne.contains(QString("objects band, short of the %1 edge: 0").arg(edge)),
                 edge);
    QVERIFY(atOne.filter(QRegularExpression("^vertex click .*: 1 vertices")).size() >= 4);
}

QTEST_MAIN(HiDpiViewTest)
#include "HiDpiViewTest.moc"
