// Item control costs: a combo and a list box loading the items of a
// 1,000-row inner dataset, reloading them when a shown cell changes, the
// combo opening its list, and a 10,000-item list box scrolled a line at a
// time with a repaint after each step (items per second = repaints per
// second).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "combo/combo.h"
#include "form_ops_stub.h"
#include "listbox/listbox.h"
#include "osl/controls/controls.h"
#include "osl/display/display.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "osl/ui/scroll.h"
#include "osl/ui/styles.h"
#include "ze_context.h"
#include "ze_dataset.h"
#include "ze_datasetcomp.h"
#include "ze_form.h"
#include "ze_platformglobal.h"

namespace {

// Set during static initialisation, ahead of the display::Install calls in the benchmarks. The
// last argument 0 keeps a ZE_DISPLAY that is already in the environment, and setenv returns 0 in
// that case too, so true does not prove that the display is headless.
const bool kHeadless = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

// Both the number of rows the fixture appends and the factor by which BM_Load turns iterations
// into items.
constexpr int kRows = 1000;

// The inner dataset "ds" as bindings see it.
class RowsDatasetComp : public Ze_DatasetComp {
public:
    // Only the dataset pointer matters here; the overrides below do nothing and return a default
    // result. The dataset is not owned and must outlive this object.
    explicit RowsDatasetComp(Ze_Dataset* data) { SetDataset(data); }
    Ze_Result GetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant&) override { return {}; }
    Ze_Result SetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, const Ze_Variant&) override {
        return {};
    }
    Ze_Result CreateComponent(const char16_t*, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) override {
        return {};
    }
    Ze_Result Action(const char16_t*, int, const Ze_VariantList*, Ze_Variant*) override { return {}; }
};

// A form context whose one dataset is "ds"; bindings and events go nowhere.
class BenchContext : public StubFormOps<Ze_Context> {
public:
    osl::HWND GetWindowHandle() override { return window; }
    using Ze_Context::GetDatasetComp;
    // Matches the id without regard to case and gives null for any other. The using declaration
    // above keeps the base's other overloads visible, which this override would hide.
    Ze_DatasetComp* GetDatasetComp(const Ze_WString& id) override {
        return id.CompareNoCase(u"ds") == 0 ? dataset : nullptr;
    }
    // Drops the registration, so the benchmarks call the control's notification methods
    // themselves.
    Ze_Result AddBind(const Ze_WString&, const Ze_WString&, const Ze_WString&, const Ze_WString&,
                      Ze_Context*) override {
        return {};
    }
    Ze_Result DeleteBind(const Ze_WString&, const Ze_WString&, const Ze_WString&, const Ze_WString&,
                         Ze_Context*) override {
        return {};
    }
    Ze_Result FireEvent(ZE_SENDMSG*) override { return {}; }

    // Neither pointer is owned: the fixture fills in both and destroys the window itself. They
    // have to be set before the form and the control are initialised with this context.
    osl::HWND window = nullptr;
    Ze_DatasetComp* dataset = nullptr;
};

// A shown form with the 1,000-row dataset and one item control on it.
template <class Control>
class Fixture {
public:
    Fixture() {
        // The display and the common controls are set up before the first window is created.
        osl::display::Install();
        osl::InitCommonControls();
        for (const char16_t* column : {u"code", u"name"})
            m_data.AddColumn(column, ZE_COL_STRING, 0, 1);
        for (int i = 0; i < kRows; ++i) {
            const int row = m_data.AppendRow(0);
            const std::string digits = std::to_string(i);
            // Widening char by char is enough because the digits are ASCII. Row 5 gets the code
            // "C5" and the name "Item number 5".
            const std::u16string n(digits.begin(), digits.end());
            m_data.SetColumn(row, u"code", Ze_WString((u"C" + n).c_str()));
            m_data.SetColumn(row, u"name", Ze_WString((u"Item number " + n).c_str()));
        }
        (void)m_datasetComp.SetRowPosition(0);
        m_context.dataset = &m_datasetComp;
        osl::WNDCLASS existing{};
        // The class stays registered after a fixture is gone, and the benchmark library may call a
        // function several times to settle the iteration count, so a later fixture finds it in
        // place.
        if (!osl::GetClassInfo(nullptr, u"BenchFormWindow", &existing)) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &osl::DefWindowProc;
            wc.lpszClassName = u"BenchFormWindow";
            osl::RegisterClass(&wc);
        }
        m_context.window = osl::CreateWindowEx(0, u"BenchFormWindow", u"", osl::WS_POPUP | osl::WS_VISIBLE, 0, 0, 320,
                                               240, nullptr, nullptr, nullptr, nullptr);
        // The context is completed first, then the form is initialised with it, and the control
        // comes last because it is created on that form.
        m_context.SetPlatformGlobal(&m_application);
        m_context.Set_Form(&m_form);
        (void)m_form.InitObject(&m_context);
        (void)m_form.SuperCreateComponent(u"form", nullptr, nullptr, 0, 0);
        Ze_NamedStrList attrs;
        // Only the first entry names std::pair; it fixes the element type for the braces that
        // follow. "ds" is the id that BenchContext answers to, and "code" and "name" are the
        // columns added above.
        for (const auto& [name, value] : {std::pair{u"Left", u"10"},
                                          {u"Top", u"10"},
                                          {u"Width", u"160"},
                                          {u"Height", u"120"},
                                          {u"InnerDataset", u"ds"},
                                          {u"CodeColumn", u"code"},
                                          {u"DataColumn", u"name"}})
            attrs.AddStr(Ze_WString(name), Ze_WString(value), 0);
        (void)control.InitObject(&m_context);
        (void)control.SuperCreateComponent(u"c1", &attrs, nullptr, 10, 0);
    }
    // Takes things down in the reverse order of their creation: control, form, window. The control
    // is the first member and so is destructed last, after the context and the dataset, which is
    // why its component is destroyed here while both still exist.
    ~Fixture() {
        (void)control.DestroyComponent();
        (void)m_form.FreeComponent();
        (void)m_form.FreeObject();
        osl::DestroyWindow(m_context.window);
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // GetHandle gives a pointer to const void, so the const has to be cast away before the handle
    // can be used with SendMessage.
    osl::HWND Window() { return static_cast<osl::HWND>(const_cast<void*>(control.GetHandle())); }
    Ze_Dataset& Data() { return m_data; }

    Control control;

private:
    Ze_Dataset m_data;
    // Relies on m_data being declared before it, since members are constructed in the order of
    // declaration.
    RowsDatasetComp m_datasetComp{&m_data};
    Ze_PlatformGlobal m_application;
    BenchContext m_context;
    Ze_Form m_form;
};

