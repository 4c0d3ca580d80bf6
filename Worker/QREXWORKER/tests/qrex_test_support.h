// What the worker's tests share: a worker whose service definitions come
// from a map of "group/file" names to texts (recording what it was asked
// and what it traced), a query of an SQLite file through the sqlite3
// program, and the text of a wide string.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ze_qrexworker.h"

namespace qrex_test {

// A worker whose definitions come from a map of file names to texts.
class MapWorker : public Ze_QrexWorker {
public:
    std::map<std::u16string, std::string> files;
    std::vector<std::u16string> asked;
    std::u16string traced;

    long RequestScript(const Ze_WString& group, const Ze_WString& name, Ze_Buffer& out) override {
        std::u16string key(static_cast<const char16_t*>(group), group.GetLength());
        key += u"/";
        key.append(static_cast<const char16_t*>(name), name.GetLength());
        asked.push_back(key);
        const auto found = files.find(key);
        if (found == files.end())
            return 5;
        out = Ze_Buffer(reinterpret_cast<const unsigned char*>(found->second.data()),
                        static_cast<long>(found->second.size()));
        return 0;
    }
    long Trace(const Ze_WString& text) override {
        traced.append(static_cast<const char16_t*>(text), text.GetLength());
        traced += u'\n';
        return 0;
    }
};

inline std::string Query(const std::string& db, const std::string& sql) {
    const std::string command = "sqlite3 '" + db + "' \"" + sql + "\"";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe) != nullptr)
            out += line;
        pclose(pipe);
    }
    return out;
}

inline std::string Utf8(const Ze_WString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += static_cast<char>(static_cast<const char16_t*>(text)[i]);
    return out;
}

}  // namespace qrex_test
