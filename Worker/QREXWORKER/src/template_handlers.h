// The handler convention every template shares: a handler is a script
// function looked up by a fixed name and called without arguments; its
// value as an integer decides: negative ends the template with 0x83b10014
// and the event's name, zero goes on, positive means what the step says.
#pragma once

#include "script_engine.h"
#include "ze_qrexcodes.h"

namespace ze_qrex_templates {

class Handler {
public:
    Handler(Ze_Script& script, const char16_t* name, const char16_t* event)
        : m_func(script.GetFunc(Ze_WString(name))), m_event(event) {}

    bool Exists() const noexcept { return m_func != nullptr; }
    // The handler's value (0 when it does not exist). Run-time errors are
    // reported by the service context and otherwise ignored.
    int Call() const {
        if (m_func == nullptr)
            return 0;
        Ze_Variant ret;
        (void)m_func->ExecFunc(nullptr, ret);
        return ret.ToInteger();
    }
    // The result a negative value ends the template with.
    Ze_Result Ended() const { return Ze_Result().AddMsg(ze_QrexEndedByEvent, m_event); }

private:
    Ze_ScriptFunc* m_func;
    const char16_t* m_event;
};

}  // namespace ze_qrex_templates
