// The contract between the application runtime and its protocol adapters.
// An adapter (Ze_ProtocolAdp) is a component living in a plug-in library,
// one per URL scheme and application; for every request it makes a fresh
// protocol object (Ze_ProtocolObject) that carries out that one transfer on
// the request's worker thread, taking and answering everything through one
// ComAdaptorArg record per call. Plug-ins derive from these classes across
// the library boundary, so the virtual operations keep a fixed order: those
// of Ze_Component first, then the ones declared here.
//
// Threads: one adapter serves every request of its scheme, and several
// workers may be inside its protocol objects at once, while the
// user-interface thread changes the adapter's settings (agent, attributes,
// properties). The base class takes no lock. An adapter therefore copies
// the settings a transfer reads into each protocol object when
// CreateAdaptorObject makes it (on the user-interface thread), and the
// object reads only its own copy on the worker.
#pragma once

#include "ze_buffer.h"
#include "ze_cachelevel.h"
#include "ze_component.h"
#include "ze_request_terms.h"
#include "ze_result.h"
#include "ze_string.h"

class Ze_Context;
class Ze_DatasetList;
class Ze_DOMElement;
class Ze_IntList;
class Ze_NamedStrList;
class Ze_Thread;
class Ze_VariableList;

// The arguments of one communication call. The request engine builds it on
// the worker's stack, fills it from the request, makes the call and copies
// the outputs back; the pointed-to lists belong to the request.
struct ComAdaptorArg {
    ComAdaptorArg();
    ~ComAdaptorArg();
    ComAdaptorArg(const ComAdaptorArg&) = delete;
    ComAdaptorArg& operator=(const ComAdaptorArg&) = delete;

    Ze_Thread* thread = nullptr;               // in: the request's worker thread
    Ze_WString scheme;                         // in: the URL scheme, the adapter's id
    Ze_WString lastModified;                   // in/out: cache validator
    Ze_WString url;                            // in: the URL without scheme and "://"
    ZE_CACHELEVEL cacheLevel = ZE_CACHE_NONE;  // in: the request's cache level
    Ze_VariableList* inVariables = nullptr;    // in: variables sent with the request
    Ze_WString eTag;                           // in/out: cache validator (entity tag)
    Ze_VariableList* outVariables = nullptr;   // out: the reply's variables are appended
    Ze_DatasetList* datasets = nullptr;        // in/out: input datasets, then the reply's
    Ze_IntList* saveTypes = nullptr;           // in: save type of each input dataset
    int nextState = 0;                         // out: 0 whole, 3 first part, 4 further, 5 last
    Ze_Buffer contents;                        // out: the reply body
    unsigned int codePage;                     // in: code page of request and reply text
    Ze_RequestTerms terms;                     // in: header lines and reply bound (HTTP fetches)
};

// One transfer. Made by its adapter's CreateAdaptorObject and deleted only
// by that adapter's DestroyAdaptorObject, both on the user-interface thread.
class Ze_ProtocolObject {
public:
    Ze_ProtocolObject() = default;
    Ze_ProtocolObject(const Ze_ProtocolObject&) = delete;
    Ze_ProtocolObject& operator=(const Ze_ProtocolObject&) = delete;
    virtual ~Ze_ProtocolObject();
    // The half of a call that must run on the user-interface thread, reached
    // through the context's CallMainWndCallBack.
    virtual Ze_Result CallBackFromMainWnd(void* argument) = 0;
    // A transaction: variables and datasets out, the reply's back (worker).
    virtual Ze_Result CommunicationData(ComAdaptorArg& arg) = 0;
    // The next part of a multi-part transaction reply (worker).
    virtual Ze_Result CommunicationNextData(ComAdaptorArg& arg) = 0;
    // One resource as a byte stream (worker).
    virtual Ze_Result CommunicationStream(ComAdaptorArg& arg) = 0;
    // Ends a running or later call soon; may come from another thread before,
    // during or after a call.
    virtual void Stop() = 0;
};

class Ze_ProtocolAdp : public Ze_Component {
public:
    // The common property ids of every adapter.
    static constexpr int kPropName = 99950;
    static constexpr int kPropVersion = 99951;

    Ze_ProtocolAdp();
    ~Ze_ProtocolAdp() override;

    // OnFinalize, then the component's own teardown.
    Ze_Result DestroyComponent() override;

    // ---- the adapter's operations, in this order
    virtual Ze_Result OnInitialize(int retry, int timeout, const Ze_WString& agent) = 0;
    virtual void SetAgentName(const char16_t* agent) = 0;
    // Makes context the component context the services below go through.
    virtual void SetContainer(Ze_Context* context) = 0;
    virtual void GetError(int& code, Ze_WString& message) = 0;
    // A new protocol object owned by the caller until handed back; null
    // when none can be made.
    virtual Ze_ProtocolObject* CreateAdaptorObject() = 0;
    // Frees an object this adapter made; null is accepted.
    virtual void DestroyAdaptorObject(Ze_ProtocolObject* object) = 0;
    virtual Ze_Result LoadContents(const Ze_DOMElement* element) = 0;
    // Releases what OnInitialize and the transfers acquired.
    virtual void OnFinalize() = 0;
    // The attributes as at creation (LoadEnv), then the contents element;
    // the last step's code counts, the messages of both are kept.
    virtual Ze_Result SetAttribute(const Ze_NamedStrList* attributes, const Ze_DOMElement* element);

    // ---- common properties by id: Name and Version, else the component's
    using Ze_Component::GetProperty;
    using Ze_Component::SetProperty;
    Ze_Result GetProperty(Ze_Variant& value, int id);
    Ze_Result SetProperty(const Ze_Variant& value, int id);
    void GetName(Ze_Variant& value) const;
    void GetVersion(Ze_Variant& value) const;
    void SetName(const Ze_Variant& value);
    void SetVersion(const Ze_Variant& value);
    // Success, nothing done (not the component's four-argument Action).
    using Ze_Component::Action;
    Ze_Result Action(const char16_t* name, const Ze_VariantList* args, Ze_Variant* ret);

    // ---- services of the application, through the adapter's context
    // A script fetched in the calling thread; without a context success and
    // the outputs untouched.
    Ze_Result GetSyncScript(const char16_t* url, Ze_Buffer& body, Ze_WString& etag, int& flag,
                            Ze_WString& lastModified);
    // A cache write; without a context 0x83b01009.
    Ze_Result WriteCache(const char16_t* url, const Ze_Buffer& body, const ZE_CACHELEVEL& level, int hashName,
                         int deviceDir, const Ze_WString& etag, int sessionState, const Ze_WString& lastModified,
                         int compress);
    // A protocol object of any scheme through the application's cache
    // manager; null (or 0) when the way there is broken.
    Ze_ProtocolObject* CreateProtocolObject(const char16_t* scheme);
    int DestroyProtocolObject(const char16_t* scheme, Ze_ProtocolObject* object);

private:
    Ze_WString m_name;
    Ze_WString m_version;
};
