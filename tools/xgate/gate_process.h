// The test gate (tools/xgate/xgate.py) as a child process for the tests:
// started with its arguments, its port read from its first line, stopped
// by closing its standard input when the object goes. The certificates it
// makes lie in CertificateFolder(), the trust anchor in AnchorFile().
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class GateProcess {
public:
    // certificates: the folder the gate makes its certificates in, shared
    // by the gates of one test program (they are made once).
    GateProcess(const std::string& certificates, const std::string& arguments = "") : m_certificates(certificates) {
        const std::string command =
            "python3 " + std::string(ZE_XGATE_SCRIPT) + " --certs " + certificates + " " + arguments + " 2>/dev/null";
        int toGate[2];
        int fromGate[2];
        if (pipe(toGate) != 0 || pipe(fromGate) != 0)
            return;
        m_child = fork();
        if (m_child == 0) {
            dup2(toGate[0], 0);
            dup2(fromGate[1], 1);
            close(toGate[1]);
            close(fromGate[0]);
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toGate[0]);
        close(fromGate[1]);
        m_input = toGate[1];
        if (std::FILE* out = fdopen(fromGate[0], "r")) {
            if (std::fscanf(out, "%d", &m_port) != 1)
                m_port = 0;
            std::fclose(out);
        }
    }
    ~GateProcess() {
        if (m_input >= 0)
            close(m_input);
        if (m_child > 0) {
            int status = 0;
            (void)waitpid(m_child, &status, 0);
        }
    }
    GateProcess(const GateProcess&) = delete;
    GateProcess& operator=(const GateProcess&) = delete;

    int Port() const { return m_port; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string AnchorFile() const { return m_certificates + "/ca.pem"; }
    std::string KeyFile() const { return m_certificates + "/user.p12"; }

    // A fresh folder below the system's temporary folder.
    static std::string TemporaryFolder(const char* stem) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "_XXXXXX")).string();
        return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }

private:
    std::string m_certificates;
    pid_t m_child = -1;
    int m_input = -1;
    int m_port = 0;
};
