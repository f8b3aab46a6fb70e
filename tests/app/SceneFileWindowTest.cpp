// Scene files in the running editor: reopened in as many views with their cameras, saved from the
// menu, and anything that is no scene refused at once from every way of opening a file.
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "fw/docview/DocTemplate.h"
#include "fw/docview/FilePrompt.h"
#include "fw/docview/MDIChild.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using apptest::RunningApp;

namespace {

int DocumentCount(RunningApp &running) {
    int count = 0;
    for (CDocTemplate *docTemplate : running.App().GetDocTemplates())
        count += static_cast<int>(docTemplate->GetDocuments().size());
    return count;
}

CEditorView *ViewOf(CMDIChildWnd *child) {
    CView *view = child ? child->GetActiveView() : nullptr;
    return view && view->IsKindOf(FW_RUNTIME_CLASS(CEditorView)) ? static_cast<CEditorView *>(view) : nullptr;
}

void CopySample(const QTemporaryDir &dir, const char *name) {
    QFile::copy(QStringLiteral(MAROVEX_SAMPLES_DIR "/") + name, dir.filePath(name));
}

// The crate and the sample figure's mesh, seen by a Top view in Shaded mode and a custom camera.
const char *const kTwoViewScene = R"({"format": "marovex-scene", "version": "1.0",
  "objects": [
    {"kind": "model", "model": "model.md2", "skin": "model.pcx", "color": [0, 1, 0], "position": [0, 20, 0],
     "angles": [0, 0, 0]},
    {"kind": "figure", "model": "figure.md2", "skin": "figure.pcx", "color": [0, 1, 0], "position": [0, 0, 0],
     "angles": [0, 0, 0], "skeleton": {"vertexCount": 0, "root": {"id": 0, "name": "Figure", "trans": [0, 0, 0],
     "rot": [90, 0, -90], "scale": [1, 1, 1], "rotMin": [0, 0, 0], "rotMax": [0, 0, 0]}, "bones": []}}],
  "views": [
    {"renderMode": "shaded", "orientation": "top", "cameraPosition": [0, 0, -60], "cameraAngles": [0, 0, 0]},
    {"renderMode": "wireframeNoBack", "orientation": "custom", "cameraPosition": [1.5, -2.25, -80],
     "cameraAngles": [12, -170.64, 0.36]}]})";

// The sample figure seen from the front with the grid and from the back with the axes.
const char *const kFacingScene = R"({"format": "marovex-scene", "version": "1.6",
  "objects": [
    {"kind": "model", "model": "figure.md2", "skin": "figure.pcx", "color": [0, 1, 0], "position": [0, 0, 0],
     "angles": [0, 0, 0]}],
  "views": [
    {"renderMode": "textured", "orientation": "custom", "facing": "front", "cameraPosition": [-70, 0, 0],
     "cameraAngles": [0, 90, 0], "grid": true},
    {"renderMode": "wireframe", "orientation": "custom", "facing": "back", "cameraPosition": [80, 0, 0],
     "cameraAngles": [0, -90, 0], "axes": true}]})";

// How a file reaches the editor.
enum class Route { CommandLine, OpenMenu, RecentList, Drop };

} // namespace

Q_DECLARE_METATYPE(Route)

class SceneFileWindowTest : public QObject {
    Q_OBJECT

private slots:
    void aSavedSceneReopensInAsManyViewsWithTheirCameras();
    void eachViewKeepsItsFacingGridAndAxes();
    void whatIsNoSceneIsRefusedAtOnceFromEveryRoute_data();
    void whatIsNoSceneIsRefusedAtOnceFromEveryRoute();

private:
    QTemporaryDir files;
};

