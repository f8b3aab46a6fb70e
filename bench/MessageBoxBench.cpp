// A message box naming a 10 MB path, fitted and laid out, against the same box with a short message.
#include "BenchNames.h"

#include "fw/core/MessageText.h"

#include <QApplication>
#include <QMessageBox>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kPathBytes = 10u << 20;

// The box as the message sink builds it, laid out at its size; it is never shown.
void LayOutBox(benchmark::State &state, const std::string &text) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("the message boxes need an X display");
        return;
    }
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "marovex_bench";
        static char *argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "xcb", 0);
        new QApplication(argc, argv);
    }
    for (auto _ : state) {
        const fw::FittedMessage fitted = fw::FitMessage(text);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Marovex"), QString::fromStdString(fitted.shown),
                        QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        if (!fitted.details.empty())
            box.setDetailedText(QString::fromStdString(fitted.details));
        box.adjustSize();
        benchmark::DoNotOptimize(box.size());
    }
}

void BM_MessageLongPath(benchmark::State &state) {
    static const std::string text = "The document scene.ani opened without some of its files:\n/" +
                                    std::string(kPathBytes, 'p') + "/skin.pcx: not found";
    LayOutBox(state, text);
}

void BM_MessageShort(benchmark::State &state) {
    LayOutBox(state, "The document scene.ani opened without some of its files:\n/home/user/skins/skin.pcx: not found");
}

const bool registered = [] {
    benchmark::RegisterBenchmark(benchname::kMessageLongPath, BM_MessageLongPath)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(benchname::kMessageShort, BM_MessageShort)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();

} // namespace
