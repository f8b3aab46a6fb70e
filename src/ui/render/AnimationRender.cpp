// Frames drawn on the calling thread, encoded to PNG and written on worker threads, a few frames ahead at most.
#include "ui/render/AnimationRender.h"

#include "anim/Animation.h"
#include "fw/core/FileWriter.h"
#include "ui/render/FrameRenderer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace render {

namespace {

// What the writers report back: a failure stops the render, and the earliest frame's is the one
// told, whichever writer finished first.
struct WriteState {
    QMutex mutex;
    std::string failure;
    std::int32_t failedFrame = 0;
    bool Failed() {
        QMutexLocker lock(&mutex);
        return !failure.empty();
    }
    void Fail(std::int32_t frame, const std::string &message) {
        QMutexLocker lock(&mutex);
        if (failure.empty() || frame < failedFrame) {
            failure = message;
            failedFrame = frame;
        }
    }
};

// An opaque frame goes out without an alpha channel; a transparent one keeps it, unpremultiplied.
QByteArray EncodePng(const QImage &picture, bool transparent) {
    const QImage out = picture.convertToFormat(transparent ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

void WriteFrame(const QImage &picture, bool transparent, std::int32_t frame, const std::string &path,
                const std::vector<std::string> &inputs, WriteState &state) {
    const QByteArray bytes = EncodePng(picture, transparent);
    if (bytes.isEmpty()) {
        state.Fail(frame, "Could not encode " + path + " as PNG.");
        return;
    }
    const fw::FileWriteError error =
        fw::WriteWholeFile(path, bytes.constData(), static_cast<std::size_t>(bytes.size()), inputs);
    if (!error.Ok())
        state.Fail(frame, "Could not write " + path + ": " + error.reason + ".");
}

} // namespace

std::string CheckFrameRange(const FrameRange &range, std::int32_t frameCount) {
    if (range.first < 1 || range.first > range.last)
        return "The frames to render run from " + std::to_string(range.first) + " to " + std::to_string(range.last) +
               ": the first must be at least 1 and not after the last.";
    if (range.last > frameCount)
        return "The animation has " + std::to_string(frameCount) + (frameCount == 1 ? " frame" : " frames") +
               "; there is no frame " + std::to_string(range.last) + ".";
    return {};
}

RenderOutcome RenderAnimation(CRenderContext &context, const std::vector<CSceneObject *> &objects,
                              const anim::CAnimation &animation, const RenderRequest &request,
                              const RenderProgress &progress) {
    RenderOutcome outcome;
    outcome.message = CheckFrameRange(request.range, animation.FrameCount());
    if (!outcome.message.empty()) {
        outcome.code = RenderOutcome::Code::Failed;
        return outcome;
    }
    CFrameRenderer renderer(context, request.settings);
    if (!renderer.Begin(outcome.message)) {
        outcome.message = "Could not render: " + outcome.message + ".";
        outcome.code = RenderOutcome::Code::Failed;
        return outcome;
    }

    QThreadPool writers;
    const int threads = std::max(1, QThread::idealThreadCount() - 1);
    writers.setMaxThreadCount(threads);
    // Frames waiting for their writer hold memory: the drawing waits once this many do.
    QSemaphore freeSlots(2 * threads);
    WriteState state;
    const std::int32_t count = request.range.last - request.range.first + 1;
    for (std::int32_t frame = request.range.first; frame <= request.range.last; ++frame) {
        if (state.Failed())
            break;
        animation.ShowFrame(frame - 1, objects);
        QImage picture = renderer.Draw(objects, request.camera);
        if (picture.isNull()) {
            state.Fail(frame, "Could not draw frame " + std::to_string(frame) + ": there is not enough memory.");
            break;
        }
        const std::string path = FrameFileName(request.folder, request.name, frame);
        outcome.files.push_back(path);
        freeSlots.acquire();
        const bool transparent = request.settings.transparent;
        writers.start([picture = std::move(picture), transparent, frame, path, &request, &state, &freeSlots] {
            WriteFrame(picture, transparent, frame, path, request.inputs, state);
            freeSlots.release();
        });
        if (progress && !progress(frame - request.range.first + 1, count)) {
            outcome.code = RenderOutcome::Code::Cancelled;
            break;
        }
    }
    renderer.End();
    writers.waitForDone();
    if (state.Failed()) {
        outcome.code = RenderOutcome::Code::Failed;
        outcome.message = state.failure;
    }
    return outcome;
}

} // namespace render
