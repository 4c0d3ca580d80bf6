// The message boxes a test's code shows, read back from the headless
// display's log. The log file is fixed for the process before the display
// reads its settings, so every test of a program shares it; Take() reads
// the lines written since the last call.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "osl/display/display.h"

class MessageBoxLog {
public:
    MessageBoxLog() {
        static const std::string path = Install();
        path_ = path;
        std::ofstream(path_, std::ios::trunc).flush();
    }
    ~MessageBoxLog() { ::unlink(path_.c_str()); }
    MessageBoxLog(const MessageBoxLog&) = delete;
    MessageBoxLog& operator=(const MessageBoxLog&) = delete;

    // The boxes logged so far, one "[caption] text {buttons} -> answer"
    // line each; the log starts empty again.
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::ofstream(path_, std::ios::trunc).flush();
        return lines;
    }

private:
    static std::string Install() {
        const std::string path = "/tmp/ze-program-msgbox-" + std::to_string(::getpid()) + ".log";
        ::setenv("ZE_MSGBOX", path.c_str(), 1);
        ::setenv("ZE_DISPLAY", "headless", 1);
        osl::display::Install();
        return path;
    }

    std::string path_;
};
