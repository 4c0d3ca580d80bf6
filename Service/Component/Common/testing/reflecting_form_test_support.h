// A form whose window hands notifications back to the control that sent
// them, as the window showing a form does, for the tests of the controls.
#pragma once

#include "context_test_support.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"

class ReflectingFormTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // The controls' reports go to the form's OnError, as on a running form.
        context.reportsReachTheForm = true;
        osl::SetWindowLongPtr(context.window, osl::GWL_WNDPROC, osl::ProcToLong(&ReflectingProc));
    }
    static osl::LRESULT ReflectingProc(osl::HWND hwnd, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        if (message == osl::WM_COMMAND && lParam != 0)
            return osl::SendMessage(reinterpret_cast<osl::HWND>(lParam), message + osl::OCM__BASE, wParam, lParam);
        if (message == osl::WM_DRAWITEM && lParam != 0) {
            const auto* item = reinterpret_cast<const osl::DRAWITEMSTRUCT*>(lParam);
            return osl::SendMessage(item->hwndItem, message + osl::OCM__BASE, wParam, lParam);
        }
        if ((message == osl::WM_CTLCOLOREDIT || message == osl::WM_CTLCOLORSTATIC ||
             message == osl::WM_CTLCOLORLISTBOX) &&
            lParam != 0)
            return osl::SendMessage(reinterpret_cast<osl::HWND>(lParam), message + osl::OCM__BASE, wParam, lParam);
        return osl::DefWindowProc(hwnd, message, wParam, lParam);
    }
};
