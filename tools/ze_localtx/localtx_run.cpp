// ze_localtx's transaction: the application and container it runs in, the
// request record it hands the local adapter, and the printed reply.
#include "localtx_run.h"

#include <cstdio>

#include "ze_buffer.h"
#include "ze_cachemng.h"
#include "ze_datasetlist.h"
#include "ze_errorreport.h"
#include "ze_platformglobal.h"
#include "ze_platformmode.h"
#include "ze_protocoladp.h"
#include "ze_protocoladpwrap.h"
#include "ze_variable.h"
#include "ze_win32container.h"

namespace ze_localtx {
namespace {

// A transaction is run by writing an application definition as XML text, letting an application
// object read it and make its adapters, and then calling the local adapter directly. The command
// line's UTF-8 texts become wide strings on the way in and are turned back for printing. The
// variables, rows and reply live in local lists that the adapter reaches through pointers in one
// argument record. Setup must come before the definition is read, and teardown runs whether or not
// the transaction did.
constexpr unsigned int kUtf8 = 65001;

Ze_WString Wide(const std::string& text) {
    return Ze_WString(text.c_str(), static_cast<int>(text.size()), kUtf8);
}

// The converted text may be a null pointer, which becomes an empty string. The copy ends at the
// first zero byte.
std::string Utf8(const Ze_WString& text) {
    const Ze_AString bytes(text, -1, kUtf8);
    const char* p = bytes;
    return p != nullptr ? std::string(p) : std::string();
}

// Going character by character means an added ampersand is never escaped again: "a<b" becomes
// "a&lt;b", and "&lt;" becomes "&amp;lt;". The apostrophe is left alone, which is enough only
// while attribute values are put in double quotes.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The group part of a service id ("main" without one): the application
// group that serves its definitions.
std::string GroupOf(const std::string& serviceId) {
    const auto at = serviceId.find("::");
    // "app::insert" has the separator at 3 and gives "app"; "::insert" and a name without a
    // separator both give "main".
    return at == std::string::npos || at == 0 ? std::string("main") : serviceId.substr(0, at);
}

// The program's container without a form: an error report (a definition
// that cannot be fetched, say) is printed to standard error, not shown.
class ToolContainer : public Ze_Win32Container {
public:
    using Ze_Win32Container::FireOnError;
    using Ze_Win32Container::Ze_Win32Container;
    // An override hides the base class's other overloads of the same name; the using declaration
    // above keeps them reachable.
    void FireOnError(tag_ZE_ERRORMSG* report) override {
        if (report != nullptr)
            std::fprintf(stderr, "error %s:\n%s\n", Utf8(report->source).c_str(), Utf8(report->message).c_str());
    }
};

// The dataset "input" of the rows given: every column a text, every row new.
void AddInputRows(const Options& options, Ze_DatasetList& datasets) {
    // Without rows no "input" dataset is sent at all, rather than an empty one.
    if (options.rows.empty())
        return;
    Ze_Dataset input(u"input", 0);
    // The columns are gathered from all rows before any row is added, since rows may name
    // different ones. "id=1,name=x" and "id=2" make two columns, and the second row's name is
    // never set. A negative index means the column is not there yet.
    for (const auto& row : options.rows)
        for (const auto& [column, value] : row)
            if (input.GetColIndex(Wide(column)) < 0)
                input.AddColumn(Wide(column), ZE_COL_STRING, 255, ZE_SUMM_NONE);
    input.SetUpdate(1);
    for (const auto& row : options.rows) {
        const int at = input.AppendRow(1);
        for (const auto& [column, value] : row) {
            const Ze_Variant text(Wide(value));
            input.SetColumn(at, input.GetColIndex(Wide(column)), &text);
        }
    }
    datasets.AddDataset(u"input", &input);
}

// The application read from the definition text, its adapters serving
// through container.
bool LoadApplication(Ze_PlatformGlobal& application, ToolContainer& container, const Options& options,
                     std::string& error) {
    // The plug-in folder, the cache and the container are in place before the definition is read,
    // because reading it makes the adapters.
    application.SetComponentPath(Wide(options.libraryDir));
    Ze_CacheInitInfo info;
    info.cacheDir = u"\\Cache";
    info.adapters = &application.GetAdapterManager();
    (void)application.GetCacheMng()->Init(info);
    container.Init(&application, Ze_WString());
    application.SetContainer(&container);
    const std::string text = DefinitionText(options);
    const Ze_Buffer bytes(reinterpret_cast<const unsigned char*>(text.data()), static_cast<long>(text.size()));
    const Ze_Result read =
        application.SetStream(Ze_WString(u"file://ze_localtx.xml"), bytes, static_cast<int>(bytes.GetLength()));
    // Only a negative code is a refusal; zero and positive codes let the run go on.
    if (read.GetLastCode() >= 0)
        return true;
    error = "the application was refused:";
    for (int i = 0; i < read.Count(); ++i) {
        // A space, "0x" and eight digits take 11 characters plus the terminator, so 16 are enough.
        // A code of -1 prints as 0xffffffff.
        char code[16];
        std::snprintf(code, sizeof code, " 0x%08x", static_cast<unsigned>(read[i].code));
        error += code;
    }
    return false;
}

// The adapter the definition made for the scheme "local", or null.
Ze_ProtocolAdp* LocalAdapter(Ze_PlatformGlobal& application) {
    Ze_ProtocolAdpWrapMng& adapters = application.GetAdapterManager();
    const int index = adapters.FindComponent(u"local");
    const Ze_ProtocolAdpWrap* wrapper = index >= 0 ? adapters.GetItem(index) : nullptr;
    // The wrapper can be there without an adaptor, so callers must expect null in that case as
    // well as for an unknown scheme.
    return wrapper != nullptr ? wrapper->GetAdaptor() : nullptr;
}

}  // namespace

// The group serves its definitions from the folder through the HTTP
// plug-in's "file" adapter; the local adapter serves the data group.
std::string DefinitionText(const Options& options) {
    const std::string group = Escape(GroupOf(options.serviceId));
    std::string services = options.servicesDir;
    // An empty folder gets no slash, which would otherwise turn it into the root folder.
    if (!services.empty() && services.back() != '/')
        services += '/';
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ConnectGroup Prefix=\"";
    text.append(group).append("\">\n <AppGroups>\n  <AppGroup Prefix=\"").append(group);
    text.append("\"><Script URL=\"file://").append(Escape(services)).append("\"/></AppGroup>\n");
    text.append("  <DataGroup Prefix=\"data\" URL=\"local://\"/>\n </AppGroups>\n <Protocols>\n");
    // The id "local" must match the scheme LocalAdapter looks up and the one RunTransaction puts
    // in its argument.
    text.append("  <Protocol Id=\"local\" Name=\"ZeLiteDBAdp\" Driver_ID=\"db\" Driver_Name=\"");
    text.append(Escape(options.driver)).append("\" Driver_Ver=\"10000\" ConnectionString=\"");
    text.append(Escape(options.connection)).append("\"/>\n");
    text.append("  <Protocol Id=\"file\" Name=\"ZeHttpAdp\"/>\n </Protocols>\n</ConnectGroup>\n");
    return text;
}

void PrintReply(std::FILE* out, const Ze_VariableList& variables, const Ze_DatasetList& datasets) {
    for (int i = 0; i < variables.Count(); ++i) {
        const Ze_Variable& variable = variables.GetItemNN(i);
        std::fprintf(out, "%s=%s\n", Utf8(variable.Id()).c_str(), Utf8(variable.Var().ToString()).c_str());
    }
    for (int i = 0; i < datasets.Count(); ++i) {
        const Ze_Dataset& dataset = datasets.GetItemNN(i);
        std::fprintf(out, "dataset %s rows=%d\n", Utf8(dataset.GetId()).c_str(), dataset.GetRowCount());
        for (int row = 0; row < dataset.GetRowCount(); ++row) {
            std::string line;
            for (int col = 0; col < dataset.GetColCount(); ++col) {
                const Ze_Variant* cell = dataset.GetColumn(row, col);
                if (col > 0)
                    line += '|';
                // A null cell prints as nothing but keeps its separator, so "1||x" still shows
                // three columns.
                if (cell != nullptr)
                    line += Utf8(cell->ToString());
            }
            std::fprintf(out, "  %s\n", line.c_str());
        }
    }
}

int RunTransaction(const Options& options, std::FILE* out, std::string& error) {
    SetTraceMode(options.trace ? 1 : 0);
    // The application and the shell are declared before the container, so the container is
    // destroyed first.
    Ze_PlatformGlobal application;
    const Ze_Win32Shell shell;
    ToolContainer container(shell);
    int status = 0;
    if (!LoadApplication(application, container, options, error)) {
        status = 2;
    } else if (Ze_ProtocolAdp* adapter = LocalAdapter(application)) {
        Ze_VariableList sent;
        for (const auto& [name, value] : options.variables)
            sent.AddStr(Wide(name), Wide(value));
        Ze_VariableList reply;
        Ze_DatasetList datasets;
        AddInputRows(options, datasets);
        // The record holds bare pointers to the three local lists, which must outlive the call.
        // One dataset list serves both directions: it carries "input" to the adapter and is the
        // list printed afterwards.
        ComAdaptorArg arg;
        arg.scheme = u"local";
        arg.url = Wide(options.serviceId);
        arg.inVariables = &sent;
        arg.outVariables = &reply;
        arg.datasets = &datasets;
        Ze_ProtocolObject* object = adapter->CreateAdaptorObject();
        if (object != nullptr)
            (void)object->CommunicationData(arg);
        adapter->DestroyAdaptorObject(object);
        // The reply is in this function's own lists, so it can be printed after the transport
        // object is gone.
        PrintReply(out, reply, datasets);
    } else {
        error = "the local adapter was not made";
        status = 2;
    }
    // Failures above only set the status, so every path gets here. The application lets go of the
    // container before the container is freed, and the cache is set up afresh because it was given
    // a pointer to the application's adapter manager, which ends with this function.
    application.SetContainer(nullptr);
    (void)container.FreeContainer();
    (void)application.GetCacheMng()->Init(Ze_CacheInitInfo());
    return status;
}

}  // namespace ze_localtx
