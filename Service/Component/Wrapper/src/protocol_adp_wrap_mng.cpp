// The adapter registry of an application: creating one adapter per scheme
// through its library, the defaults and the definition's protocol
// elements, re-configuring and destroying adapters, and the protocol
// objects the request engine asks for.
#include "ze_component_codes.h"
#include "ze_context_codes.h"
#include "ze_platformglobal.h"
#include "ze_protocoladp_codes.h"
#include "ze_protocoladpwrap.h"

namespace {
// Keeps a list of wrappers, each holding the adapter of one scheme, and finds them by scheme in
// any case. MakeDefaultAdaptor and MakeAdapter both build through CreateProtocol, which needs the
// library to be loaded already: the first loads it up front, the second only after a failed try. A
// wrapper joins the list once its adapter has been created, and is then initialised with the
// stored retry count, wait time and agent. Protocol objects are made and freed through the wrapper
// found for their scheme.
constexpr char16_t kDefaultModule[] = u"ZeHttpAdp";
}  // namespace

Ze_ProtocolAdpWrapMng::Ze_ProtocolAdpWrapMng() = default;

Ze_ProtocolAdpWrapMng::~Ze_ProtocolAdpWrapMng() {
    Clear();
}

Ze_Result Ze_ProtocolAdpWrapMng::MakeDefaultAdaptor(Ze_Container* container) {
    // A null container keeps the one set earlier.
    if (container != nullptr)
        m_container = container;
    Ze_Result result = GetPlatformGlobalMng()->LoadComponentDll(Ze_WString(), GetEnv(u"Version"), GetEnv(u"URL"),
                                                                kDefaultModule, kDefaultModule);
    // A library that is already loaded serves just as well, so ze_ErrLibraryLoaded is no failure
    // here.
    if (result.GetLastCode() != 0 && result.GetLastCode() != ze_ErrLibraryLoaded) {
        result.AddMsg(ze_ErrDefaultProtocol);
        return result;
    }
    result.Clear();
    result = CreateProtocol(u"http", kDefaultModule, kDefaultModule, nullptr, nullptr, -1, 0);
    if (result.GetLastCode() != 0) {
        result.AddMsg(ze_ErrDefaultProtocol);
        return result;
    }
    // Both schemes use the library loaded above but get a wrapper and adapter of their own. If one
    // fails, the schemes registered before it stay in the list.
    for (const char16_t* scheme : {u"file", u"https"}) {
        result = CreateProtocol(scheme, kDefaultModule, kDefaultModule, nullptr, nullptr, -1, 0);
        if (result.GetLastCode() < 0) {
            result.AddMsg(ze_ErrDefaultProtocol);
            return result;
        }
    }
    // A positive code from the last adapter is only a warning, so the call still reports success.
    result = 0;
    return result;
}

Ze_Result Ze_ProtocolAdpWrapMng::MakeAdapter(const Ze_DOMElemList& protocols) {
    Ze_Result result;
    if (protocols.Count() == 0) {
        result.AddMsg(ze_ErrFormEmpty, u"None Exist Adaptor list");
        return result;
    }
    // These live outside the loop so that the message for a null element can name the protocol
    // before it; for the first element both are still empty.
    Ze_WString id;
    Ze_WString name;
    for (int i = 0; i < protocols.Count(); ++i) {
        const Ze_DOMElement* element = protocols.GetItem(i);
        if (element == nullptr) {
            result.AddMsg(ze_ErrFormEmpty, u"Element is NULL");
            result.AddMsg(ze_ErrCreateProtocol, id, name);
            return result;
        }
        name = element->attrs.Str(u"Name");
        const Ze_WString& moduleAttribute = element->attrs.Str(u"Module");
        const Ze_WString module = moduleAttribute.IsEmpty() ? name : moduleAttribute;
        id = element->attrs.Str(u"Id");
        const Ze_NamedStrList* attributes = &element->attrs;

        Ze_Result step = CreateProtocol(id, name, module, attributes, nullptr, -1, 0);
        if (step.GetLastCode() >= 0)
            continue;
        // An id in use is not a matter of a missing library, so that case skips the load and goes
        // straight to the re-configuration below.
        if (step.GetLastCode() != ze_ErrComponentIdUsed) {
            // Typically the library is not loaded yet: load it and try once
            // more, leaving the first attempt's messages behind.
            step.Clear();
            step = LoadProtocol(module, attributes);
            if (step.GetLastCode() == 0 || step.GetLastCode() == ze_ErrLibraryLoaded)
                step.Clear();
            // A failed load does not end the step: the second try decides, and its result replaces
            // that of the load.
            step = CreateProtocol(id, name, module, attributes, nullptr, -1, 0);
            // A warning (attributes the adapter does not know) made the
            // adapter, as on the first try: the next protocol follows.
            if (step.GetLastCode() >= 0)
                continue;
        }
        // Reached from the first try or from the second. The existing adapter takes the element's
        // attributes instead of being made again, so with "loop" registered an element "LOOP" adds
        // no wrapper.
        if (step.GetLastCode() == ze_ErrComponentIdUsed) {
            step.Clear();
            step = SetAttribute(id, name, attributes, nullptr);
            if (step.GetLastCode() == 0)
                continue;
        }
        return step;
    }
    return result;
}

