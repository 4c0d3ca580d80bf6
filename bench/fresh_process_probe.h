// Runs one load in a freshly started copy of the benchmark program, so that
// it meets an allocator and pools nothing has warmed, and reports its wall
// time and the peak resident memory it added above what the process held with
// the input read (its VmHWM), and any figures the load reports besides. A forked child would inherit the parent's warmed heap, so
// the program re-executes itself: the parent writes the input to a temporary
// file and starts "<program> --fresh-child <loader> <file>", whose main hands
// over to RunFreshChild. Loading benchmarks use it for the first-load figure
// and for peak memory beside a reference parser.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace bench {

// Figures a load reports beside its time and peak, by name (one word): the
// peak of a process it started, say.
using FreshFigures = std::map<std::string, double>;

// A prepared load: the load itself, true when the input loaded, and what it
// reports once it has been timed and its peak taken (while what it made
// still stands).
struct FreshLoad {
    template <typename Run>
        requires std::is_invocable_r_v<bool, Run&>
    FreshLoad(Run run, std::function<FreshFigures()> report = {})
        : load(std::move(run)), figures(std::move(report)) {}
    std::function<bool()> load;
    std::function<FreshFigures()> figures;
};

// Prepares a load of the input (untimed, counted before the peak).
using FreshLoader = std::function<FreshLoad(const std::string& input)>;
using FreshLoaders = std::map<std::string, FreshLoader>;

struct FreshRun {
    double seconds = 0;
    double peakBytesAdded = 0;
    bool ok = false;
    FreshFigures figures;
};

inline constexpr const char* kFreshChildFlag = "--fresh-child";

namespace detail {

inline long ResidentBytesNow() {
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The process's own peak resident size. getrusage's ru_maxrss is not used:
// across exec it keeps the spawning parent's peak, which hides the child's.
inline long PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10) * 1024;
    return 0;
}

// Resets the kernel's peak-resident mark to the current size, so that the
// peak read afterwards measures only the work that follows.
inline void ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// A temporary file holding the input, removed with the object.
class InputFile {
public:
    explicit InputFile(const std::string& bytes) {
        char name[] = "/tmp/ze_bench_fresh_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            return;
        path_ = name;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        close(fd);
        if (done != bytes.size())
            path_.clear();
    }
    ~InputFile() {
        if (!path_.empty())
            unlink(path_.c_str());
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Starts the program again as a child and reads its one-line report.
inline FreshRun SpawnChild(const std::string& loader, const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = "/proc/self/exe", flag = kFreshChildFlag, name = loader, file = path;
    char* argv[] = {program.data(), flag.data(), name.data(), file.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string report;
    char chunk[256];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
        report.append(chunk, static_cast<std::size_t>(n));
    close(fds[0]);
    if (spawned != 0)
        return {};
    int status = 0;
    waitpid(pid, &status, 0);
    FreshRun run;
    int ok = 0;
    std::istringstream words(report);
    words >> run.seconds >> run.peakBytesAdded >> ok;
    std::string figure;
    double value = 0;
    while (words >> figure >> value)
        run.figures[figure] = value;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok == 1;
    return run;
}

}  // namespace detail

// The child's side: reads the input, runs the named loader once and prints
// "seconds peak-bytes-added ok", then "name value" for each figure the load
// reports. Returns the process exit code.
inline int RunFreshChild(int argc, char** argv, const FreshLoaders& loaders) {
    if (argc != 4)
        return 2;
    const auto loader = loaders.find(argv[2]);
    std::ifstream file(argv[3], std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (loader == loaders.end() || input.empty())
        return 2;
    const FreshLoad prepared = loader->second(input);
    detail::ResetPeakResident();
    const long before = detail::ResidentBytesNow();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = prepared.load();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double peak = static_cast<double>(detail::PeakResidentBytes() - before);
    std::printf("%.9f %.0f %d", seconds, peak, ok ? 1 : 0);
    if (prepared.figures)
        for (const auto& [name, value] : prepared.figures())
            std::printf(" %s %.6f", name.c_str(), value);
    std::printf("\n");
    return 0;
}

inline bool IsFreshChild(int argc, char** argv) {
    return argc > 1 && std::strcmp(argv[1], kFreshChildFlag) == 0;
}

// A benchmark body: each iteration is one fresh process loading input with
// the named loader; the reported time is the child's own load time and the
// counters are medians over the iterations (peak memory added in MB, and as
// a multiple of the input's size, and each figure the load reports).
inline void MeasureFreshRuns(benchmark::State& state, const std::string& loader, const std::string& input) {
    const detail::InputFile file(input);
    if (file.Path().empty()) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    std::vector<double> peaks;
    std::map<std::string, std::vector<double>> figures;
    for (auto _ : state) {
        const FreshRun run = detail::SpawnChild(loader, file.Path());
        if (!run.ok) {
            state.SkipWithError("load failed in the child");
            return;
        }
        state.SetIterationTime(run.seconds);
        peaks.push_back(run.peakBytesAdded);
        for (const auto& [name, value] : run.figures)
            figures[name].push_back(value);
    }
    const auto median = [](std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    };
    for (auto& [name, values] : figures)
        state.counters[name] = median(values);
    const double peak = median(peaks);
    const double inputBytes = static_cast<double>(input.size());
    state.counters["peak_MB"] = peak / (1024.0 * 1024.0);
    state.counters["peak_x_input"] = inputBytes > 0 ? peak / inputBytes : 0;
    state.counters["input_MB"] = inputBytes / (1024.0 * 1024.0);
}

// main for a benchmark program with fresh-process loads.
inline int BenchmarkMain(int argc, char** argv, const FreshLoaders& loaders) {
    if (IsFreshChild(argc, argv))
        return RunFreshChild(argc, argv, loaders);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
