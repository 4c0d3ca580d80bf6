// Peak memory of the HTML view (as the page's renderer runs it) laying out
// pages that make the parser re-create elements over and over: each repeat
// of a few bytes closes the formatting elements opened so far, which the
// parser then opens again (in every div, every paragraph, every item). The
// page is cut within its budget, so its peak stays far below what the
// parser would make of the whole page.
//
//   memory_html_recreated_elements <div-b|p-font|li-i> <repeats> <bound in MB>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "osl/activex/html_view.h"
#include "peak_memory.h"

namespace {

// The page: `repeats` copies of the form's unit, each with a number of its
// own (formatting elements alike are kept only thrice).
std::string Page(const std::string& form, int repeats) {
    std::string page = form == "li-i" ? "<ul>" : "";
    for (int i = 0; i < repeats; ++i) {
        const std::string n = std::to_string(i);
        if (form == "div-b")
            page += "<div><b id=" + n + "></div>";
        else if (form == "p-font")
            page += "<p><font color=" + n + ">x</p>";
        else
            page += "<li><i class=" + n + ">x";
    }
    return page;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const std::string form = argv[1];
    const double bound = std::atof(argv[3]) * 1024 * 1024;
    const ze_memory_check::PeakAbove peak;
    const std::string page = Page(form, std::atoi(argv[2]));
    {
        osl::HtmlView view(nullptr);
        view.Load(page, "http://h/", 800);
        if (view.ContentHeight() <= 0) {
            std::printf("%s: nothing laid out\n", form.c_str());
            return 1;
        }
    }
    const std::string what = "HTML page re-creating elements, " + form;
    return ze_memory_check::WithinBound(what.c_str(), static_cast<double>(page.size()),
                                        static_cast<double>(peak.Added()), bound)
               ? 0
               : 1;
}
