// External downloads a form waits for before it starts: Ze_ScriptLoader is
// the receiver of one download (an #include script, a sub-form, an image
// file), Ze_ScriptLoaderExecutor whatever takes its reply, and
// Ze_ScriptLoaderList a context's loaders, which are the gate of the form's
// start: the data load only when every loader is ready. A failed download
// is reported once and still counts as ready, so a form never waits for a
// file that will not come. A context holds a load only while it is on its
// way: once delivered it leaves the list (Ze_Context::FinishLoad), save the
// loads of the form's #include scripts, which stay as the record of what
// was included. Everything here runs on the user-interface thread.
#pragma once

#include <memory>
#include <vector>

#include "ze_commbase.h"
#include "ze_lifelink.h"
#include "ze_string.h"

class Ze_CommParam;
class Ze_Context;
class Ze_Result;

// Takes the finished request of a download; may add messages to its
// result.
class Ze_ScriptLoaderExecutor {
public:
    virtual ~Ze_ScriptLoaderExecutor() = default;
    virtual void OnLoadScript(Ze_CommParam* request) = 0;
    // The download is over, whatever its outcome (after OnLoadScript, or
    // instead of it when it failed). The loader has let go of the executor
    // already, so the executor may delete itself here.
    virtual void OnLoadFinished() {}
    // The download failed (the result says why): true when the executor
    // has dealt with the failure itself and the form is not to hear of it.
    virtual bool TakesFailure(const Ze_Result&) { return false; }

    // What a loader holds (Ze_LifeLink<Ze_ScriptLoaderExecutor>::To): its
    // link reads null once the executor has ended.
    using LifeTarget = Ze_ScriptLoaderExecutor;
    Ze_LifeBlock* HoldLifeBlock() noexcept { return m_life.HoldBlock(this, true); }

private:
    Ze_LifeAnchor m_life;
};

// Server error document in a download's reply: the server's code and text.
inline constexpr int ze_ErrLoaderServerReport = static_cast<int>(0x83b03026);
// The URL's group has no script sub-group, or there is no cache manager.
inline constexpr int ze_ErrLoaderNoScriptGroup = static_cast<int>(0x83b03024);
// A download for another receiver could not be started; the URL.
inline constexpr int ze_ErrLoaderNotStarted = static_cast<int>(0x83b03052);

class Ze_ScriptLoader final : public Ze_CommBase {
public:
    // A loader that is not ready and has no context; executor may be null.
    explicit Ze_ScriptLoader(Ze_ScriptLoaderExecutor* executor) noexcept
        : m_executor(Ze_LifeLink<Ze_ScriptLoaderExecutor>::To(executor)) {}

    // The context that waits, the URL as given, and the request name
    // ("OrvaScript" or "User").
    void Init(Ze_Context* context, const Ze_WString& scriptId, const Ze_WString& requestName);
    const Ze_WString& GetScriptID() const noexcept { return m_scriptId; }
    int IsReady() const noexcept { return m_ready; }
    // Null once the executor was forgotten or has ended.
    const Ze_ScriptLoaderExecutor* GetExecutor() const noexcept { return m_executor.Get(); }
    // The receiver lets go: a reply still to come is only reported.
    void ForgetExecutor() noexcept { m_executor.Reset(); }
    // True while SetStream runs.
    bool IsDelivering() const noexcept { return m_delivering; }
    // The load of an #include script of the form's own script: it stays in
    // the list once delivered, so that a script included again, or in a
    // cycle, is fetched only once.
    void KeepAsIncludeRecord() noexcept { m_includeRecord = true; }
    bool IsIncludeRecord() const noexcept { return m_includeRecord; }

    // The reply: checked for a server error document, handed to the
    // executor, reported once when it failed (unless the executor takes
    // the failure); then ready, the executor is
    // told it is over and forgotten, and the context is told
    // (Ze_Context::FinishLoad).
    void SetStream(Ze_CommParam* request) override;
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}

private:
    Ze_WString m_scriptId;
    Ze_Context* m_waiting = nullptr;
    int m_ready = 0;
    bool m_delivering = false;
    bool m_includeRecord = false;
    // A checked reference: an executor that ends without being forgotten
    // (its holder's context already gone) is never called.
    Ze_LifeLink<Ze_ScriptLoaderExecutor> m_executor;
};

class Ze_ScriptLoaderList {
public:
    Ze_ScriptLoaderList() = default;
    Ze_ScriptLoaderList(const Ze_ScriptLoaderList&) = delete;
    Ze_ScriptLoaderList& operator=(const Ze_ScriptLoaderList&) = delete;
    // Deletes the loaders still held.
    virtual ~Ze_ScriptLoaderList() = default;

    // Takes the loader; its index, or -1 for null.
    int Add(std::unique_ptr<Ze_ScriptLoader> loader);
    int Count() const noexcept { return static_cast<int>(m_loaders.size()); }
    // Null out of range.
    Ze_ScriptLoader* GetItem(int index) const noexcept;
    Ze_ScriptLoader* GetSafeItem(int index) const noexcept { return GetItem(index); }
    // The first loader whose script id equals scriptId in any case; -1.
    int Find(const Ze_WString& scriptId) const;
    // 1 when empty or every loader is ready.
    int IsDownLoadCompleted() const;
    void Clear();
    // Every loader of executor forgets it (a receiver that goes away
    // before its download ends).
    void ForgetExecutor(const Ze_ScriptLoaderExecutor* executor) noexcept;
    // 1 when the loader was held (it is deleted), else 0.
    int Delete(const Ze_ScriptLoader* loader);
    // The loader taken out of the list, handed over; null when not held.
    std::unique_ptr<Ze_ScriptLoader> Take(const Ze_ScriptLoader* loader);
    // Every loader of executor forgets it, and the first of them that is
    // not delivering its reply right now leaves the list, handed over; null
    // when none is left.
    std::unique_ptr<Ze_ScriptLoader> TakeLoadOf(const Ze_ScriptLoaderExecutor* executor);

private:
    std::vector<std::unique_ptr<Ze_ScriptLoader>> m_loaders;
};
