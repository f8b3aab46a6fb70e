// The ratio table: each measured figure over its baseline from the same run, against its target.
#include "RatioSummary.h"

#include "BenchNames.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

struct RatioRow {
    const char *figure;
    const char *baseline;
    double target; // the most the ratio may be; 0 for a figure shown without a target
};

constexpr double kNoTarget = 0.0;
constexpr double kLoadOverReadTarget = 3.0;
constexpr double kLoadOverAssimpTarget = 0.2;
constexpr double kRenderOverBufferTarget = 1.5;
constexpr double kDragOverRenderTarget = 1.2;
constexpr double kWindowOverOffscreenTarget = 1.2;
constexpr double kBonesOverReadTarget = 5.0;
constexpr double kExportOverLoadTarget = 20.0;
constexpr double kOpenOverAddTarget = 1.2;
constexpr double kSaveOverOpenTarget = 0.5;
constexpr double kPlaybackOverRenderTarget = 1.2;
constexpr double kImportOverAssimpTarget = 1.5;
// A path of any length lays out about as fast as a short one: well within a frame.
constexpr double kLongMessageOverShortTarget = 1.5;
// PNG encoding included (on worker threads).
constexpr double kPngFramesOverViewTarget = 1.5;

constexpr RatioRow kRows[] = {
    {benchname::kMd2Load, benchname::kPlainRead, kLoadOverReadTarget},
    {benchname::kMd2Load, benchname::kAssimpImport, kLoadOverAssimpTarget},
    {benchname::kMd2Load, benchname::kAssimpReuse, kNoTarget},
    {benchname::kMd2Load, benchname::kAssimpEveryFrame, kNoTarget},
    {benchname::kRenderTextured, benchname::kVertexBufferTextured, kRenderOverBufferTarget},
    {benchname::kRenderWireframe, benchname::kVertexBufferWireframe, kRenderOverBufferTarget},
    {benchname::kDragStep, benchname::kRenderObjects, kDragOverRenderTarget},
    {benchname::kWindowDragStep, benchname::kDragStep, kWindowOverOffscreenTarget},
    {benchname::kWindowDragStepFourViews, benchname::kDragStep, kWindowOverOffscreenTarget},
    {benchname::kWindowBoneDragStep, benchname::kBoneDragStep, kWindowOverOffscreenTarget},
    {benchname::kSelectObjects, benchname::kRenderObjects, kNoTarget},
    {benchname::kSelectVertices, benchname::kRenderVertex, kNoTarget},
    {benchname::kDeform, benchname::kCopyFrame, kNoTarget},
    {benchname::kBonesLoad, benchname::kPlainReadBones, kBonesOverReadTarget},
    {benchname::kMd2Export, benchname::kMd2LoadExported, kExportOverLoadTarget},
    {benchname::kMd2EncodePosed, benchname::kMd2LoadExported, kNoTarget},
    {benchname::kSceneOpen, benchname::kAddFigures, kOpenOverAddTarget},
    {benchname::kSceneOpenCrowds[1], benchname::kAddCrowds[1], kOpenOverAddTarget},
    {benchname::kSceneOpenCrowds[2], benchname::kAddCrowds[2], kOpenOverAddTarget},
    {benchname::kSceneSave, benchname::kSceneOpen, kSaveOverOpenTarget},
    {benchname::kPlaybackStep, benchname::kRenderPlaybackFrames, kPlaybackOverRenderTarget},
    {benchname::kPlaybackStep, benchname::kRenderTextured, kNoTarget},
    {benchname::kPlaybackPose, benchname::kRenderPlaybackFrames, kNoTarget},
    {benchname::kImportLargeObj, benchname::kAssimpReadLargeObj, kImportOverAssimpTarget},
    {benchname::kImportRiggedGltf, benchname::kAssimpReadRiggedGltf, kImportOverAssimpTarget},
    {benchname::kMessageLongPath, benchname::kMessageShort, kLongMessageOverShortTarget},
    {benchname::kRenderFramesToPng, benchname::kRenderFramesIntoView, kPngFramesOverViewTarget},
    {benchname::kRenderFramesToPng4x, benchname::kRenderFramesIntoView, kNoTarget},
};

