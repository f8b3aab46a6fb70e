// Collects each figure of the run and prints it beside its baseline as a ratio, with the targets.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints as the console reporter does and keeps every figure's time and counters.
class CRatioCollector : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved run reads cleanly.
    CRatioCollector();
    void ReportRuns(const std::vector<Run> &reports) override;

    // Seconds per iteration, the median and the fastest over repetitions; false when not run.
    bool SecondsOf(const std::string &name, double &median, double &fastest) const;
    // A counter of a figure's first run; false when it has none of that name.
    bool CounterOf(const std::string &name, const std::string &counter, double &value) const;

private:
    std::map<std::string, std::vector<double>> seconds;
    std::map<std::string, benchmark::UserCounters> counters;
};

// What the summary says about the machine.
struct MachineFacts {
    int cores = 0;             // as nproc counts them
    std::string renderer;      // GL_RENDERER of the view's context
    std::string version;       // GL_VERSION
    std::string rasterThreads; // LP_NUM_THREADS in force
};

// A Markdown table: figure, baseline, both median times, their ratio, the ratio of the fastest
// repetitions, the target and whether the median ratio meets it. Answers the targets missed.
int PrintRatioSummary(const CRatioCollector &collector, const MachineFacts &machine);
