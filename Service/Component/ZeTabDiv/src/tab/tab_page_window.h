// Ze_TabPageWindow: what a tab page asks of its window object. The window
// is a child of the tab control, holds the page's child context (whose form
// is the page) and receives the page's sub-form download.
#pragma once

#include "osl/types.h"
#include "subform/subform_messages.h"
#include "ze_result.h"
#include "ze_string.h"

class Ze_Context;
class Ze_ScriptLoaderExecutor;

class Ze_TabPageWindow {
public:
    virtual ~Ze_TabPageWindow() = default;
    // Creates the window, hidden, at rect under parent; its handle or null.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    // Posts the load of Url to the window (nothing for an empty Url): the
    // download starts after the caller has returned.
    virtual Ze_Result StartLoad() = 0;
    // 1 when nothing was requested, or the requested sub-form has arrived
    // and finished its start-up; 0 while it is on its way or starting.
    virtual int IsReady() const = 0;
    // A new Url unless it equals the stored one (any letter case); load 1
    // also starts it.
    virtual Ze_Result SetUrl(const Ze_WString& url, int load) = 0;
    // 1 shows the window (the first show of a page with a Url not loaded
    // yet starts its download); anything else hides it.
    virtual void Show(int show) = 0;
    virtual void Destroy() = 0;
    virtual osl::HWND GetHwnd() const = 0;
    // The tab control's window.
    virtual osl::HWND GetParentHwnd() const = 0;
    // Repaints the whole window, background too when erase is 1.
    virtual void Invalidate(int erase) = 0;
    // Posts the swap of the page's pending contents to the window.
    virtual void RequestContents() = 0;
    // What takes the page's downloads; null when the window loads nothing.
    virtual const Ze_ScriptLoaderExecutor* LoadReceiver() const { return nullptr; }

    virtual Ze_Context* GetChildContext() const = 0;
    virtual void SetChildContext(Ze_Context* child) = 0;

    // ---- the page's values the window keeps
    Ze_WString& Text() noexcept { return m_text; }
    Ze_WString& Url() noexcept { return m_url; }
    Ze_WString& ImageID() noexcept { return m_imageId; }
    int& Selected() noexcept { return m_selected; }
    // A download was handed to the child context, or the page was built
    // inline without Url.
    int IsLoaded() const noexcept { return m_loaded; }
    void SetLoaded(int on) noexcept { m_loaded = on; }
    int IsLoadRequested() const noexcept { return m_loadRequested; }
    // A load was asked for and its sub-form has not been handed over yet.
    bool IsLoadPending() const noexcept { return m_loadRequested != 0 && m_loaded == 0; }
    // Contents written take the place of the Url: nothing is on its way.
    void ForgetUrl() noexcept {
        m_url.Empty();
        m_loadRequested = 0;
    }

protected:
    void SetLoadRequested(int on) noexcept { m_loadRequested = on; }

private:
    Ze_WString m_text;
    Ze_WString m_url;
    Ze_WString m_imageId;
    int m_selected = 0;
    int m_loaded = 0;
    int m_loadRequested = 0;
};
