// URL resolution for pages: references against the page's address.
#include <string>
#include <vector>

#include "osl/activex/html_view.h"

namespace osl {

namespace {

// The length of "scheme:" at the start, or 0.
std::size_t SchemeLength(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':')
            return i > 0 ? i + 1 : 0;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other))
            return 0;
    }
    return 0;
}

// Takes "." and ".." steps out of a path that starts with "/".
std::string NormalPath(std::string_view path) {
    std::vector<std::string_view> steps;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view step = path.substr(start, end - start);
        const bool last = end == path.size();
        if (step == "..") {
            if (!steps.empty())
                steps.pop_back();
            if (last)
                steps.emplace_back();
        } else if (step == ".") {
            if (last)
                steps.emplace_back();
        } else {
            steps.push_back(step);
        }
        start = end + 1;
    }
    std::string out;
    for (std::string_view step : steps) {
        out += '/';
        out += step;
    }
    return out.empty() ? "/" : out;
}

}  // namespace

std::string ResolveUrl(std::string_view base, std::string_view reference) {
    const std::size_t cut = reference.find_first_of("?#");
    const std::string_view tail = cut == std::string_view::npos ? std::string_view{} : reference.substr(cut);
    if (reference.empty() || reference.front() == '#')
        return std::string(base.substr(0, base.find('#'))) + std::string(reference);
    if (SchemeLength(reference) > 0)
        return std::string(reference);
    const std::size_t scheme = SchemeLength(base);
    const std::string_view baseScheme = base.substr(0, scheme);
    if (reference.starts_with("//"))
        return std::string(baseScheme) + std::string(reference);

    // The base's authority ("//host") and path, without query or fragment.
    std::string_view rest = base.substr(scheme);
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string_view authority;
    if (rest.starts_with("//")) {
        const std::size_t slash = rest.find('/', 2);
        authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    const std::string_view referencePath = reference.substr(0, cut);
    std::string path;
    if (referencePath.starts_with('/')) {
        path = referencePath;
    } else if (referencePath.empty()) {
        path = rest.empty() ? std::string_view("/") : rest;  // only a query: the page itself
    } else {
        const std::size_t folder = rest.rfind('/');
        path = folder == std::string_view::npos ? "/" : std::string(rest.substr(0, folder + 1));
        path += referencePath;
    }
    return std::string(baseScheme) + std::string(authority) + NormalPath(path) + std::string(tail);
}

}  // namespace osl
