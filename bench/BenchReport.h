#pragma once
// Runs the registered benchmarks with the console output as usual and then prints each
// result beside the baseline of its group, measured in the same run:
//
//   group/name                    12.3 us   2.4x floor
//
// A benchmark joins a group by its name "Group/Name..."; the group's baseline is the one
// named "Group/Floor" unless another baseline name is given.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                results_.push_back({run.benchmark_name(), run.GetAdjustedRealTime(), run.time_unit});
    }

    // Prints every result as a multiple of the result named baseline within its group.
    void PrintRatios(const std::string& baseline = "Floor") const
    {
        std::map<std::string, double> baselineNs;
        for (const Result& r : results_)
            if (Name(r.name) == baseline)
                baselineNs[Group(r.name)] = Nanoseconds(r);
        std::printf("\n%-56s %14s %14s\n", "benchmark", "time", "vs baseline");
        for (const Result& r : results_) {
            auto it = baselineNs.find(Group(r.name));
            double ns = Nanoseconds(r);
            if (it == baselineNs.end() || it->second <= 0)
                std::printf("%-56s %11.2f us\n", r.name.c_str(), ns / 1000.0);
            else
                std::printf("%-56s %11.2f us %10.2fx %s\n", r.name.c_str(), ns / 1000.0, ns / it->second,
                            baseline.c_str());
        }
    }

private:
    struct Result {
        std::string name;
        double time;
        benchmark::TimeUnit unit;
    };
    static std::string Group(const std::string& name) { return name.substr(0, name.find('/')); }
    static std::string Name(const std::string& name)
    {
        std::size_t slash = name.find('/');
        return slash == std::string::npos ? name : name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
    }
    static double Nanoseconds(const Result& r)
    {
        switch (r.unit) {
        case benchmark::kSecond: return r.time * 1e9;
        case benchmark::kMillisecond: return r.time * 1e6;
        case benchmark::kMicrosecond: return r.time * 1e3;
        default: return r.time;
        }
    }
    std::vector<Result> results_;
};

// main() body for a benchmark program that prints ratios to its group baselines.
inline int RunWithRatios(int argc, char** argv, const std::string& baseline = "Floor")
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(baseline);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