void SceneFileWindowTest::aSavedSceneReopensInAsManyViewsWithTheirCameras() {
    for (const char *name : {"model.md2", "model.pcx", "figure.md2", "figure.pcx"})
        CopySample(files, name);
    const QString path = files.filePath("two-views.ani");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kTwoViewScene);
    }
    RunningApp running({path.toStdString()});
    QCOMPARE(running.initResult, 1);
    QVERIFY(running.messages.messages.empty());
    QCOMPARE(DocumentCount(running), 1);
    const std::vector<CMDIChildWnd *> children = running.Frame()->GetChildFrames();
    QCOMPARE(static_cast<int>(children.size()), 2);
    CEditorView *top = ViewOf(children[0]);
    CEditorView *custom = ViewOf(children[1]);
    QVERIFY(top && custom);
    QCOMPARE(top->GetDocument(), custom->GetDocument());
    QCOMPARE(top->GetDocument()->objects.GetCount(), 2);
    QVERIFY(apptest::WaitUntilDrawn(top));
    QVERIFY(apptest::WaitUntilDrawn(custom));
    QCOMPARE(top->editContext.renderMode, scene::RenderMode::Shaded);
    QCOMPARE(top->editContext.orientation, scene::ViewOrientation::Top);
    QCOMPARE(top->GetWindowText(), std::string("Top"));
    QCOMPARE(top->editContext.cameraPosition.z, -60.0f);
    QCOMPARE(custom->editContext.renderMode, scene::RenderMode::WireframeNoBack);
    QCOMPARE(custom->editContext.orientation, scene::ViewOrientation::Custom);
    QCOMPARE(custom->GetWindowText(), std::string("Custom"));
    QCOMPARE(custom->editContext.cameraPosition.y, -2.25f);
    QCOMPARE(custom->editContext.cameraAngles.y, -170.64f);
    // A file from before the guides opens without them, as a new view is.
    for (CEditorView *view : {top, custom})
        QVERIFY(!view->showGrid && !view->showAxes);
    // Both windows name the one document.
    QCOMPARE(children[0]->GetSubWindow()->windowTitle(), QStringLiteral("two-views.ani:1"));
    QCOMPARE(children[1]->GetSubWindow()->windowTitle(), QStringLiteral("two-views.ani:2"));

    // Saved from the menu: the same two views come back in the file.
    top->GetDocument()->SetModifiedFlag(true);
    QVERIFY(running.Execute(ID_FILE_SAVE));
    QVERIFY(running.messages.messages.empty());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QJsonArray views = QJsonDocument::fromJson(saved.readAll()).object().value("views").toArray();
    QCOMPARE(views.size(), 2);
    QCOMPARE(views[0].toObject().value("orientation").toString(), QStringLiteral("top"));
    QCOMPARE(views[1].toObject().value("renderMode").toString(), QStringLiteral("wireframeNoBack"));
    QCOMPARE(static_cast<float>(views[1].toObject().value("cameraAngles").toArray().at(1).toDouble()), -170.64f);
}

void SceneFileWindowTest::eachViewKeepsItsFacingGridAndAxes() {
    for (const char *name : {"figure.md2", "figure.pcx"})
        CopySample(files, name);
    const QString path = files.filePath("facing.ani");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kFacingScene);
    }
    RunningApp running({path.toStdString()});
    QCOMPARE(running.initResult, 1);
    QVERIFY(running.messages.messages.empty());
    const std::vector<CMDIChildWnd *> children = running.Frame()->GetChildFrames();
    QCOMPARE(static_cast<int>(children.size()), 2);
    CEditorView *front = ViewOf(children[0]);
    CEditorView *back = ViewOf(children[1]);
    QVERIFY(front && back);
    QVERIFY(apptest::WaitUntilDrawn(front));
    QVERIFY(apptest::WaitUntilDrawn(back));
    struct Expected {
        CEditorView *view;
        scene::ViewOrientation orientation;
        const char *text;
        bool grid, axes;
    };
    for (const Expected &e : {Expected{front, scene::ViewOrientation::Front, "Front", true, false},
                              Expected{back, scene::ViewOrientation::Back, "Back", false, true}}) {
        QCOMPARE(e.view->editContext.orientation, e.orientation);
        QCOMPARE(e.view->GetWindowText(), std::string(e.text));
        QCOMPARE(e.view->showGrid, e.grid);
        QCOMPARE(e.view->showAxes, e.axes);
    }
    // The saved camera, not the preset's: the front view stands 70 units off.
    QCOMPARE(front->editContext.cameraPosition.x, -70.0f);

    // Turned around, the second view saves as it now is; the first as it was.
    back->GetParentFrame()->ActivateFrame();
    QTRY_COMPARE(running.ActiveView(), back);
    QVERIFY(running.Execute(ID_VIEW_AXES));
    QVERIFY(running.Execute(ID_VIEW_GRID));
    QVERIFY(running.Execute(ID_VIEW_ORIENT_FRONT));
    QVERIFY(back->showGrid && !back->showAxes);
    front->GetDocument()->SetModifiedFlag(true);
    QVERIFY(running.Execute(ID_FILE_SAVE));
    QVERIFY(running.messages.messages.empty());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QJsonArray views = QJsonDocument::fromJson(saved.readAll()).object().value("views").toArray();
    QCOMPARE(views.size(), 2);
    for (const QJsonValue &view : views) {
        QCOMPARE(view.toObject().value("orientation").toString(), QStringLiteral("custom"));
        QCOMPARE(view.toObject().value("facing").toString(), QStringLiteral("front"));
        QCOMPARE(view.toObject().value("grid").toBool(), true);
        QVERIFY(!view.toObject().contains("axes"));
    }
    QCOMPARE(views[1].toObject().value("cameraPosition").toArray().at(0).toDouble(), -80.0);
}

