// Ze_CommBase: the receiving side of a communication request. Whatever
// asks for bytes (a form context, a dataset component, an image list, a
// script loader, the program's frame) derives from it and receives the
// reply on the user-interface thread through one of its three delivery
// operations. The request engine takes the requester's context to find the
// window context that every hand-off between threads goes through.
#pragma once

#include <utility>

#include "ze_lifelink.h"
#include "ze_request_terms.h"
#include "ze_string.h"

class Ze_CommBase;
class Ze_CommParam;
class Ze_Context;

// What a request holds of its requester: a checked reference that reads
// null once the requester has ended, so a reply still on its way, or a
// request stopped or released later, finds no requester instead of a freed
// one.
class Ze_RequesterLink {
public:
    Ze_RequesterLink() = default;
    Ze_RequesterLink& operator=(Ze_CommBase* requester);
    // The requester while it lives, else null.
    Ze_CommBase* Get() const noexcept { return m_link.Get(); }
    operator Ze_CommBase*() const noexcept { return Get(); }
    Ze_CommBase* operator->() const noexcept { return Get(); }

private:
    Ze_LifeLink<Ze_CommBase> m_link;
};

class Ze_CommBase {
public:
    Ze_CommBase() = default;
    Ze_CommBase(const Ze_CommBase&) = delete;
    Ze_CommBase& operator=(const Ze_CommBase&) = delete;

    // What Ze_RequesterLink holds (Ze_LifeLink<Ze_CommBase>::To).
    using LifeTarget = Ze_CommBase;
    Ze_LifeBlock* HoldLifeBlock() noexcept { return m_life.HoldBlock(this, true); }

    // The context the requester belongs to; a request is refused without it.
    void Initialize(Ze_Context* context) noexcept { m_context = context; }
    // The request most recently started for this requester.
    void Initialize(Ze_CommParam* request) noexcept { m_request = request; }
    Ze_Context* GetContext() const noexcept { return m_context; }
    Ze_CommParam* GetCommParam() const noexcept { return m_request; }
    void ClearComBase() noexcept {
        m_request = nullptr;
        m_context = nullptr;
    }

    // The kind of the requester's transfers ("OrvaMain", "orvaForm",
    // "OrvaScript", "OrvaImage", "User"); only "User" changes how a request
    // runs: its cache file is bare and it is not counted busy.
    const Ze_WString& GetRequestName() const noexcept { return m_requestName; }
    void SetRequestName(const Ze_WString& name) { m_requestName = name; }
    // 1 for the name "User" in any case.
    int IsUserRequest() const;
    // Header lines and reply bound of the requester's transfers.
    const Ze_RequestTerms& GetRequestTerms() const noexcept { return m_terms; }
    void SetRequestTerms(Ze_RequestTerms terms) { m_terms = std::move(terms); }

    // ---- delivery, always on the user-interface thread
    // A form, script, definition, image package or file has arrived.
    virtual void SetStream(Ze_CommParam* request) = 0;
    // A transaction or dataset reply (its first part) has arrived.
    virtual void SetDSList(Ze_CommParam* request) = 0;
    // A further part of a multi-part dataset reply has arrived.
    virtual void SetNextData(Ze_CommParam* request) = 0;

protected:
    // Requesters are destroyed through their own classes; the links of the
    // requests made for one read null from then on.
    ~Ze_CommBase() = default;

private:
    Ze_LifeAnchor m_life;
    Ze_WString m_requestName;
    Ze_RequestTerms m_terms;
    Ze_CommParam* m_request = nullptr;
    Ze_Context* m_context = nullptr;
};

inline Ze_RequesterLink& Ze_RequesterLink::operator=(Ze_CommBase* requester) {
    m_link = Ze_LifeLink<Ze_CommBase>::To(requester);
    return *this;
}