constexpr double kMicrosecondsPerSecond = 1e6;
// Below this many microseconds a figure shows two decimals, else one.
constexpr double kFineMicroseconds = 10.0;

std::string Microseconds(double seconds) {
    const double us = seconds * kMicrosecondsPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, us < kFineMicroseconds ? "%.2f" : "%.1f", us);
    return text;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

} // namespace

CRatioCollector::CRatioCollector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void CRatioCollector::ReportRuns(const std::vector<Run> &reports) {
    for (const Run &run : reports) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
            continue;
        const std::string name = run.run_name.function_name;
        seconds[name].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
        counters.emplace(name, run.counters);
    }
    ConsoleReporter::ReportRuns(reports);
}

bool CRatioCollector::SecondsOf(const std::string &name, double &median, double &fastest) const {
    const auto found = seconds.find(name);
    if (found == seconds.end() || found->second.empty())
        return false;
    median = Median(found->second);
    fastest = *std::min_element(found->second.begin(), found->second.end());
    return true;
}

bool CRatioCollector::CounterOf(const std::string &name, const std::string &counter, double &value) const {
    const auto found = counters.find(name);
    if (found == counters.end())
        return false;
    const auto entry = found->second.find(counter);
    if (entry == found->second.end())
        return false;
    value = entry->second.value;
    return true;
}

int PrintRatioSummary(const CRatioCollector &collector, const MachineFacts &machine) {
    std::printf("\nCores (nproc): %d; GL_RENDERER: %s; GL_VERSION: %s; LP_NUM_THREADS=%s\n\n", machine.cores,
                machine.renderer.c_str(), machine.version.c_str(), machine.rasterThreads.c_str());
    std::printf("| figure | us | baseline | us | ratio | fastest ratio | target | met |\n");
    std::printf("|---|---:|---|---:|---:|---:|---:|---|\n");
    int missed = 0;
    for (const RatioRow &row : kRows) {
        double figure = 0.0, baseline = 0.0, fastestFigure = 0.0, fastestBaseline = 0.0;
        const bool haveFigure = collector.SecondsOf(row.figure, figure, fastestFigure);
        const bool haveBaseline = collector.SecondsOf(row.baseline, baseline, fastestBaseline);
        if (!haveFigure || !haveBaseline || baseline <= 0.0 || fastestBaseline <= 0.0) {
            std::printf("| %s | %s | %s | %s | n/a | n/a | ", row.figure, haveFigure ? "run" : "not run", row.baseline,
                        haveBaseline ? "run" : "not run");
            if (row.target > kNoTarget)
                std::printf("<= %.1f | not measured |\n", row.target);
            else
                std::printf("- | - |\n");
            continue;
        }
        const double ratio = figure / baseline;
        std::printf("| %s | %s | %s | %s | %.2f | %.2f | ", row.figure, Microseconds(figure).c_str(), row.baseline,
                    Microseconds(baseline).c_str(), ratio, fastestFigure / fastestBaseline);
        if (row.target > kNoTarget) {
            const bool met = ratio <= row.target;
            missed += met ? 0 : 1;
            std::printf("<= %.1f | %s |\n", row.target, met ? "yes" : "NO");
        } else {
            std::printf("- | - |\n");
        }
    }
    // The baselines only count if they drew the picture the view draws.
    for (const char *name : {benchname::kVertexBufferTextured, benchname::kVertexBufferWireframe}) {
        double differing = 0.0;
        if (collector.CounterOf(name, "pixels_differ", differing))
            std::printf("\n%s: %.0f of the view's pixels differ from its Render.", name, differing);
    }
    std::printf("\n%d target(s) missed.\n", missed);
    return missed;
}
