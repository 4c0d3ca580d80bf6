// The protocol adapters of one application. Ze_ProtocolAdpWrap holds one
// adapter as a component wrapper does (id = the scheme, name = the
// protocol's Name under which the platform manager lists the library, type
// name = its Module) and forwards the adapter's operations to it.
// Ze_ProtocolAdpWrapMng is the application's registry of them, keyed by
// scheme without regard to case: it loads adapter libraries through the
// platform manager, creates and initialises one adapter per scheme, passes
// settings on, makes and frees protocol objects for the request engine and
// destroys the adapters when the application ends.
//
// Ownership: the manager owns its wrappers and each wrapper its adapter, so
// an adapter that is never finished (a creation that fails half-way, a
// wrapper made again) is still deleted. The manager holds no lock: its list
// changes only on the user-interface thread.
#pragma once

#include <memory>
#include <vector>

#include "ze_componentwrapper.h"
#include "ze_namedstr.h"
#include "ze_protocoladp.h"
#include "ze_result.h"
#include "ze_string.h"

class Ze_Container;
class Ze_DOMElement;
class Ze_DOMElemList;
class Ze_ProtocolAdpWrapMng;

class Ze_ProtocolAdpWrap : public Ze_ComponentWrapper {
public:
    Ze_ProtocolAdpWrap() = default;
    ~Ze_ProtocolAdpWrap() override;

    // Makes the adapter through the platform manager's library at
    // libraryIndex: the module's own type name first, then
    // "PLATFORMCOMPONENT"; then its InitObject(container).
    Ze_Result CreateObject(Ze_Container* container, const Ze_WString& id, const Ze_WString& name,
                           const Ze_WString& module, int libraryIndex);

    // ---- forwarders to the adapter; without one -1, null or nothing
    Ze_Result OnInitialize(int retry, int timeout, const Ze_WString& agent);
    void SetAgentName(const char16_t* agent);
    void SetContainer(Ze_Container* container);
    void GetError(int& code, Ze_WString& message);
    Ze_ProtocolObject* CreateAdaptorObject();
    void DestroyAdaptorObject(Ze_ProtocolObject* object);
    Ze_Result SetAttribute(const Ze_NamedStrList* attributes, const Ze_DOMElement* element);
    void OnFinalize();
    // The adapter, or null.
    Ze_ProtocolAdp* GetAdaptor() const;

    Ze_ProtocolAdpWrapMng* GetManager() const noexcept { return m_manager; }
    void SetManager(Ze_ProtocolAdpWrapMng* manager) noexcept { m_manager = manager; }

private:
    Ze_ProtocolAdpWrapMng* m_manager = nullptr;
};

class Ze_ProtocolAdpWrapMng {
public:
    Ze_ProtocolAdpWrapMng();
    Ze_ProtocolAdpWrapMng(const Ze_ProtocolAdpWrapMng&) = delete;
    Ze_ProtocolAdpWrapMng& operator=(const Ze_ProtocolAdpWrapMng&) = delete;
    // Clear, then the members.
    virtual ~Ze_ProtocolAdpWrapMng();

    // Retry count, wait time and agent for OnInitialize; appends the
    // environment pairs "URL", "Version" (from environment, else "1000")
    // and "Path" (path, else "./"). Always 1.
    int Init(int retry, int waitTime, const Ze_WString& agent, const char16_t* path,
             const Ze_NamedStrList* environment);
    // The adapters "http", "file" and "https" of the module "ZeHttpAdp".
    Ze_Result MakeDefaultAdaptor(Ze_Container* container);
    // The adapters of the definition's protocol elements; an id registered
    // already is re-configured.
    Ze_Result MakeAdapter(const Ze_DOMElemList& protocols);
    // One adapter; 0x83b01016 (no message) when the id is registered.
    Ze_Result CreateProtocol(const Ze_WString& id, const Ze_WString& name, const Ze_WString& module,
                             const Ze_NamedStrList* attributes, const Ze_DOMElement* element, int controlId,
                             int designTime);
    // Loads one adapter library; Path, URL and Version from attributes,
    // else the environment.
    Ze_Result LoadProtocol(const Ze_WString& module, const Ze_NamedStrList* attributes);
    // Re-applies attributes to the adapter of id; 0x83b0101a without one.
    Ze_Result SetAttribute(const Ze_WString& id, const Ze_WString& name, const Ze_NamedStrList* attributes,
                           const Ze_DOMElement* element);

    Ze_Result DestroyComponent(const char16_t* id);
    // Every adapter, in creation order.
    Ze_Result DestroyComponentAll();
    void Clear();
    Ze_Result FreeObject();
    Ze_Result FreeComponent(const char16_t* id);

    void SetAgentName(const char16_t* agent);
    void SetContainer(Ze_Container* container);
    Ze_Container* GetContainer() const noexcept { return m_container; }

    // For the request engine (any thread that asks): a protocol object of
    // the adapter registered for scheme, null when none.
    Ze_ProtocolObject* CreateProtocolObject(const char16_t* scheme);
    // 0 without an adapter id of scheme; else the object is freed and 1.
    int DestroyProtocolObject(const char16_t* scheme, Ze_ProtocolObject* object);

    // Index of the first wrapper whose id equals id in any case; -1 when none.
    int FindComponent(const Ze_WString& id) const;
    int GetCount() const noexcept { return static_cast<int>(m_wrappers.size()); }
    Ze_ProtocolAdpWrap* GetSafeItem(int index) const;
    Ze_ProtocolAdpWrap* GetItem(int index) const;
    // The wrapper, or one shared empty wrapper for an index that holds none.
    Ze_ProtocolAdpWrap* operator[](int index) const;

    // ---- the environment: defaults for loading adapter libraries
    // The first pair of name; empty when none.
    Ze_WString GetEnv(const char16_t* name) const;
    int LoadEnvs(const Ze_NamedStrList* environment);
    // Both append a pair (a pair of the name is not replaced); -1 for an
    // empty name, else the new index.
    int AddEnv(const char16_t* name, const char16_t* value);
    int SetEnv(const char16_t* name, const char16_t* value);

    int GetRetry() const noexcept { return m_retry; }
    int GetWaitTime() const noexcept { return m_waitTime; }
    const Ze_WString& GetAgent() const noexcept { return m_agent; }

private:
    Ze_ProtocolAdpWrap* FindWrapper(const char16_t* id) const;

    std::vector<std::unique_ptr<Ze_ProtocolAdpWrap>> m_wrappers;
    Ze_Container* m_container = nullptr;
    Ze_NamedStrList m_environment;
    int m_retry = 0;
    int m_waitTime = 0;
    Ze_WString m_agent;
    // What operator[] answers for an index that holds no wrapper; one per
    // manager rather than one per process.
    mutable Ze_ProtocolAdpWrap m_emptyWrapper;
};
