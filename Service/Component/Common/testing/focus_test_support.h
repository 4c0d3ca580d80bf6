// The focus rules every control window of a form keeps, as one check for
// the tests of the controls: OnFocus once as the focus arrives (the form
// remembers the window), OnKillFocus as it leaves; a window of the form
// keeps what the form remembers, so coming back fires nothing, while a
// window outside the form clears it, so the next arrival fires again.
#pragma once

#include <gtest/gtest.h>

#include "control_form_test_support.h"
#include "osl/ui/input.h"
#include "ze_component_tables.h"

namespace control_testing {

// Moves the focus into `window`, to `other` (an edit of the form), back,
// out of the form and back again, checking the events and the window the
// form remembers on the way.
inline void ExpectFocusEventsEachWay(StubContext& context, osl::HWND window, osl::HWND other) {
    context.keepFocusHandle = true;
    context.focusHandle = nullptr;
    const auto count = [&context](int eventId) {
        int n = 0;
        for (const RecordedEvent& e : context.events)
            n += e.eventId == eventId ? 1 : 0;
        return n;
    };
    const int focused = count(ZE_EVENT_ONFOCUS);
    const int left = count(ZE_EVENT_ONKILLFOCUS);
    osl::SetFocus(window);
    EXPECT_EQ(count(ZE_EVENT_ONFOCUS), focused + 1);
    EXPECT_EQ(context.focusHandle, window);
    osl::SetFocus(other);
    EXPECT_EQ(count(ZE_EVENT_ONKILLFOCUS), left + 1);
    EXPECT_EQ(context.focusHandle, window) << "a window of the form keeps the form's record";
    osl::SetFocus(window);
    EXPECT_EQ(count(ZE_EVENT_ONFOCUS), focused + 1) << "the form still had it";
    osl::SetFocus(nullptr);
    EXPECT_EQ(count(ZE_EVENT_ONKILLFOCUS), left + 2);
    EXPECT_EQ(context.focusHandle, nullptr);
    osl::SetFocus(window);
    EXPECT_EQ(count(ZE_EVENT_ONFOCUS), focused + 2);
}

}  // namespace control_testing
