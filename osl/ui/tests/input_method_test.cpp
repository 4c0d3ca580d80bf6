// The input method as an in-cell editor uses it: the open status kept per
// window, a conversion mode set while focused and the saved one restored,
// and a context taken away and given back with its state intact.
#include <gtest/gtest.h>

#include "test_support.h"

namespace osl {
namespace {

using testing::MakeWindow;

TEST(InputMethodState, OpenStatusIsPerWindow) {
    HWND a = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    HWND b = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    HIMC ca = ImmGetContext(a);
    HIMC cb = ImmGetContext(b);
    EXPECT_FALSE(ImmGetOpenStatus(ca));
    EXPECT_TRUE(ImmSetOpenStatus(ca, TRUE));
    EXPECT_TRUE(ImmGetOpenStatus(ca));
    EXPECT_FALSE(ImmGetOpenStatus(cb));
    EXPECT_TRUE(ImmSetOpenStatus(ca, FALSE));
    EXPECT_FALSE(ImmGetOpenStatus(ca));
    ImmReleaseContext(a, ca);
    ImmReleaseContext(b, cb);
    DestroyWindow(a);
    DestroyWindow(b);
    EXPECT_FALSE(ImmSetOpenStatus(ca, TRUE));  // the window is gone
}

TEST(InputMethodState, ModesSavedSetAndRestoredAroundAnEdit) {
    HWND editor = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    HIMC context = ImmGetContext(editor);
    ASSERT_TRUE(context);
    ImmSetConversionStatus(context, IME_CMODE_NATIVE, 3);
    ImmSetOpenStatus(context, TRUE);
    // Focus gained: the modes are saved and the cell's mode set.
    DWORD savedConversion = 0;
    DWORD savedSentence = 0;
    ASSERT_TRUE(ImmGetConversionStatus(context, &savedConversion, &savedSentence));
    ImmSetConversionStatus(context, IME_CMODE_ALPHANUMERIC, savedSentence);
    DWORD conversion = 99;
    ImmGetConversionStatus(context, &conversion, nullptr);
    EXPECT_EQ(conversion, IME_CMODE_ALPHANUMERIC);
    // Focus lost: the saved modes come back.
    ImmSetConversionStatus(context, savedConversion, savedSentence);
    DWORD sentence = 0;
    ImmGetConversionStatus(context, &conversion, &sentence);
    EXPECT_EQ(conversion, IME_CMODE_NATIVE);
    EXPECT_EQ(sentence, 3u);

    // Detached while a number is typed, then given back as it was.
    const HIMC kept = ImmAssociateContext(editor, nullptr);
    EXPECT_EQ(kept, context);
    EXPECT_EQ(ImmGetContext(editor), nullptr);
    EXPECT_FALSE(ImmGetOpenStatus(context));
    EXPECT_EQ(ImmAssociateContext(editor, kept), nullptr);
    EXPECT_TRUE(ImmGetOpenStatus(context));
    ImmGetConversionStatus(context, &conversion, nullptr);
    EXPECT_EQ(conversion, IME_CMODE_NATIVE);
    ImmReleaseContext(editor, context);
    DestroyWindow(editor);
}

}  // namespace
}  // namespace osl
