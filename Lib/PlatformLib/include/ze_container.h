// Ze_Container: the form context that forms run in. It creates components
// from plug-in libraries through component wrappers and keeps the default
// and escape buttons of its form. The program derives its own container from
// it and supplies the operations that concern windows.
#pragma once

#include "ze_context.h"

class Ze_Container : public Ze_Context {
public:
    Ze_Container() = default;
    // Clears through the container's own Clear.
    ~Ze_Container() override;

    // Creates the component id through a new wrapper: 0x83b01016 when the id
    // is in use (any case), 0x83b03022 when no library made the object.
    Ze_Result CreateComponent(const Ze_WString& id, const Ze_WString& name, const Ze_WString& typeName,
                              const Ze_NamedStrList* attributes, const Ze_DOMElement* contents,
                              const Ze_WString* persistData, int controlId) override;
    using Ze_Context::CreateComponent;
    // Forgets the buttons, then the context's Clear.
    void Clear() override;
    // Forgets the default or escape button when its component goes.
    Ze_Result DestroyComponent(const Ze_WString& id) override;

    // Evaluates text as an expression of the script language; a failure is
    // reported with the source "VelmoScript".
    virtual Ze_Variant CallScript(Ze_WString& text);
    virtual int GetRowPosition();
    virtual void ExecUpdater();

    Ze_ComponentWrapper* GetDefaultButton() const noexcept { return m_defaultButton; }
    Ze_ComponentWrapper* GetEscapeButton() const noexcept { return m_escapeButton; }

private:
    Ze_ComponentWrapper* m_defaultButton = nullptr;
    Ze_ComponentWrapper* m_escapeButton = nullptr;
};
