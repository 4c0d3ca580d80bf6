// Start to the first painted form: the real program started headless on
// the demo application (its definition and first form read from the
// device folder), run until it is idle and leaves, beside the form runner
// on the same first form with the same button plug-in. Each iteration is
// one whole process run, so the ratio of the two is read off one run; the
// exit adds the same small cost to both.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A device root holding a copy of the demo, removed at the end.
class DemoDevice {
public:
    DemoDevice() {
        std::string pattern = (fs::temp_directory_path() / "bench-program-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        m_root = pattern;
        fs::create_directories(m_root / "demo");
        for (const auto& entry : fs::directory_iterator(ALDERVANE_DEMO_DIR))
            fs::copy_file(entry.path(), m_root / "demo" / entry.path().filename());
    }
    ~DemoDevice() {
        std::error_code ignored;
        if (!m_root.empty())
            fs::remove_all(m_root, ignored);
    }
    DemoDevice(const DemoDevice&) = delete;
    DemoDevice& operator=(const DemoDevice&) = delete;

    const fs::path& Root() const { return m_root; }

private:
    fs::path m_root;
};

// Runs the words with the headless idle-exit settings over the device
// root; true when the program ended with status 0.
bool RunToIdle(std::vector<std::string> words, const fs::path& root) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::string(*entry).rfind("ZE_", 0) != 0)
            environment.emplace_back(*entry);
    for (const std::string& setting :
         std::vector<std::string>{"ZE_DISPLAY=headless", "ZE_EXIT=idle", "ZE_ACP=65001",
                                  "ZE_DEVICE_ROOT=" + root.string(), "ZE_MSGBOX=" + (root / "msgbox.log").string()})
        environment.push_back(setting);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return false;
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_AldervaneDemoToFirstForm(benchmark::State& state) {
    const DemoDevice device;
    const std::vector<std::string> words = {ALDERVANE_PROGRAM,      "-K", "demo",           "-X",
                                            "file:///demo/app.xml", "-C", ALDERVANE_BIN_DIR};
    for (auto _ : state)
        if (!RunToIdle(words, device.Root()))
            state.SkipWithError("Aldervane did not end cleanly");
}
BENCHMARK(BM_AldervaneDemoToFirstForm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FormRunnerOnTheSameForm(benchmark::State& state) {
    const DemoDevice device;
    const std::vector<std::string> words = {FORMRUN_PROGRAM, (device.Root() / "demo" / "first.xml").string(),
                                            "--library-dir", ALDERVANE_BIN_DIR,
                                            "--component",   "Button=ZeComCtl:ZeButton"};
    for (auto _ : state)
        if (!RunToIdle(words, device.Root()))
            state.SkipWithError("ze_formrun did not end cleanly");
}
BENCHMARK(BM_FormRunnerOnTheSameForm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
