// Opening the setup window and switching pages, on Qt's offscreen platform, with 256 machine types
// in a temporary installation. Each benchmark runs repeatedly and is reported by its median,
// beside the median time to construct an empty QDialog in the same run (SetupWindow/Floor).
// Goals: the window open with its first page shown in under 100 ms, a page switch in one frame
// (16 ms).
//
// "OpenRegisteredPages" opens the window with the page classes that exist; "OpenTwentyPages" puts a
// real page (the Mazatrol viewer page) at every node of the tree, so that the window is as full as
// it will be whatever exists. The switch goes between the General page and the Renumbering page of
// a machine type (which loads the type again each time it is shown). The preview benchmarks show
// a page with a preview on the installation's sample program and time its refresh with the
// drawing that follows, as after an edit (goal: one frame).
#include "Modules/EditorConfig/DEditorSetupMain.h"
#include "Modules/EditorConfig/DSetupMazakView.h"
#include "Modules/EditorConfig/SetupCalls.h"
#include "Modules/EditorConfig/SetupState.h"
#include "Modules/EditorConfig/WPagePreview.h"
#include "interface/EditorConfig.h"
#include "platform/HostEnvironment.h"
#include "store/InstallPaths.h"
#include "store/MachineType.h"
#include "store/MakePath.h"
#include "support/MessageFile.h"
#include "support/MessageTable.h"

#include <QApplication>
#include <QDialog>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMachineTypes = 256;
constexpr int kRepetitions = 15;
constexpr double kOpenGoalMs = 100.0;
constexpr double kSwitchGoalMs = 16.0;

struct Installation {
    std::filesystem::path folder;
    MessageFile english;
    std::vector<const char*> texts;
    std::unique_ptr<EcSettings> settings = std::make_unique<EcSettings>();
    std::vector<std::unique_ptr<MachineType>> types;