void SceneFileWindowTest::whatIsNoSceneIsRefusedAtOnceFromEveryRoute_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    const QString fifo = files.filePath("pipe.ani");
    mkfifo(fifo.toLocal8Bit().constData(), 0600);
    const QString folder = files.filePath("folder.ani");
    QDir().mkpath(folder);
    const QString picture = files.filePath("picture.ani");
    QFile::copy(QStringLiteral(MAROVEX_SAMPLES_DIR "/figure.pcx"), picture);
    const struct {
        const char *name;
        QString path;
        QString message;
    } files[] = {
        {"a FIFO", fifo, "Cannot open " + fifo + ":\nit is a folder, a device, a pipe or a socket, not a file."},
        {"a folder", folder, "Cannot open " + folder + ":\nit is a folder, a device, a pipe or a socket, not a file."},
        {"a PCX named as a scene", picture, "Could not open the document " + picture + ": it is not a scene file."},
    };
    const struct {
        const char *name;
        Route route;
    } routes[] = {{"command line", Route::CommandLine},
                  {"Open", Route::OpenMenu},
                  {"recent list", Route::RecentList},
                  {"drop", Route::Drop}};
    for (const auto &file : files)
        for (const auto &route : routes)
            QTest::addRow("%s from the %s", file.name, route.name) << route.route << file.path << file.message;
}

void SceneFileWindowTest::whatIsNoSceneIsRefusedAtOnceFromEveryRoute() {
    QFETCH(Route, route);
    QFETCH(QString, path);
    QFETCH(QString, message);
    const std::string file = path.toStdString();

    std::vector<std::string> arguments;
    if (route == Route::CommandLine)
        arguments.push_back(file);
    RunningApp running(arguments);
    QCOMPARE(running.initResult, 1);
    QVERIFY(running.Activate());
    switch (route) {
    case Route::CommandLine:
        break;
    case Route::OpenMenu: {
        fw::FilePromptHook previous = fw::SetFilePromptHook([&](const fw::FilePromptRequest &) { return file; });
        QVERIFY(running.Execute(ID_FILE_OPEN));
        fw::SetFilePromptHook(previous);
        break;
    }
    case Route::RecentList:
        running.App().AddToRecentFileList(file);
        running.App().OnOpenRecentFile(0);
        break;
    case Route::Drop: {
        QVERIFY(running.DropFiles({path}));
        break;
    }
    }
    // Refused, not waited on: a FIFO opened for reading would block this test until its time-out.
    QCOMPARE(DocumentCount(running), 0);
    QCOMPARE(static_cast<int>(running.messages.messages.size()), 1);
    QCOMPARE(QString::fromStdString(running.messages.messages[0].text), message);
    QVERIFY(running.Window()->isVisible());
}

QTEST_MAIN(SceneFileWindowTest)
#include "SceneFileWindowTest.moc"
