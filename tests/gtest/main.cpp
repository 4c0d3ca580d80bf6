// The main function of every unit test program, compiled once per build tree.
//
// A test program holds the tests of several source files. CTest runs each
// file's tests as a test of its own, in a process of its own:
//   --ze_source=<path>             runs only the tests defined in the file
//                                  whose path ends with <path>;
//   --ze_source_none_of=<p>:<p>... runs the tests defined in none of them,
//                                  so that no test of the program is missed.
// Both narrow whatever --gtest_filter selects.
//
// Every run works in a temporary folder of its own, made below TMPDIR (or
// /tmp) and removed as the run ends: TMPDIR and TEST_TMPDIR name it, so
// what the tests make there, even under a fixed name, neither meets another
// run's files nor stays behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Whether `path` names the file `tail`, a path relative to some folder:
// compilers see a source by its absolute path or by one relative to the
// build folder.
bool path_names(std::string_view path, std::string_view tail) {
    if (tail.empty() || path.size() < tail.size() || path.substr(path.size() - tail.size()) != tail)
        return false;
    return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

std::vector<std::string> split_paths(std::string_view list) {
    std::vector<std::string> paths;
    while (!list.empty()) {
        const auto end = list.find(':');
        paths.emplace_back(list.substr(0, end));
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return paths;
}

// Removes --<name>=<value> from the arguments; returns whether it was there.
bool take_option(int& argc, char** argv, std::string_view name, std::string& value) {
    const std::string prefix = "--" + std::string(name) + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).substr(0, prefix.size()) != prefix)
            continue;
        value = argv[i] + prefix.size();
        for (int j = i; j < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        return true;
    }
    return false;
}

// Adds every test whose file `keep` refuses to the filter's negative
// patterns; returns how many tests are kept.
int keep_tests_of(const std::function<bool(const char* file)>& keep) {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    std::string excluded;
    int kept = 0;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (keep(info.file())) {
                ++kept;
                continue;
            }
            excluded.append(":").append(info.test_suite_name()).append(".").append(info.name());
        }
    }
    if (!excluded.empty()) {
        std::string filter = GTEST_FLAG_GET(filter);
        filter += filter.find('-') == std::string::npos ? "-" + excluded.substr(1) : excluded;
        GTEST_FLAG_SET(filter, filter);
    }
    return kept;
}

// The run's own temporary folder; empty when none could be made, and the
// run then uses the one it was given.
class OwnTempFolder {
public:
    OwnTempFolder() {
        const char* outer = std::getenv("TMPDIR");
        std::string pattern =
            (outer != nullptr && outer[0] != '\0' ? std::string(outer) : std::string("/tmp")) + "/ze_test_XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        m_path = pattern;
        ::setenv("TMPDIR", m_path.c_str(), 1);
        ::setenv("TEST_TMPDIR", m_path.c_str(), 1);
    }
    ~OwnTempFolder() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;

private:
    std::string m_path;
};

}  // namespace

int main(int argc, char** argv) {
    const OwnTempFolder tempFolder;
    testing::InitGoogleTest(&argc, argv);
    std::string value;
    if (take_option(argc, argv, "ze_source", value)) {
        if (keep_tests_of([&](const char* file) { return path_names(file, value); }) == 0) {
            std::fprintf(stderr, "no test of this program is defined in %s\n", value.c_str());
            return 1;
        }
    }
    if (take_option(argc, argv, "ze_source_none_of", value)) {
        const std::vector<std::string> paths = split_paths(value);
        keep_tests_of([&](const char* file) {
            for (const std::string& path : paths)
                if (path_names(file, path))
                    return false;
            return true;
        });
    }
    return RUN_ALL_TESTS();
}