    ~Installation()
    {
        SetupState::Library().Bind(nullptr, nullptr);
        types.clear();
        settings.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void BindEnglishTexts(Installation& inst, const std::filesystem::path& buildInstall)
{
    if (ReadMessageFile((buildInstall / "Msg/msg_us.bin").string(), inst.english) == 0) {
        std::fprintf(stderr, "no English message file below %s: captions stay the template texts\n",
                     buildInstall.c_str());
        return;
    }
    inst.texts.assign(std::max<std::size_t>(EC_MESSAGE_TABLE_SIZE, inst.english.Count()), nullptr);
    for (std::uint32_t n = 0; n < inst.english.Count(); ++n)
        inst.texts[n] = inst.english.Text(n);
    MessageTable::Host().Bind(EcMessageTable{inst.texts.data(), static_cast<std::uint32_t>(inst.texts.size())});
}

void MakeInstallation(Installation& inst)
{
    const std::filesystem::path buildInstall =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "install";
    char pattern[] = "/tmp/ec-setup-bench-XXXXXX";
    inst.folder = ::mkdtemp(pattern);
    const std::filesystem::path root = inst.folder / "VELMO 9";
    std::filesystem::create_directories(root / "Types");
    std::filesystem::copy(std::filesystem::path(EC_SOURCE_DIR) / "resources/install/Samples", root / "Samples");
    platform::HostEnvironment::SetAppDataFolder((inst.folder / "appdata").string());
    platform::HostEnvironment::SetExecutablePath((root / "VELMOEdit").string());
    InstallPaths::Reset();
    BindEnglishTexts(inst, buildInstall);

    EcSettings& settings = *inst.settings;
    std::snprintf(settings.programFolder, sizeof settings.programFolder, "%s", root.c_str());
    std::snprintf(settings.currentLanguage, sizeof settings.currentLanguage, "us");
    settings.globalSettings.Open(MakePath("Cfg\\VELMO.INI").c_str());
    for (int i = 0; i < kMachineTypes; ++i) {
        const std::string name = "Machine " + std::to_string(i);
        const std::string path = MachineType::FilePath(name);
        std::ofstream(path, std::ios::binary) << "[GENERAL]\r\nTYPENAME = T" << i << "\r\nDESCRIPTION = " << name
                                              << "\r\nLOADORDER = " << i + 1 << "\r\n";
        inst.types.push_back(std::make_unique<MachineType>(path.c_str()));
        settings.machineTypes[settings.machineTypeCount++] = inst.types.back().get();
    }
    SetupCalls::Bind(&settings, nullptr);
}

std::unique_ptr<WEditorConfigBase> MazakViewEverywhere(const SetupPageRow&)
{
    return std::make_unique<DSetupMazakView>();
}

void OpenAndShowFirstPage(const DEditorSetupMain::PageMaker& makePage)
{
    DEditorSetupMain window(nullptr, makePage);
    window.Open(0);
    window.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.CurrentPage());
}

void Floor(benchmark::State& state)
{
    for (auto _ : state) {
        QDialog dialog;
        benchmark::DoNotOptimize(&dialog);
    }
}

void OpenRegisteredPages(benchmark::State& state)
{
    for (auto _ : state)
        OpenAndShowFirstPage(DEditorSetupMain::MakeRegisteredPage);
}

void OpenTwentyPages(benchmark::State& state)
{
    for (auto _ : state)
        OpenAndShowFirstPage(MazakViewEverywhere);
}

void SwitchPage(benchmark::State& state)
{
    DEditorSetupMain window(nullptr, DEditorSetupMain::MakeRegisteredPage);
    window.Open(0);
    window.show();
    QTreeWidget* tree = window.Tree();
    if (!window.NodeOf("DGlobal") || !window.NodeOf("DMchRenum")) {
        state.SkipWithError("the General or the Renumbering page does not exist yet");
        return;
    }
    // Every page is shown once first: the switches measured are those of loaded pages.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        tree->setCurrentItem(*it);
    QApplication::processEvents();
    QTreeWidgetItem* nodes[] = {window.NodeOf("DGlobal"), window.NodeOf("DMchRenum")};
    int next = 0;
    for (auto _ : state) {
        tree->setCurrentItem(nodes[next]);
        QApplication::processEvents(); // layout and paint of the page that appears
        next = 1 - next;
    }
}

// The refresh of the preview of pageClass and the drawing of the window after it.
void PreviewRefresh(benchmark::State& state, const char* pageClass)
{
    DEditorSetupMain window(nullptr, DEditorSetupMain::MakeRegisteredPage);
    window.Open(0);
    window.show();
    if (!window.SelectPage(pageClass)) {
        state.SkipWithError("the page does not exist");
        return;
    }
    QApplication::processEvents();
    WPagePreview* preview = nullptr;
    for (WPagePreview* candidate : window.findChildren<WPagePreview*>())
        if (candidate->isVisible())
            preview = candidate;
    if (!preview || preview->Program().empty()) {
        state.SkipWithError("the page shows no preview of a sample program");
        return;
    }
    for (auto _ : state) {
        preview->RefreshNow();
        QApplication::processEvents();
    }
}

// Prints the medians beside the floor's median and the goals.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medianMs_[run.run_name.function_name] = run.GetAdjustedRealTime() * Factor(run.time_unit);
    }

    void PrintSummary() const
    {
        const auto floor = medianMs_.find("SetupWindow/Floor");
        const double floorMs = floor == medianMs_.end() ? 0.0 : floor->second;
        const std::string heading = "median of " + std::to_string(kRepetitions) + " runs";
        std::printf("\n%-36s %12s %12s %10s\n", heading.c_str(), "time", "vs floor", "goal");
        for (const auto& [name, ms] : medianMs_) {
            const double goal = name.find("Switch") != std::string::npos || name.find("Preview") != std::string::npos
                                    ? kSwitchGoalMs
                                : name.find("Open") != std::string::npos ? kOpenGoalMs
                                                                         : 0.0;
            std::printf("%-36s %9.3f ms %11.1fx", name.c_str(), ms, floorMs > 0 ? ms / floorMs : 0.0);
            if (goal > 0)
                std::printf("   < %.0f ms %s", goal, ms < goal ? "met" : "MISSED");
            std::printf("\n");
        }
    }

private:
    static double Factor(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond: return 1e3;
        case benchmark::kMillisecond: return 1.0;
        case benchmark::kMicrosecond: return 1e-3;
        default: return 1e-6;
        }
    }
    std::map<std::string, double> medianMs_;
};

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    Installation inst;
    MakeInstallation(inst);

    for (auto [name, function] : {std::pair{"SetupWindow/Floor", &Floor},
                                  std::pair{"SetupWindow/OpenRegisteredPages", &OpenRegisteredPages},
                                  std::pair{"SetupWindow/OpenTwentyPages", &OpenTwentyPages},
                                  std::pair{"SetupWindow/SwitchPage", &SwitchPage}})
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
    for (const char* page : {"DMchColors", "DMchRenum", "WMchMultiChannel", "DInspectColors"})
        benchmark::RegisterBenchmark((std::string("SetupWindow/Preview") + page).c_str(), PreviewRefresh, page)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(kRepetitions);

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
