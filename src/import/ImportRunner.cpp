// The child's start, its watch (time, resident memory, a cancel, the reply's size) and its reply read.
#include "import/ImportRunner.h"

#include "import/ImportChild.h"
#include "import/ImportStream.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <unistd.h>

namespace import {

namespace {

// Runs one import in a child process, so that a crash or a runaway use of memory there does not
// take the caller down. RunImport starts the program, collects its output in a polling loop that
// also checks the limits, then judges how the child ended before it decodes the bytes. Each way
// out is an ImportOutcome, which ImportFailureText puts into words.
constexpr int kStartWaitMs = 10000;
constexpr int kEndWaitMs = 5000;
// More than any scene the compact form's own limits let through.
constexpr qint64 kMaxReplyBytes = qint64(2048) << 20;

// The child's resident memory from /proc/PID/statm (its second field, in pages); 0 when unknown.
std::uint64_t ResidentBytes(qint64 pid) {
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // For "1234 567 89 ..." the second field is 567 pages, with 4096-byte pages 2322432 bytes.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    const long page = sysconf(_SC_PAGESIZE);
    return fields[1].toULongLong() * std::uint64_t(page > 0 ? page : 4096);
}

ImportOutcome Failed(ImportFailure failure, std::string reason = std::string()) {
    ImportOutcome outcome;
    outcome.failure = failure;
    outcome.reason = std::move(reason);
    return outcome;
}

// Waits after the kill so that the process is gone before its QProcess is destroyed, but not
// without end.
void End(QProcess &child) {
    child.kill();
    child.waitForFinished(kEndWaitMs);
}

std::string Megabytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

} // namespace

// The file's path is not among the arguments; RunImport adds it last.
ImportChildCommand OwnImportChild(const std::string &programPath) { return {programPath, {kImportChildSwitch}}; }

ImportOutcome RunImport(const ImportChildCommand &command, const std::string &path, const ImportLimits &limits,
                        CImportWatcher *watcher) {
    QProcess child;
    QStringList arguments;
    for (const std::string &argument : command.arguments)
        arguments << QString::fromStdString(argument);
    arguments << QString::fromStdString(path);
    // What the child says on its error channel (a sanitizer's report) reaches ours.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardInputFile(QProcess::nullDevice());
    child.start(QString::fromStdString(command.program), arguments, QIODevice::ReadOnly);
    if (!child.waitForStarted(kStartWaitMs))
        return Failed(ImportFailure::NotStarted);

    QElapsedTimer clock;
    clock.start();
    QByteArray reply;
    for (;;) {
        // This wait also paces the loop: it returns early when the child ends and false after
        // pollMs, hence the look at the state below.
        const bool ended = child.waitForFinished(limits.pollMs);
        reply += child.readAllStandardOutput();
        if (ended || child.state() == QProcess::NotRunning)
            break;
        const qint64 elapsed = clock.elapsed();
        if (reply.size() > kMaxReplyBytes) {
            End(child);
            return Failed(ImportFailure::BadReply, "its reply is larger than any scene");
        }
        // An unknown size reads as 0 and passes, so a missed reading does not end the import.
        if (ResidentBytes(child.processId()) > limits.memoryLimitBytes) {
            End(child);
            return Failed(ImportFailure::OutOfMemory);
        }
        if (elapsed > limits.timeLimitMs) {
            End(child);
            return Failed(ImportFailure::TimedOut);
        }
        // Asked last, so a limit that is passed is reported as such and not as a cancel. The cast
        // fits because elapsed is at most timeLimitMs here.
        if (watcher && !watcher->KeepWaiting(static_cast<std::int32_t>(elapsed), limits.timeLimitMs)) {
            End(child);
            return Failed(ImportFailure::Cancelled);
        }
    }
    // Picks up what came between the last read and the child's end.
    reply += child.readAllStandardOutput();
    // Comes before the exit code, which means nothing after a crash.
    if (child.exitStatus() != QProcess::NormalExit)
        return Failed(ImportFailure::Stopped);
    if (child.exitCode() == kChildRefused)
        return Failed(ImportFailure::Refused, reply.left(static_cast<qsizetype>(kMaxTextBytes)).toStdString());
    if (child.exitCode() != kChildImported)
        return Failed(ImportFailure::Stopped);
    ImportOutcome outcome;
    // Even a child that reports success has its reply checked in full; on a fault the scene is
    // left behind and only the reason is passed on.
    const std::string fault = DecodeScene(reinterpret_cast<const std::uint8_t *>(reply.constData()),
                                          static_cast<std::size_t>(reply.size()), outcome.scene);
    if (!fault.empty())
        return Failed(ImportFailure::BadReply, fault);
    return outcome;
}

std::string ImportFailureText(const ImportOutcome &outcome, const ImportLimits &limits) {
    switch (outcome.failure) {
    case ImportFailure::None:
        return std::string();
    case ImportFailure::NotStarted:
        return "the importer could not be started";
    case ImportFailure::Stopped:
        return "the importer stopped";
    case ImportFailure::TimedOut:
        // Whole seconds, rounded down: 30000 ms reads as 30.
        return "the importer stopped after " + std::to_string(limits.timeLimitMs / 1000) +
               " seconds, the longest an import may take";
    case ImportFailure::OutOfMemory:
        return "the importer stopped at " + Megabytes(limits.memoryLimitBytes) +
               " of memory, the most an import may use";
    case ImportFailure::Cancelled:
        return "the import was cancelled";
    case ImportFailure::Refused:
        return outcome.reason.empty() ? "assimp could not read it" : outcome.reason;
    case ImportFailure::BadReply:
        return "the importer's reply was not a scene (" + outcome.reason + ")";
    }
    return "the importer stopped";
}

} // namespace import
