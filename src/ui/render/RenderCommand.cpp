// The editor's Render command: dialog, offscreen frames on the renderer's own context, progress, video, messages.
#include "ui/render/RenderCommand.h"

#include "doc/CurrentContextKeeper.h"
#include "doc/ObjectFiles.h"
#include "doc/VorpelanDoc.h"
#include "fw/core/Messages.h"
#include "fw/core/StatusText.h"
#include "fw/dialogs/WaitCursor.h"
#include "ui/EditorView.h"
#include "ui/render/AnimationRender.h"
#include "ui/render/RenderDlg.h"
#include "ui/render/RenderSettingsStore.h"
#include "ui/render/VideoEncoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

namespace render {

namespace {

// The frames' name and folder from the document's file: "walk" and "walk_frames" beside it.
void DefaultOutput(const CVorpelanDoc &document, std::string &folder, std::string &name) {
    const QFileInfo file(QString::fromStdString(document.GetPathName()));
    // A saved file loses only its last suffix, so "walk.v2.ext" gives "walk.v2"; an unsaved
    // document's title is cut at its first dot.
    const QString base = document.GetPathName().empty() ? QString::fromStdString(document.GetTitle()).section('.', 0, 0)
                                                        : file.completeBaseName();
    // The base is empty for a title or file name that starts with its only dot, such as ".ext".
    name = (base.isEmpty() ? QStringLiteral("untitled") : base).toStdString();
    // An unsaved document has no folder of its own, so its frames are offered a place in the home
    // folder.
    const QString parent = document.GetPathName().empty() ? QDir::homePath() : file.absolutePath();
    folder = QDir(parent).filePath(QString::fromStdString(name) + QStringLiteral("_frames")).toStdString();
}

std::string FramesText(std::size_t count) { return std::to_string(count) + (count == 1 ? " frame" : " frames"); }

} // namespace

// Runs from dialog to video before it returns. The timeline itself is posed for the frames, so the
// frame shown at the start is noted first and restored on success, failure and cancel alike.
void RenderFromView(CEditorView &view, QWidget *parent) {
    CVorpelanDoc *document = view.GetDocument();
    if (!document)
        return;
    doc::CTimeline &timeline = document->timeline;
    // Playback stops before the current frame is read, so that shown is the frame to come back to.
    timeline.StopPlayback();
    const std::int32_t shown = timeline.CurrentFrame();
    // Every object known to the keyframes before the first frame is posed.
    timeline.GoToFrame(shown);

    RenderRequest request;
    // Loaded for the dialog's first video choice; the picture settings are loaded again after OK.
    request.settings = LoadRenderSettings();
    DefaultOutput(*document, request.folder, request.name);
    // An empty path means no ffmpeg was found: frames can still be rendered, but the dialog offers
    // no video.
    const std::string ffmpeg = FindFfmpeg();
    CRenderDlg dialog(request.folder, request.name, timeline.FrameCount(), request.settings.video, !ffmpeg.empty(),
                      parent);
    // Leaving here renders nothing, though settings already saved through Configure stay saved.
    if (dialog.DoModal() != fw::kIdOk)
        return;
    // The dialog may have changed them through Configure.
    request.settings = LoadRenderSettings();
    // The video choice belongs to this dialog, so it is laid over the reloaded settings before
    // they are saved for the next time.
    request.settings.video = dialog.video;
    SaveRenderSettings(request.settings);
    request.folder = dialog.folder;
    request.name = dialog.name;
    request.range = dialog.range;
    // Gives the frames the view's eye; CFrameRenderer::Draw sets the render and selection modes in
    // a copy of its own.
    request.camera = view.editContext;
    const std::vector<CSceneObject *> objects = timeline.Objects();
    // The files the objects read, and below them the document's own file if it has one, go along
    // to both the frame and the video step.
    for (CSceneObject *object : objects)
        doc::AppendFilesReadBy(*object, request.inputs);
    if (!document->GetPathName().empty())
        request.inputs.push_back(document->GetPathName());

    // Both ends are rendered: 10 to 20 is 11 frames.
    const std::int32_t count = request.range.last - request.range.first + 1;
    QProgressDialog progress(QStringLiteral("Rendering %1...").arg(QString::fromStdString(FramesText(count))),
                             QStringLiteral("Cancel"), 0, count, parent);
    progress.setWindowTitle(QStringLiteral("Render"));
    progress.setWindowModality(Qt::WindowModal);
    // QProgressDialog otherwise waits a few seconds before it shows; with no delay, the first
    // value brings it up.
    progress.setMinimumDuration(0);
    progress.setValue(0);

    RenderOutcome outcome;
    {
        // The views' own context comes back current afterwards, as it was.
        CCurrentContextKeeper keeper;
        std::string error;
        std::unique_ptr<CRenderContext> context = MakeQtRenderContext(error);
        if (!context) {
            outcome.code = RenderOutcome::Code::Failed;
            outcome.message = "Could not render: " + error + ".";
        } else {
            outcome = RenderAnimation(
                *context, objects, timeline.animation, request, [&progress](std::int32_t done, std::int32_t total) {
                    progress.setLabelText(QStringLiteral("Rendered frame %1 of %2").arg(done).arg(total));
                    progress.setValue(done);
                    // The frames are rendered on the interface's own thread, so without this the
                    // dialog would neither repaint nor notice a click on Cancel.
                    QCoreApplication::processEvents();
                    return !progress.wasCanceled();
                });
        }
        // The poses the document showed; the views kept their pictures of it all along.
        timeline.GoToFrame(shown);
        // The renderer's context goes before the views' is restored; destroying it afterwards
        // could disturb which context is current.
        context.reset();
        keeper.Restore();
    }
    // Closes the progress dialog before a message box can open over it.
    progress.reset();

    // Covers both a context that could not be made and a failure reported by RenderAnimation.
    if (outcome.code == RenderOutcome::Code::Failed) {
        fw::MessageBox(outcome.message, fw::kMbOk | fw::kMbIconWarning);
        return;
    }
    // A cancelled render reports the frames it got done and goes on to no video.
    if (outcome.code == RenderOutcome::Code::Cancelled) {
        fw::SetStatusText("Render cancelled: " + FramesText(outcome.files.size()) + " written to " + request.folder +
                          ".");
        return;
    }
    std::string done = "Rendered " + FramesText(outcome.files.size()) + " to " + request.folder;
    if (request.settings.video != VideoKind::None && !ffmpeg.empty()) {
        fw::CWaitCursor wait;
        // The range's first frame and the count are passed, not its last: 10 and 11 for frames 10
        // to 20.
        const VideoOutcome video = MakeVideo(ffmpeg, request.settings.video, request.folder, request.name,
                                             request.range.first, count, timeline.animation.rate, request.inputs);
        if (!video.ok) {
            // The return skips the closing status text, so a failed video is not announced as a
            // finished render.
            fw::MessageBox(video.message, fw::kMbOk | fw::kMbIconWarning);
            return;
        }
        done += ", with " + VideoFileName(request.folder, request.name, request.settings.video);
    }
    fw::SetStatusText(done + ".");
}

} // namespace render
