// The message boxes that code under test shows, read back from the headless
// display's log. The display reads ZE_MSGBOX and ZE_MSGBOX_ANSWERS once,
// when it first needs them, so a log is made before anything shows a box:
// as a fixture's first base or member, before the form host's windows
// exist. The file is one per process; every log of a test program shares
// it and starts it empty.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "osl/display/display.h"

class MessageBoxLog {
public:
    // answers: the answers of the process's boxes in the order they show
    // (ZE_MSGBOX_ANSWERS, e.g. "ok,cancel"); null leaves every box its
    // default button.
    explicit MessageBoxLog(const char* answers = nullptr) : m_path(Install(answers)) { Clear(); }
    ~MessageBoxLog() { ::unlink(m_path.c_str()); }
    MessageBoxLog(const MessageBoxLog&) = delete;
    MessageBoxLog& operator=(const MessageBoxLog&) = delete;

    // The boxes logged so far, one "[caption] text {buttons} -> answer"
    // line each; the log starts empty again.
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        std::ifstream in(m_path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        Clear();
        return lines;
    }
    // The boxes logged since the log was last emptied, as one text.
    std::string Text() const {
        std::ifstream in(m_path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Clear() const { std::ofstream(m_path, std::ios::trunc).flush(); }

private:
    static std::string Install(const char* answers) {
        static const std::string path = [] {
            const std::string file = "/tmp/ze-test-msgbox-" + std::to_string(::getpid()) + ".log";
            ::setenv("ZE_MSGBOX", file.c_str(), 1);
            ::setenv("ZE_DISPLAY", "headless", 1);
            return file;
        }();
        if (answers != nullptr)
            ::setenv("ZE_MSGBOX_ANSWERS", answers, 1);
        osl::display::Install();
        return path;
    }

    const std::string m_path;
};
