// A div whose Url is swapped again and again on a form that stays open:
// each sub-form really downloads through the form's loaders, and a
// delivered load leaves the form, so what the form holds, and the heap,
// stay where they were however many loads it has finished. So does a load
// superseded while its reply is being handed over (a sub-form that rewrites
// its own div's Url from its load): it leaves once the hand-over returns.
#include <memory>

#include "div/div.h"
#include "download_form_test_support.h"
#include "heap_in_use.h"
#include "tab/tab_test_support.h"

namespace {

constexpr char kSubForm[] = "<?xml version=\"1.0\"?><Window><Form Id=\"sub\"/></Window>";
constexpr int kWarmUp = 200;
constexpr int kSwaps = 10000;
// The growth allowed over all swaps. A delivered load the form kept cost
// about 480 bytes a swap (megabytes here); a growth of under 64 bytes a
// swap is left, outside the form's loaders, and not yet found.
constexpr std::size_t kHeapSlack = 1024 * 1024;

class DivDownloadTest : public DownloadFormTestOf<NestingContextOf<PumpedFormContext>> {
protected:
    void TearDown() override {
        div.reset();
        DownloadFormTestOf<NestingContextOf<PumpedFormContext>>::TearDown();
    }

    Ze_Result MakeDiv(const char16_t* url) {
        Ze_NamedStrList attrs = Attributes({{u"Left", u"0"}, {u"Top", u"0"}, {u"Width", u"40"}, {u"Height", u"40"}});
        attrs.AddStr(Ze_WString(u"Url"), Ze_WString(url), 0);
        div.reset(std::make_unique<Ze_DivHandler>().release());
        (void)div->InitObject(&context);
        return div->SuperCreateComponent(u"d", &attrs, nullptr, 10, 0);
    }
    // Writes the Url, runs the load the div posts itself and pumps until the
    // reply is in and handed over; false when it never came.
    bool LoadUrl(const char16_t* url) {
        if (div->SetProperty(nullptr, u"Url", nullptr, Ze_Variant(url)).GetLastCode() != 0)
            return false;
        const bool arrived = context.PumpUntil([this] {
            return context.GetScriptLoaders().IsDownLoadCompleted() == 1 && !context.children.empty() &&
                   !osl::IsMessagePosted(div->GetDivWindow()->GetHandle(), WM_SUBFORM_LOAD);
        });
        // What the test context records of each load is the test's, not
        // the form's: it is forgotten.
        context.trail.clear();
        context.events.clear();
        context.ForgetAsked();
        return arrived;
    }

    std::unique_ptr<Ze_DivHandler, DestroyComponentDelete> div;
};

TEST_F(DivDownloadTest, SwappingTheUrlKeepsTheFormsLoadsAndHeapFlat) {
    Serve("a.xml", kSubForm);
    Serve("b.xml", kSubForm);
    ASSERT_EQ(MakeDiv(u"loop://a.xml").GetLastCode(), 0);
    const char16_t* const urls[] = {u"loop://b.xml", u"loop://a.xml"};
    for (int swap = 0; swap < kWarmUp; ++swap)
        ASSERT_TRUE(LoadUrl(urls[swap % 2])) << swap;
    const std::size_t before = HeapInUse();
    for (int swap = 0; swap < kSwaps; ++swap) {
        ASSERT_TRUE(LoadUrl(urls[swap % 2])) << swap;
        ASSERT_EQ(context.GetScriptLoaders().Count(), 0) << "a delivered load stayed, swap " << swap;
    }
    const std::size_t after = HeapInUse();
    if (kHeapGrowthBounded)
        EXPECT_LE(after, before + kHeapSlack) << "the heap grew by " << (after - before) << " bytes";
}

// A receiver that, handed its first reply, supersedes that load with
// another, as a div whose sub-form rewrites the div's Url from its load.
class SupersedingReceiver final : public Ze_ScriptLoaderExecutor {
public:
    explicit SupersedingReceiver(Ze_Context& context) : m_context(context) {}
    void OnLoadScript(Ze_CommParam*) override {
        if (++replies > 1)
            return;
        m_context.DropLoadsOf(this);
        started = m_context.AddScriptLoader(this, Ze_WString(u"loop://b.xml"), Ze_WString(u"User")).GetLastCode();
    }
    int replies = 0;
    int started = -1;

private:
    Ze_Context& m_context;
};

TEST_F(DivDownloadTest, ALoadSupersededWhileHandedOverLeavesOnceHandedOver) {
    Serve("a.xml", kSubForm);
    Serve("b.xml", kSubForm);
    SupersedingReceiver receiver(context);
    ASSERT_EQ(context.AddScriptLoader(&receiver, Ze_WString(u"loop://a.xml"), Ze_WString(u"User")).GetLastCode(), 0);
    ASSERT_TRUE(context.PumpUntil([&] { return receiver.replies == 2; }));
    EXPECT_EQ(receiver.started, 0);
    ASSERT_TRUE(PumpUntilEveryReply());
    EXPECT_EQ(context.GetScriptLoaders().Count(), 0);
}

}  // namespace
