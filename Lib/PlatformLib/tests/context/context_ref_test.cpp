// A remembered context answers while its context lives and never reaches
// another context made at its address; a popup's frames hold the forms
// that opened it until the outermost one ends.
#include <memory>
#include <optional>
#include <vector>

#include "context_test_support.h"
#include "recycled_block.h"
#include "ze_context_ref.h"

namespace {

// A context made at the address of the one freed last.
using RecycledContext = Recycled<StubContext>;

TEST(ContextRef, AnswersWhileTheContextLivesAndNeverItsSuccessor) {
    EXPECT_EQ(Ze_ContextRef().Get(), nullptr);

    auto first = std::make_unique<RecycledContext>();
    const Ze_ContextRef kept(*first);
    const Ze_ContextRef copy = kept;
    EXPECT_EQ(kept.Get(), first.get());
    EXPECT_EQ(copy.Get(), first.get());

    const void* firstAddress = first.get();
    first.reset();
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);

    const auto second = std::make_unique<RecycledContext>();
    ASSERT_EQ(static_cast<const void*>(second.get()), firstAddress);
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(Ze_ContextRef(*second).Get(), second.get());
}

// A popup opened by a popup of the main form, with a sub-form of its own:
// a frame anywhere in it counts on every form up the chain of openers.
class PopupChainFrames : public ::testing::Test {
protected:
    PopupChainFrames() {
        opener.SetParentCtx(&top);
        popup.SetParentCtx(&opener);
        subForm.SetParentCtx(&popup);
        subForm.SetHostedChild(1);
    }
    // Whether each of top, opener and popup has a frame counted on it.
    std::vector<bool> Framed() { return {top.HasFramesOnStack(), opener.HasFramesOnStack(), popup.HasFramesOnStack()}; }

    StubContext top;
    StubContext opener;
    StubContext popup;
    StubContext subForm;
};

TEST_F(PopupChainFrames, FramesCountUpTheOpenersUntilTheOutermostEnds) {
    const std::vector<bool> none{false, false, false};
    const std::vector<bool> all{true, true, true};
    {
        const Ze_Context::StackFrame outer(subForm);
        EXPECT_EQ(Framed(), all);
        {
            const Ze_Context::StackFrame inner(popup);
            EXPECT_EQ(Framed(), all);
        }
        EXPECT_EQ(Framed(), all);
    }
    EXPECT_EQ(Framed(), none);

    // A frame on the opener holds the main form but not the popup.
    {
        const Ze_Context::StackFrame frame(opener);
        EXPECT_EQ(Framed(), (std::vector<bool>{true, true, false}));
    }
    EXPECT_EQ(Framed(), none);
}

// The popup's end lets go of its opener while frames of the popup are on
// the stack: those frames still hold the openers until the outermost one
// ends, and frames made afterwards hold only the popup.
TEST_F(PopupChainFrames, FramesOutliveTheLinkToTheOpener) {
    std::optional<Ze_Context::StackFrame> outer;
    outer.emplace(popup);
    popup.SetParentCtx(nullptr);
    {
        const Ze_Context::StackFrame inner(subForm);
        EXPECT_EQ(Framed(), (std::vector<bool>{true, true, true}));
    }
    EXPECT_EQ(Framed(), (std::vector<bool>{true, true, true}));
    outer.reset();
    EXPECT_EQ(Framed(), (std::vector<bool>{false, false, false}));

    const Ze_Context::StackFrame later(popup);
    EXPECT_EQ(Framed(), (std::vector<bool>{false, false, true}));
}

}  // namespace
