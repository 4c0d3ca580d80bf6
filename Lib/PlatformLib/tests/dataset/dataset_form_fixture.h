// A running form with one dataset "ds" (column "name", rows Ann and Bob)
// whose events the form's script writes into the variable "log", for the
// dataset component and binding tests. A component's handler "Drop"
// destroys the component the variable "drop" names, once.
#pragma once

#include <string>

#include "container_test_support.h"
#include "ze_dataset_codes.h"
#include "ze_datasetcomp.h"

// The log entry of an OnError event with code.
inline std::string ErrorEntry(int code) {
    std::string entry(1, 'E');
    entry.append(std::to_string(code));
    entry.push_back(';');
    return entry;
}

class DatasetFormTest : public ContainerTest {
protected:
    static constexpr const char* kScript =
        "var answer = 1;\n"
        "function Loaded(o, code, msg, reason) { log = log + 'L' + code + '/' + reason + ';'; }\n"
        "function Failed(o, code, msg) { log = log + 'E' + code + ';'; }\n"
        "function CanChange(o, row, col, oldValue, newValue) { log = log + 'C;'; return answer; }\n"
        "function FormError(o, code, msg, source) { log = log + 'F;'; }\n"
        "var drop = '';\n"
        "function Drop(o, notice) { if (drop != '') { var id = drop; drop = ''; Destroy(id); } }\n";

    static std::string Rows(const std::string& names) {
        std::string rows = "<colinfo id=\"name\" size=\"20\" type=\"STRING\"/>";
        size_t from = 0;
        while (from < names.size()) {
            const size_t comma = std::min(names.find(',', from), names.size());
            rows += "<record><name>" + names.substr(from, comma - from) + "</name></record>";
            from = comma + 1;
        }
        return rows;
    }

    static std::string Dataset(const std::string& id, const std::string& names, const std::string& attributes = "") {
        return "<Dataset Id=\"" + id + "\" OnLoadCompleted=\"Loaded\" OnError=\"Failed\" " + attributes +
               "><Contents>" + Rows(names) + "</Contents></Dataset>";
    }

    // Builds and starts the form; components follow the datasets.
    void Start(const std::string& components = "", const std::string& moreDatasets = "") {
        ASSERT_EQ(container
                      .Load(Form(kScript, "Id=\"f\" OnError=\"FormError\"",
                                 "<Datasets>" + Dataset("ds", "Ann,Bob", "CanColumnChange=\"CanChange\"") +
                                     moreDatasets + "</Datasets>" + components))
                      .GetLastCode(),
                  0);
        ASSERT_EQ(container.GetState(), ZE_CONTEXT_RUNNING);
        ds = container.GetDatasetComp(u"ds");
        ASSERT_NE(ds, nullptr);
        ClearLog();
    }

    void ClearLog() { (void)container.GetScript()->SetVarValue(u"log", Ze_Variant(u"")); }
    std::string Log() { return container.Global(u"log"); }

    std::string Name(int row) { return Utf8(ds->GetColumn(row, Ze_WString(u"name")).ToString()); }

    Ze_DatasetComp* ds2() { return container.GetDatasetComp(u"ds2"); }

    Ze_DatasetComp* ds = nullptr;
};