Ze_Result Ze_ProtocolAdpWrapMng::CreateProtocol(const Ze_WString& id, const Ze_WString& name, const Ze_WString& module,
                                                const Ze_NamedStrList* attributes, const Ze_DOMElement* element,
                                                int controlId, int designTime) {
    // Checked before anything is looked up or made, so a used id costs nothing and returns the
    // bare code that MakeAdapter tests for.
    if (FindComponent(id) >= 0)
        return Ze_Result(ze_ErrComponentIdUsed);
    Ze_Result result;
    const long libraryIndex = GetPlatformGlobalMng()->FindLibItem(name);
    if (libraryIndex < 0) {
        result.AddMsg(ze_ErrNoComponentDll, name);
        result.AddMsg(ze_ErrCreateProtocol, id, name);
        return result;
    }
    auto wrapper = std::make_unique<Ze_ProtocolAdpWrap>();
    wrapper->SetManager(this);
    // A failure below deletes the wrapper, and with it any adapter the
    // plug-in already made.
    result = wrapper->CreateObject(m_container, id, name, module, static_cast<int>(libraryIndex));
    if (result.GetLastCode() != 0) {
        result.AddMsg(ze_ErrCreateProtocol, id, name);
        return result;
    }
    // The adapter is created under its scheme, which tells it its protocol.
    result = wrapper->CreateComponent(id, attributes, element, nullptr, controlId, designTime);
    // Only a negative code stops here. A positive one is a warning and the adapter is kept,
    // whereas CreateObject above had to answer 0.
    if (result.GetLastCode() < 0) {
        result.AddMsg(ze_ErrCreateProtocol, id, name);
        return result;
    }
    // The plain pointer is taken before the move, which leaves wrapper null. It stays valid when
    // the list grows, because only the owning pointers are moved.
    Ze_ProtocolAdpWrap* added = wrapper.get();
    m_wrappers.push_back(std::move(wrapper));
    result = added->OnInitialize(m_retry, m_waitTime, m_agent);
    if (result.GetLastCode() < 0) {
        result.AddMsg(ze_ErrInitProtocol, id, name);
        return result;
    }
    if (result.Count() > 0)
        result.AddMsg(ze_WarnCreateProtocol, id, name);
    return result;
}

Ze_Result Ze_ProtocolAdpWrapMng::LoadProtocol(const Ze_WString& module, const Ze_NamedStrList* attributes) {
    // Each key is decided by itself: the element's attribute wins, and the environment fills in
    // what is absent. An element that carries only Path therefore takes Version and URL from
    // GetEnv.
    const auto setting = [&](const char16_t* key) {
        if (attributes != nullptr && attributes->FindId(key) >= 0)
            return attributes->Str(key);
        return GetEnv(key);
    };
    return GetPlatformGlobalMng()->LoadComponentDll(setting(u"Path"), setting(u"Version"), setting(u"URL"), module,
                                                    module);
}

Ze_Result Ze_ProtocolAdpWrapMng::SetAttribute(const Ze_WString& id, const Ze_WString& name,
                                              const Ze_NamedStrList* attributes, const Ze_DOMElement* element) {
    Ze_ProtocolAdpWrap* wrapper = FindWrapper(id);
    if (wrapper == nullptr) {
        Ze_Result result;
        result.AddMsg(ze_ErrNoProtocol, name);
        return result;
    }
    // The adapter's own answer is dropped, so an unknown id is the one failure this method
    // reports.
    if (wrapper->GetAdaptor() != nullptr)
        (void)wrapper->SetAttribute(attributes, element);
    return {};
}