template <class Control>
void BM_Load(benchmark::State& state) {
    // The fixture is built outside the loop, so filling the dataset and creating the windows are
    // not timed. Each iteration repeats the load notification on the same control.
    Fixture<Control> f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.control.OnLoadCompleted(u"ds", 0, nullptr, 0).GetLastCode());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK_TEMPLATE(BM_Load, Ze_Combo)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Load, Ze_ListBox)->Unit(benchmark::kMillisecond);

// A shown cell changes: the dataset tells the control once per
// registration, so a control bound by both columns reloads twice.
template <class Control>
void BM_ReloadOnCellChange(benchmark::State& state) {
    Fixture<Control> f;
    // The old value is the name the fixture gave row 5, the row passed with each notification
    // below.
    const Ze_Variant before(u"Item number 5");
    const Ze_Variant after(u"Item five");
    for (auto _ : state) {
        // Inside the timing, so the measured figure is one cell write plus both notifications.
        // From the second iteration on the cell already holds this text, but the notifications are
        // made regardless.
        f.Data().SetColumn(5, u"name", Ze_WString(u"Item five"));
        for (int registration = 0; registration < 2; ++registration)
            benchmark::DoNotOptimize(f.control.OnColumnChanged(u"ds", u"name", &before, &after, 5).GetLastCode());
    }
}
BENCHMARK_TEMPLATE(BM_ReloadOnCellChange, Ze_Combo)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ReloadOnCellChange, Ze_ListBox)->Unit(benchmark::kMillisecond);

void BM_ComboOpenList(benchmark::State& state) {
    Fixture<Ze_Combo> f;
    for (auto _ : state) {
        osl::SendMessage(f.Window(), osl::CB_SHOWDROPDOWN, 1, 0);
        // Paints the field and the dropped list.
        osl::MSG msg;
        // PeekMessage returns at once when the queue is empty, which ends the loop; a blocking
        // fetch would hang here.
        while (osl::PeekMessage(&msg, nullptr, 0, 0, osl::PM_REMOVE))
            osl::DispatchMessage(&msg);
        // Closes the list so that the next iteration opens it again; the closing is part of the
        // measured time.
        osl::SendMessage(f.Window(), osl::CB_SHOWDROPDOWN, 0, 0);
    }
}
BENCHMARK(BM_ComboOpenList)->Unit(benchmark::kMicrosecond);

void BM_ListBoxScroll10000(benchmark::State& state) {
    osl::display::Install();
    osl::InitCommonControls();
    // A bare list box without a form or a dataset, so only the control's own scrolling and
    // painting are measured.
    const osl::HWND list = osl::CreateWindowEx(0, osl::WC_LISTBOX, u"",
                                               osl::WS_POPUP | osl::WS_VISIBLE | osl::WS_VSCROLL | osl::WS_HSCROLL, 0,
                                               0, 200, 240, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 10000; ++i) {
        const std::string n = "Item number " + std::to_string(i);
        const std::u16string text(n.begin(), n.end());
        // Index -1 appends, which keeps the items in numeric order.
        osl::SendMessage(list, osl::LB_INSERTSTRING, static_cast<osl::WPARAM>(-1),
                         reinterpret_cast<osl::LPARAM>(text.c_str()));
    }
    // Gets the first full paint done before the timing starts.
    osl::UpdateWindow(list);
    int step = 0;
    for (auto _ : state) {
        // Goes down for 9990 steps, then up for as many, and so on: steps 0 to 9989 give 0 and
        // scroll down, steps 9990 to 19979 give 1 and scroll up. A long run thus turns back and
        // does not stay at the end, where nothing would move.
        const osl::WORD part = (step++ / 9990) % 2 == 0 ? osl::SB_LINEDOWN : osl::SB_LINEUP;
        osl::SendMessage(list, osl::WM_VSCROLL, part, 0);
        // Repaints at once; left to the queue, the paints of several steps could merge into one.
        osl::UpdateWindow(list);
    }
    state.SetItemsProcessed(state.iterations());
    osl::DestroyWindow(list);
}
BENCHMARK(BM_ListBoxScroll10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
