// ffmpeg run as a child process on the frame files; its video moved into place by the one file writer.
#include "ui/render/VideoEncoder.h"

#include "fw/core/FileWriter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace render {

namespace {

// A long animation at a large size may take minutes; a stuck encoder is ended after this.
constexpr int kEncoderTimeoutMs = 30 * 60 * 1000;

// The dot is part of the result. A kind other than WebM, None included, gives ".mp4".
const char *Extension(VideoKind kind) { return kind == VideoKind::WebM ? ".webm" : ".mp4"; }

// ffmpeg reads '%' in a file pattern as a number's place.
std::string PatternEscaped(const std::string &text) {
    std::string out;
    for (char c : text) {
        out += c;
        // "50%" becomes "50%%", which ffmpeg reads as one plain percent sign.
        if (c == '%')
            out += '%';
    }
    return out;
}

} // namespace

std::string FindFfmpeg() { return QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).toStdString(); }

std::string VideoFileName(const std::string &folder, const std::string &name, VideoKind kind) {
    std::string path = folder;
    // An empty folder gets no slash: "/" alone would turn a relative path into one at the root.
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + name + Extension(kind);
}

QStringList VideoArguments(VideoKind kind, const std::string &folder, const std::string &name, std::int32_t first,
                           std::int32_t count, std::int32_t rate, const std::string &output) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '/')
        pattern += '/';
    // The name is escaped before the number's place is added, so "%04d" stays the one real
    // placeholder. Frame 7 of "walk" is read from "walk_0007.png".
    pattern += PatternEscaped(name) + "_%04d.png";
    // ffmpeg applies options to the file that follows them, so the rate and start number must
    // stand before -i and the frame count after it. With first 5 and count 16 it reads frames 5 to
    // 20. -nostdin and -y keep it from waiting for an answer no one can give.
    QStringList arguments{"-nostdin",
                          "-y",
                          "-loglevel",
                          "error",
                          "-framerate",
                          QString::number(rate),
                          "-start_number",
                          QString::number(first),
                          "-i",
                          QString::fromStdString(pattern),
                          "-frames:v",
                          QString::number(count)};
    // For VP9 a bit rate of 0 lets -crf alone set the quality. The MP4 branch rounds odd sides up,
    // 641x481 to 642x482, because yuv420p stores colour at half size both ways.
    if (kind == VideoKind::WebM)
        arguments << QStringList{"-c:v", "libvpx-vp9", "-pix_fmt", "yuva420p", "-b:v", "0", "-crf", "32"};
    else
        arguments << QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2"};
    arguments << QString::fromStdString(output);
    return arguments;
}

// Blocks until the encoder has ended or was killed. Each failure returns early with a message, and
// ok is set only after the target has been written.
VideoOutcome MakeVideo(const std::string &program, VideoKind kind, const std::string &folder, const std::string &name,
                       std::int32_t first, std::int32_t count, std::int32_t rate,
                       const std::vector<std::string> &inputs) {
    VideoOutcome outcome;
    const std::string target = VideoFileName(folder, name, kind);
    // Removes itself and the unfinished or finished video in it on each way out, so the bytes must
    // be read before returning.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        outcome.message = "Could not make " + target + ": there is no temporary folder for the encoder.";
        return outcome;
    }
    // ffmpeg chooses the container by the output's extension, so the temporary file needs the real
    // one.
    const std::string made = scratch.filePath(QStringLiteral("video")).toStdString() + Extension(kind);
    QProcess encoder;
    // ffmpeg reports errors on its error stream; merging the channels lets one readAll collect
    // them for the message.
    encoder.setProcessChannelMode(QProcess::MergedChannels);
    encoder.start(QString::fromStdString(program), VideoArguments(kind, folder, name, first, count, rate, made));
    const bool started = encoder.waitForStarted();
    const bool finished = started && encoder.waitForFinished(kEncoderTimeoutMs);
    if (started && !finished) {
        // kill does not wait, so the second wait lets the process end before its output is read.
        encoder.kill();
        encoder.waitForFinished();
    }
    const std::string said = QString::fromLocal8Bit(encoder.readAll()).trimmed().toStdString();
    // The exit status is tested as well as the code, since the code means nothing after a crash.
    if (!started || !finished || encoder.exitStatus() != QProcess::NormalExit || encoder.exitCode() != 0) {
        outcome.message = "ffmpeg could not make " + target + " (" +
                          (!started    ? std::string("it did not start")
                           : !finished ? std::string("it did not finish in time")
                                       : "exit code " + std::to_string(encoder.exitCode())) +
                          ")." + (said.empty() ? std::string() : "\n\n" + said);
        return outcome;
    }
    QFile video(QString::fromStdString(made));
    // An exit code of 0 does not prove there is a file, so a failed open is reported as its own
    // case.
    if (!video.open(QIODevice::ReadOnly)) {
        outcome.message = "ffmpeg ended without making " + target + "." + (said.empty() ? "" : "\n\n" + said);
        return outcome;
    }
    const QByteArray bytes = video.readAll();
    const fw::FileWriteError error =
        fw::WriteWholeFile(target, bytes.constData(), static_cast<std::size_t>(bytes.size()), inputs);
    if (!error.Ok()) {
        outcome.message = "Could not write " + target + ": " + error.reason + ".";
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

} // namespace render