Ze_Result Ze_ProtocolAdpWrapMng::DestroyComponent(const char16_t* id) {
    Ze_Result result;
    const int index = FindComponent(Ze_WString(id));
    if (index < 0 || m_wrappers[static_cast<std::size_t>(index)] == nullptr) {
        result.AddMsg(ze_ErrNotComponent, id);
        result.AddMsg(ze_ErrDestroyComponent, id);
        return result;
    }
    result = m_wrappers[static_cast<std::size_t>(index)]->DestroyComponent();
    // A component that does not end cleanly keeps its place in the list, and its wrapper lives on.
    if (result.GetLastCode() != 0) {
        result.AddMsg(ze_ErrDestroyComponent, id);
        return result;
    }
    // Erasing deletes the wrapper and moves the later ones down by one, so an index obtained
    // earlier may now mean another adapter.
    m_wrappers.erase(m_wrappers.begin() + index);
    return result;
}

Ze_Result Ze_ProtocolAdpWrapMng::DestroyComponentAll() {
    Ze_Result result;
    // Works from the front, in order of creation. Unlike DestroyComponent, it removes a wrapper
    // whatever its component answers, so the loop always comes to an end.
    while (!m_wrappers.empty()) {
        if (m_wrappers.front() != nullptr)
            result = m_wrappers.front()->DestroyComponent();
        m_wrappers.erase(m_wrappers.begin());
    }
    result = 0;
    return result;
}

void Ze_ProtocolAdpWrapMng::Clear() {
    (void)DestroyComponentAll();
}

Ze_Result Ze_ProtocolAdpWrapMng::FreeObject() {
    Clear();
    return {};
}

Ze_Result Ze_ProtocolAdpWrapMng::FreeComponent(const char16_t*) {
    return {};
}

// Null means that the scheme is not registered or that its wrapper holds no adapter. The object is
// given back through DestroyProtocolObject.
Ze_ProtocolObject* Ze_ProtocolAdpWrapMng::CreateProtocolObject(const char16_t* scheme) {
    Ze_ProtocolAdpWrap* wrapper = FindWrapper(scheme);
    return wrapper != nullptr ? wrapper->CreateAdaptorObject() : nullptr;
}

int Ze_ProtocolAdpWrapMng::DestroyProtocolObject(const char16_t* scheme, Ze_ProtocolObject* object) {
    Ze_ProtocolAdpWrap* wrapper = FindWrapper(scheme);
    // With no wrapper for the scheme the object is not touched, and 0 tells the caller so; 1 means
    // it was passed on or deleted.
    if (wrapper == nullptr)
        return 0;
    if (wrapper->GetAdaptor() != nullptr) {
        wrapper->DestroyAdaptorObject(object);
        return 1;
    }
    // The adapter that made the object is gone; the object still goes,
    // through its virtual destructor (one heap for all libraries).
    const std::unique_ptr<Ze_ProtocolObject> orphan(object);
    return 1;
}

// A linear search that returns the first match, or -1. The index holds only until the list next
// changes.
int Ze_ProtocolAdpWrapMng::FindComponent(const Ze_WString& id) const {
    for (std::size_t i = 0; i < m_wrappers.size(); ++i) {
        if (m_wrappers[i] != nullptr && m_wrappers[i]->GetID().CompareNoCase(id) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

Ze_ProtocolAdpWrap* Ze_ProtocolAdpWrapMng::FindWrapper(const char16_t* id) const {
    return GetSafeItem(FindComponent(Ze_WString(id)));
}

Ze_ProtocolAdpWrap* Ze_ProtocolAdpWrapMng::GetSafeItem(int index) const {
    // The -1 of a failed FindComponent ends here as null, which lets FindWrapper chain the two
    // calls without a test of its own.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_wrappers[static_cast<std::size_t>(index)].get();
}

Ze_ProtocolAdpWrap* Ze_ProtocolAdpWrapMng::GetItem(int index) const {
    return GetSafeItem(index);
}

Ze_ProtocolAdpWrap* Ze_ProtocolAdpWrapMng::operator[](int index) const {
    Ze_ProtocolAdpWrap* wrapper = GetSafeItem(index);
    // Never null, so callers can use the result directly. Every index out of range shares the same
    // m_emptyWrapper; use GetSafeItem to tell whether a wrapper exists.
    return wrapper != nullptr ? wrapper : &m_emptyWrapper;
}
