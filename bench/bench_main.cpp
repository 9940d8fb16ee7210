// Runs every benchmark, then prints framework/baseline ratios for pairs named "<case>/baseline" and
// "<case>/framework": the speed goals are stated as such ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With --benchmark_repetitions the median, reported after the repetitions, has the last word.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred) continue;
            // The bare "<case>/<side>" name, without min_time/real_time decorations.
            const std::string& name = run.run_name.function_name;
            const auto slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            // Wall time where the benchmark asked for it (waits count), CPU time otherwise: steadier
            // when other work shares the machine.
            const bool wall = !run.run_name.time_type.empty();
            const double seconds =
                (wall ? run.real_accumulated_time : run.cpu_accumulated_time) / double(run.iterations);
            FTimes[name.substr(0, slash)][name.substr(slash + 1)] = {seconds, wall};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        for (const auto& [name, sides] : FTimes) {
            auto base = sides.find("baseline"), ours = sides.find("framework");
            if (base == sides.end() || ours == sides.end() || base->second.seconds <= 0) continue;
            std::printf("ratio %-24s framework %10.1f us / baseline %10.1f us (%s) = %.2fx\n", name.c_str(),
                        ours->second.seconds * 1e6, base->second.seconds * 1e6, ours->second.wall ? "wall" : "CPU",
                        ours->second.seconds / base->second.seconds);
        }
    }

private:
    struct Time {
        double seconds = 0;
        bool wall = false;
    };
    std::map<std::string, std::map<std::string, Time>> FTimes;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
