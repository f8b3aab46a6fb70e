// Lights and names in the running editor: Add Light, its light on the shaded figure, picking, Properties, deleting.
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "doc/undo/ObjectPlacement.h"
#include "doc/undo/PlacementCommand.h"
#include "doc/undo/UndoNames.h"
#include "fw/core/StringTable.h"
#include "res/ResourceIds.h"
#include "scene/Light.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"
#include "ui/ViewCamera.h"

#include <QStatusBar>
#include <QtTest>

#include <memory>

using apptest::RunningApp;

namespace {

using apptest::PictureOnScreen;

// The pixels that show something, and the sums of their red and green.
struct Tint {
    int covered = 0;
    long red = 0;
    long green = 0;
};

Tint TintOf(const QImage &image) {
    Tint tint;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            if ((rgb & 0xFFFFFF) == 0)
                continue;
            ++tint.covered;
            tint.red += qRed(rgb);
            tint.green += qGreen(rgb);
        }
    return tint;
}

CLight *LightOf(CVorpelanDoc &doc) {
    for (CSceneObject *object : doc.objects)
        if (object->kind == scene::ObjectKind::Light)
            return static_cast<CLight *>(object);
    return nullptr;
}

} // namespace

class LightsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        running = std::make_unique<RunningApp>();
        view = running->StartEditing();
        QVERIFY(view);
        QVERIFY(running->AddSampleFigure());
        QVERIFY(running->Execute(ID_VIEW_SHADED));
        running->ChooseSelectionMode(scene::SelectionMode::Objects);
    }
    void cleanup() { running.reset(); }

    // The figure, white, is lit grey by the head light until the scene has a light of its own;
    // a red one makes it red.
    void aLightOfTheSceneReplacesTheHeadLight() {
        CVorpelanDoc *doc = view->GetDocument();
        QWidget *widget = view->GetWidget();
        CSceneObject *figure = doc->objects.GetHead();
        figure->color[0] = figure->color[2] = 1.0f;
        view->Render();
        const Tint headLit = TintOf(PictureOnScreen(*running, widget));
        QVERIFY(headLit.covered > 500);
        QCOMPARE(headLit.red, headLit.green);

        QVERIFY(running->Execute(ID_OBJECTS_ADD_LIGHT));
        CLight *light = LightOf(*doc);
        QVERIFY(light);
        QCOMPARE(QString::fromStdString(light->name), QStringLiteral("light"));
        QCOMPARE(doc->undoStack.undoText(), QStringLiteral("Add light"));
        // Where the view looks, at the depth of what it shows.
        const ViewSize size = {float(view->glView.width), float(view->glView.height)};
        float x = 0, y = 0;
        QVERIFY(ProjectToView(view->editContext, size, light->ScenePosition(), x, y));
        QVERIFY(qAbs(x - size.width / 2) < 2 && qAbs(y - size.height / 2) < 2);

        // A directional red light from the camera's side, as one Properties step.
        doc::ObjectPlacement before = doc::ReadPlacement(*light);
        doc::ObjectPlacement after = before;
        after.color = {1.0f, 0.0f, 0.0f};
        after.lightType = CLight::Type::Directional;
        CLight probe;
        probe.type = CLight::Type::Directional;
        // Turned so that it shines as the camera looks: straight into the view.
        const Vector3 ahead = EyeToSceneDirection(view->editContext, {0, 0, -1});
        bool aimed = false;
        for (int a0 = -180; a0 < 180 && !aimed; a0 += 5)
            for (int a2 = -180; a2 < 180 && !aimed; a2 += 5) {
                probe.angles[0] = float(a0);
                probe.angles[2] = float(a2);
                const Vector3 d = probe.SceneDirection();
                aimed = d.x * ahead.x + d.y * ahead.y + d.z * ahead.z > 0.99f;
            }
        QVERIFY(aimed);
        after.angles = {probe.angles[0], probe.angles[1], probe.angles[2]};
        doc->PushStep(
            new doc::CPlacementCommand(*doc, doc::StepText(doc::StepName::Properties), {{light, before, after}}));
        const Tint redLit = TintOf(PictureOnScreen(*running, widget));
        QVERIFY2(redLit.red > redLit.green * 2, qPrintable(QString("%1 %2").arg(redLit.red).arg(redLit.green)));
        QVERIFY(redLit.red > headLit.red);

        // Off, it lights nothing, and the head light stays off: the ambient share alone.
        after.lightOn = false;
        doc->PushStep(new doc::CPlacementCommand(*doc, doc::StepText(doc::StepName::Properties),
                                                 {{light, doc::ReadPlacement(*light), after}}));
        const Tint off = TintOf(PictureOnScreen(*running, widget));
        QVERIFY(off.green < headLit.green * 6 / 10);
        QVERIFY(off.red < redLit.red);

        // Undone back to the head light's picture.
        doc->OnEditUndo();
        doc->OnEditUndo();
        doc->OnEditUndo();
        QVERIFY(!LightOf(*doc));
        const Tint again = TintOf(PictureOnScreen(*running, widget));
        QCOMPARE(again.red, headLit.red);
        QCOMPARE(again.green, headLit.green);
    }

    // A light is picked by a click on its marker and deleted like any object; more than eight
    // lights on are said in the status bar.
    void aLightIsClickedDeletedAndCounted() {
        CVorpelanDoc *doc = view->GetDocument();
        QWidget *widget = view->GetWidget();
        QVERIFY(running->Execute(ID_OBJECTS_ADD_LIGHT));
        CLight *light = LightOf(*doc);
        QVERIFY(light);
        // Moved to the view's lower left, clear of the figure.
        const ViewSize size = {float(view->glView.width), float(view->glView.height)};
        light->MoveInScene(
            SceneShiftForPixels(view->editContext, size, light->ScenePosition(), -size.width / 3, size.height / 3));
        view->Render();
        float x = 0, y = 0;
        QVERIFY(ProjectToView(view->editContext, size, light->ScenePosition(), x, y));
        const QPoint marker{int(x), int(y)};
        QTest::mouseClick(widget, Qt::LeftButton, {}, marker);
        QCOMPARE(light->IsSelected(), 1);
        CSceneObject *figure = doc->objects.GetHead();
        QCOMPARE(figure->IsSelected(), 0);
        QVERIFY(running->Execute(ID_OBJECTS_DELETE));
        QVERIFY(!LightOf(*doc));
        QCOMPARE(doc->objects.GetCount(), 1);

        for (int i = 0; i < 10; ++i)
            QVERIFY(running->Execute(ID_OBJECTS_ADD_LIGHT));
        QCOMPARE(doc->objects.GetTail()->name, std::string("light 10"));
        view->Render();
        auto statusText = [this] { return QString::fromStdString(running->Frame()->GetMessageText()); };
        QCOMPARE(statusText(),
                 QStringLiteral(
                     "10 lights are on and only 8 can light the scene; left dark: \"light 9\" and \"light 10\"."));
        // Said once: the next renders leave another word in the status bar alone.
        running->Frame()->SetMessageText("another word");
        view->Render();
        QCOMPARE(statusText(), QStringLiteral("another word"));
        // The first light switched off lets the ninth light the scene: only the tenth stays dark.
        std::vector<CLight *> lights;
        for (CSceneObject *object : doc->objects)
            if (object->kind == scene::ObjectKind::Light)
                lights.push_back(static_cast<CLight *>(object));
        QCOMPARE(lights.size(), std::size_t(10));
        lights[0]->on = false;
        view->Render();
        QCOMPARE(statusText(),
                 QStringLiteral("9 lights are on and only 8 can light the scene; left dark: \"light 10\"."));
        // Back to eight: the warning goes, and the status bar shows its idle words.
        lights[1]->on = false;
        view->Render();
        QCOMPARE(statusText(), QString::fromStdString(fw::LoadString(IDS_IDLE_MESSAGE)));
        // The wireframes light nothing, so leave nothing dark.
        lights[0]->on = true;
        lights[1]->on = true;
        QVERIFY(running->Execute(ID_VIEW_WIREFRAME));
        view->Render();
        QCOMPARE(statusText(), QString::fromStdString(fw::LoadString(IDS_IDLE_MESSAGE)));
    }

private:
    std::unique_ptr<RunningApp> running;
    CEditorView *view = nullptr;
};

QTEST_MAIN(LightsWindowTest)
#include "LightsWindowTest.moc"
