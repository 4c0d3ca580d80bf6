// Component-by-component resolution below the device root; see
// device_walk_internal.h. Links are read and followed by hand so that a target
// outside the root is refused before any call reaches it.
#include "device_walk_internal.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "file_errors_internal.h"
#include "osl/kernel/event_errors.h"

namespace osl {
namespace {

// As the host allows before it reports ELOOP.
constexpr int kMaxLinks = 40;

bool isLink(const std::string& hostPath) {
    struct stat st;
    return ::lstat(hostPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool readLink(const std::string& hostPath, std::string& target) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(hostPath.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            target = std::move(buffer);
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string realPathOf(const std::string& hostPath) {
    const std::unique_ptr<char, decltype(&::free)> real(::realpath(hostPath.c_str(), nullptr), ::free);
    return real ? std::string(real.get()) : std::string();
}

// The rest of an absolute link target after root ("" for root itself), or
// false when the target does not start with root.
bool cutRoot(const std::string& target, const std::string& root, std::string& rest) {
    if (root.empty() || root[0] != '/' || target.compare(0, root.size(), root) != 0)
        return false;
    if (root == "/" || target.size() == root.size() || target[root.size()] == '/') {
        rest = target.substr(root.size());
        return true;
    }
    return false;
}

// Pushes the names of a link target so that the first is taken next.
void pushTarget(const std::string& target, std::vector<std::string>& pending) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= target.size()) {
        const std::size_t end = std::min(target.find('/', start), target.size());
        std::string name = target.substr(start, end - start);
        if (!name.empty() && name != ".")
            names.push_back(std::move(name));
        start = end + 1;
    }
    pending.insert(pending.end(), names.rbegin(), names.rend());
}

}  // namespace

DWORD WalkBelowRoot(const std::string& root, const std::vector<std::string>& components, FinalLink finalLink,
                    std::string& hostPath) {
    std::vector<std::string> pending(components.rbegin(), components.rend());  // next name at the back
    std::string current = root;
    std::size_t depth = 0;  // names below root in current
    int links = 0;
    while (!pending.empty()) {
        std::string name = std::move(pending.back());
        pending.pop_back();
        if (name == "..") {
            if (depth == 0)
                return ERROR_ACCESS_DENIED;
            current.resize(current.find_last_of('/'));
            --depth;
            continue;
        }
        const std::string found = FindEntryIgnoringCase(current, name);
        const std::string next = current + '/' + (found.empty() ? name : found);
        const bool keepThisLink = pending.empty() && finalLink == FinalLink::keep;
        if (!keepThisLink && isLink(next)) {
            if (++links > kMaxLinks)
                return FileErrorFromErrno(ELOOP, next);
            std::string target;
            if (!readLink(next, target))
                return FileErrorFromErrno(errno, next);
            if (!target.empty() && target[0] == '/') {
                std::string rest;
                if (!cutRoot(target, realPathOf(root), rest) && !cutRoot(target, root, rest))
                    return ERROR_ACCESS_DENIED;
                current = root;
                depth = 0;
                target = rest;
            }
            pushTarget(target, pending);
            continue;
        }
        current = next;
        ++depth;
    }
    hostPath = std::move(current);
    return ERROR_SUCCESS;
}

}  // namespace osl
