// What a test process writes to its standard error (its renderers too,
// which inherit it) while a capture lasts.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace osl {

// What this process writes to its standard error while the capture lasts.
class CapturedStandardError {
public:
    CapturedStandardError() {
        char name[] = "/tmp/captured_stderr_XXXXXX";
        file_ = mkstemp(name);
        if (file_ >= 0)
            unlink(name);
        std::fflush(stderr);
        saved_ = dup(2);
        if (file_ >= 0)
            dup2(file_, 2);
    }
    ~CapturedStandardError() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
        if (file_ >= 0)
            close(file_);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    std::string Text() const {
        std::fflush(stderr);
        std::string text;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t got = pread(file_, buffer, sizeof buffer, at);
            if (got <= 0)
                return text;
            text.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
    }

private:
    int file_ = -1;
    int saved_ = -1;
};

}  // namespace osl
