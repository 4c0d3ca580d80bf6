// The test peer (tools/http_peer.py) as a child process: started with its
// arguments, its port read from the file it writes, and stopped by closing
// its standard input when the object goes.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

class PeerProcess {
public:
    explicit PeerProcess(const std::string& arguments = "") {
        char pattern[] = "/tmp/ze_http_peer_XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0)
            close(fd);
        m_portFile = pattern;
        std::remove(m_portFile.c_str());
        const std::string command = "exec python3 " + std::string(ZE_HTTP_PEER) + " --port-file " + m_portFile + " " +
                                    arguments + " >/dev/null";
        m_pipe = popen(command.c_str(), "w");
        // The interpreter starts slowly on a loaded machine (sanitizer
        // builds run fuzz targets beside the tests): wait up to a minute.
        for (int i = 0; i < 2400 && m_port == 0; ++i) {
            std::ifstream in(m_portFile);
            if (!(in >> m_port))
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    ~PeerProcess() {
        if (m_pipe != nullptr)
            pclose(m_pipe);
        std::remove(m_portFile.c_str());
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    int Port() const { return m_port; }
    std::u16string Url(const std::string& path, const char* scheme = "http") const {
        const std::string url = std::string(scheme) + "://127.0.0.1:" + std::to_string(m_port) + path;
        return std::u16string(url.begin(), url.end());
    }

private:
    std::FILE* m_pipe = nullptr;
    std::string m_portFile;
    int m_port = 0;
};
