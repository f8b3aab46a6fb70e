// Opening and closing a textured scene 100 times in the real application: skin textures all go, the heap stays flat.
#include "HeapBytes.h"
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "fw/docview/MDIChild.h"
#include "mesh/Model.h"
#include "mesh/SkinTextures.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <string>

using apptest::RunningApp;

namespace {

// The first cycles fill the driver's caches and Qt's pools; the measured ones must add nothing.
constexpr int kWarmUpCycles = 10;
constexpr int kMeasuredCycles = 100;
// Growth allowed over all measured cycles (about 3 kB a cycle stays, textured or not). The
// figure's and the crate's textures are 256 kB and 16 kB in the driver: cycles that kept them
// would pass this within four.
constexpr double kAllowedGrowthBytes = 1024.0 * 1024.0;

// Where the crate stands in the saved scene, and the picture's window size.
constexpr float kCrateBeside[3] = {19.0f, -15.0f, 0.0f};
constexpr int kShotWidth = 640;
constexpr int kShotHeight = 480;

using testsupport::HeapBytes;

// The process's resident set in kB, as the kernel counts it.
long ResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

} // namespace

class TexturedSceneMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void openAndCloseHoldsMemoryFlat();
};

void TexturedSceneMemoryTest::openAndCloseHoldsMemoryFlat() {
    RunningApp app;
    QCOMPARE(app.initResult, 1);
    QVERIFY(app.Activate());
    const std::size_t noTextures = mesh::LiveSkinTextureCount();

    // The scene: the sample figure and the crate, each with its skin, saved once.
    QTemporaryDir folder;
    const std::string scenePath = QDir(folder.path()).filePath("textured.ani").toStdString();
    {
        CEditorView *view = app.NewDocument();
        QVERIFY(view);
        QVERIFY(app.AddSampleFigure());
        QVERIFY(app.AddSampleModel());
        auto *scene = static_cast<CVorpelanDoc *>(view->GetDocument());
        QCOMPARE(scene->objects.GetCount(), 2);
        // The crate beside the figure rather than around its feet.
        auto *crate = static_cast<CModel *>(scene->objects.GetTail());
        crate->position = {kCrateBeside[0], kCrateBeside[1], kCrateBeside[2]};
        QCOMPARE(scene->OnSaveDocument(scenePath), 1);
        // The README's picture of the two in one textured view, each with its own skin.
        const QByteArray shot = qgetenv("MAROVEX_SCREENSHOT");
        if (!shot.isEmpty()) {
            view->GetParentFrame()->SetWindowSize(kShotWidth, kShotHeight);
            QVERIFY(app.Execute(ID_VIEW_TEXTURED));
            // From the front: the figure looks along +x, as Quake II models do.
            QVERIFY(app.Execute(ID_VIEW_ORIENT_RIGHT));
            QTest::qWait(300);
            view->Render();
            auto *widget = apptest::WidgetOf(view);
            QVERIFY(widget);
            QVERIFY(widget->grabFramebuffer().convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(shot)));
        }
        app.App().CloseAllDocuments();
        QCoreApplication::processEvents();
        QTRY_COMPARE(mesh::LiveSkinTextureCount(), noTextures);
    }

    auto cycle = [&] {
        CDocument *scene = app.App().OpenDocumentFile(scenePath);
        QVERIFY(scene && !scene->GetViews().IsEmpty());
        auto *view = static_cast<CEditorView *>(scene->GetViews().GetHead());
        QVERIFY(apptest::WaitUntilDrawn(view));
        QVERIFY(app.Execute(ID_VIEW_TEXTURED));
        QCOMPARE(view->editContext.renderMode, scene::RenderMode::Textured);
        view->Render();
        QCOMPARE(mesh::LiveSkinTextureCount(), noTextures + 2); // each its own, in this view
        app.App().CloseAllDocuments();
        QCoreApplication::processEvents();
        // The closed windows go with deleteLater, which a nested loop does not run by itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_COMPARE(mesh::LiveSkinTextureCount(), noTextures);
    };
    for (int i = 0; i < kWarmUpCycles; ++i) {
        cycle();
        if (QTest::currentTestFailed())
            return;
    }
    const double heapBefore = HeapBytes();
    const long residentBefore = ResidentKilobytes();
    for (int i = 0; i < kMeasuredCycles; ++i) {
        cycle();
        if (QTest::currentTestFailed())
            return;
    }
    const double heapAfter = HeapBytes();
    const long residentAfter = ResidentKilobytes();
    std::printf("over %d open/close cycles of a textured scene: heap %.0f -> %.0f bytes (%.1f per cycle), "
                "resident %ld -> %ld kB\n",
                kMeasuredCycles, heapBefore, heapAfter, (heapAfter - heapBefore) / kMeasuredCycles, residentBefore,
                residentAfter);
    if (heapBefore <= 0.0)
        QSKIP("this build's allocator does not report its heap (sanitizer build)");
    QVERIFY2(heapAfter - heapBefore < kAllowedGrowthBytes,
             qPrintable(QString::number((heapAfter - heapBefore) / kMeasuredCycles) + " bytes per cycle"));
}

QTEST_MAIN(TexturedSceneMemoryTest)
#include "TexturedSceneMemoryTest.moc"
