// A chart's contents definition and its data of any shape (both come from
// servers): the bytes, read as UTF-8, are a contents definition, then a
// line "--", then the dataset "ds": a line of comma-separated column ids
// and one line of comma-separated cells per row. The dataset replaces the
// rows and columns of the form's dataset; the definition is written to one
// chart on the form of the program's container, which reads it and fills
// the real chart control, then fills it again as after a load, and writes
// the definition back as text. One form and chart serve every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chart.h"
#include "headless_form_host.h"
#include "ze_dataset.h"
#include "ze_datasetcomp.h"

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;
constexpr int kMaxColumns = 32;
constexpr unsigned kUtf8 = 65001;
constexpr char kForm[] =
    "<Window><Form Id=\"f\" Width=\"240\" Height=\"240\"><Datasets><Dataset Id=\"ds\"><Contents>"
    "<colinfo id=\"a\" size=\"4\" type=\"STRING\"/></Contents></Dataset></Datasets></Form></Window>";

struct ChartHost {
    ChartHost() : host(u"fuzz") {
        (void)host.container.SetFormStream(u"file://fuzz/form.xml", u"fuzz/form.xml", kForm,
                                           static_cast<long>(sizeof kForm - 1));
        (void)chart.InitObject(&host.container);
        Ze_NamedStrList attrs;
        attrs.AddStr(Ze_WString(u"Width"), Ze_WString(u"200"), 0);
        attrs.AddStr(Ze_WString(u"Height"), Ze_WString(u"160"), 0);
        (void)chart.SuperCreateComponent(u"c", &attrs, nullptr, 10, 0);
    }
    ~ChartHost() { (void)chart.SuperDestroyComponent(); }
    ChartHost(const ChartHost&) = delete;
    ChartHost& operator=(const ChartHost&) = delete;

    HeadlessFormHost host;
    ZeChart chart;
};

ChartHost& Host() {
    thread_local ChartHost host;
    return host;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

Ze_WString Wide(const std::string& bytes) {
    return Ze_WString(bytes.data(), static_cast<int>(bytes.size()), kUtf8);
}

// Replaces the dataset's columns and rows with those of the lines.
void FillDataset(Ze_Dataset& data, const std::string& lines) {
    data.ClearAll();
    const std::vector<std::string> rows = Split(lines, '\n');
    std::vector<int> columns;
    for (const std::string& id : Split(rows.front(), ',')) {
        if (static_cast<int>(columns.size()) == kMaxColumns)
            break;
        const Ze_WString wide = Wide(id);
        (void)data.AddColumn(wide, 1, 32, 0);
        columns.push_back(data.GetColIndex(wide));
    }
    for (std::size_t line = 1; line < rows.size(); ++line) {
        const int row = data.AppendRow(0);
        if (row < 0)
            return;
        const std::vector<std::string> cells = Split(rows[line], ',');
        for (std::size_t cell = 0; cell < cells.size() && cell < columns.size(); ++cell)
            if (columns[cell] >= 0)
                (void)data.SetColumn(row, columns[cell], Wide(cells[cell]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return 0;
    ChartHost& host = Host();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n--\n");
    const std::string contents = input.substr(0, split);
    if (Ze_DatasetComp* dataset = host.host.container.GetDatasetComp(u"ds");
        dataset != nullptr && dataset->GetDataset() != nullptr)
        FillDataset(*dataset->GetDataset(), split == std::string::npos ? std::string() : input.substr(split + 4));
    Ze_WString text = Wide(contents);
    (void)host.chart.SetContents(text);
    (void)host.chart.OnLoadCompleted(u"ds", 0, nullptr, 0);
    Ze_WString written;
    (void)host.chart.GetContents(written);
    return 0;
}
