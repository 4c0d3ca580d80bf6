// Ze_Context: the runtime of one form, and the outer name-resolution
// context of its script. It holds the form document, the script, the form
// variables, the component wrappers, the form component, the menu and the
// hosted child contexts; it builds a form from its document, runs the
// script's start and close sequences, delivers events and error reports,
// and declares the operations the program's container supplies. The virtual
// operations are declared in the order of the context's operation table, so
// that the class grows without reordering.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "script_engine.h"
#include "ze_buffer.h"
#include "ze_cachelevel.h"
#include "ze_commbase.h"
#include "ze_componentwrapper.h"
#include "ze_context_ref.h"
#include "ze_contextlist.h"
#include "ze_datasetcomplist.h"
#include "ze_deferredends.h"
#include "ze_errorreport.h"
#include "ze_exprcontext.h"
#include "ze_fontinfo.h"
#include "ze_menuhandler.h"
#include "ze_msgview.h"
#include "ze_namedstr.h"
#include "ze_rawlist.h"
#include "ze_result.h"
#include "ze_scriptloader.h"
#include "ze_string.h"
#include "ze_variable.h"
#include "ze_variant.h"
#include "ze_xmldom.h"

class Ze_BindInfo;
class Ze_CommParam;
class Ze_Component;
class Ze_ImageItemList;
struct tag_ZE_DATAINFO;
struct tag_ZE_EVENTINFO;
struct tag_ZE_PROPINFO;
class Ze_DatasetComp;
class Ze_Form;
class Ze_PlatformGlobal;
class Ze_ProtocolObject;
class Ze_Thread;
struct ZE_SENDMSG;

// When an image id that no image list holds is reported: at once, or as
// FireOnErrorWhenRunning delivers (for lookups made while a form is built).
enum class Ze_ImageReport { AtOnce, WhenRunning };

// Context states.
enum Ze_ContextState : int {
    ZE_CONTEXT_CLEARED = 0,
    ZE_CONTEXT_INITIALISING = 1,
    ZE_CONTEXT_LOADING = 2,
    ZE_CONTEXT_RUNNING = 3,
    ZE_CONTEXT_CLOSING = 4,
};

class Ze_Context : public Ze_ExprContext,
                   public Ze_ScriptLoadHandler,
                   public Ze_CommBase,
                   public Ze_ScriptLoaderExecutor {
public:
    // Registers the context in the registry of script containers and makes
    // it the outer context of its script.
    Ze_Context();
    Ze_Context(const Ze_Context&) = delete;
    Ze_Context& operator=(const Ze_Context&) = delete;
    ~Ze_Context() override;

    // The path of the context; supplied by the container.
    Ze_Result GetContextPath(Ze_WString& path) override = 0;

    // ---- setup and teardown (slots 4-8)
    virtual Ze_Result InitContainer(const Ze_WString& path, const Ze_NamedStrList* attributes);
    // State 4, FreeObject, then the owned form goes.
    virtual Ze_Result FreeContainer();
    // Clear, then FreeSubObject.
    virtual void FreeObject();
    // Loads the plug-in library of module unless it is loaded already.
    virtual Ze_Result LoadComponent(const Ze_WString& module, const Ze_NamedStrList* attributes);
    virtual Ze_Result FreeComponent(const Ze_WString& module);

    // ---- components (slots 9-19)
    // Creates a component from its plug-in; supplied by the container.
    virtual Ze_Result CreateComponent(const Ze_WString& id, const Ze_WString& name, const Ze_WString& typeName,
                                      const Ze_NamedStrList* attributes, const Ze_DOMElement* contents,
                                      const Ze_WString* persistData, int controlId) = 0;
    // A component of the form document.
    virtual Ze_Result CreateComponent(const Ze_DOMElement* element, const Ze_WString& id);
    // A component a script asks for by tag.
    virtual Ze_Result CreateComponent(const Ze_WString& tag, const Ze_WString& id, const Ze_WString& attributeText);
    virtual Ze_Result DestroyComponent(const Ze_WString& id);
    virtual Ze_Result DestroyComponentAll();
    // A component or a sub-form came or went: every name a script of this
    // window resolved (its forms, their sub-forms and the popups opened from
    // them) is resolved again at its next use, so none keeps what ended (or
    // misses what was made under its name).
    void RenewNamesWithin() noexcept;
    // Reads (kind 1), writes (2) or calls (3) name of a component; quiet
    // keeps FireOnChanged still while it runs.
    virtual Ze_Result Action(const Ze_WString& id, const Ze_WString& name, int kind, const Ze_VariantList* args,
                             Ze_Variant* ret, int quiet);
    // Fire the default or escape button's OnClick; -1 without one.
    virtual Ze_Result FireDefaultButton(osl::HWND focus) = 0;
    virtual Ze_Result FireEscapeButton(osl::HWND focus) = 0;
    // Own wrappers first, then the parent's; null at the top.
    virtual Ze_ComponentWrapper* FindComponent(const void* window);
    virtual Ze_ComponentWrapper* FindComponent(const char16_t* id);
    virtual int IsHaveChild();

    // ---- colours and fonts the program supplies
    virtual osl::COLORREF GetDefaultDisableBKColor() = 0;
    virtual osl::COLORREF GetDefaultDisableColor() = 0;
    virtual osl::COLORREF GetDefaultBKColor() = 0;
    virtual osl::COLORREF GetDefaultColor() = 0;
    // A font information whose name and size are set.
    virtual Ze_FontInfo* GetDefaultFontInfo() = 0;
    // The last and first tab stops of the wrapper list, null without one.
    virtual Ze_ComponentWrapper* GetLastTabComponent() = 0;
    virtual Ze_ComponentWrapper* GetFirstTabComponent() = 0;
    // Told the state the context has just entered (1, 3, 4).
    virtual Ze_Result OnStateChanged(int state) = 0;
    // Paints the windowless components.
    virtual void DrawComponents(osl::HDC hdc, int dx, int dy) = 0;
    // The form component's font handle, null without form.
    virtual osl::HFONT GetFormFont() = 0;
    // The component window that last took the focus.
    virtual osl::HWND GetFocusHandle() = 0;
    virtual void SetFocusHandle(osl::HWND window) = 0;

    // ---- component moves: widens the extent, then MoveComponent
    virtual void SuperMoveComponent(Ze_WString id, int left, int top, int width, int height);
    virtual void MoveComponent(Ze_WString id, int left, int top, int width, int height);

    // ---- the form window
    // 1 when the form is shown in a popup window of its own.
    virtual int IsPopupWindow() = 0;
    virtual void SetFrameInfo(int a, int b) = 0;
    virtual void SetStatus(const Ze_WString& status) = 0;
    virtual void SetTitle(const Ze_WString& title) = 0;
    // Code 0 when a dial-up connection can be used.
    virtual Ze_Result CheckConnection(int anyEntry) = 0;
    // 0: go on; 100: a dial-up started, the caller suspends worker until
    // the program resumes it; -1: no application.
    virtual Ze_Result Connect(Ze_Thread* worker) = 0;
    // A right click outside real mode.
    virtual Ze_Result Reserved40(Ze_Component* component, unsigned flags, osl::POINT point) = 0;
    virtual Ze_Result Disconnect() = 0;
    // A box with text; returns after the user closed it.
    virtual void Alert(const Ze_WString& text) = 0;
    // Shows a report in the program's error box; live 1 shows the main
    // window first.
    virtual void ShowError(tag_ZE_ERRORMSG* report, int live) = 0;
    // A timer whose ticks fire the form's OnTimer with id; 0 when none.
    virtual int SetTimer(const Ze_Variant& id, const Ze_Variant& elapse) = 0;
    virtual int KillTimer(const Ze_Variant& id) = 0;
    virtual int SetWaitCursor(int on) = 0;
    virtual const char16_t* GetTitle();
    // Hand-off from a request's worker thread to the user-interface thread:
    // each returns after the user-interface thread handled the call.
    virtual int SetCommBusy(Ze_CommParam* request, int busy) = 0;
    virtual int CallMainWndCallBack(Ze_ProtocolObject* object, void* argument) = 0;
    virtual int SetEventThreadParam(Ze_CommParam* request) = 0;
    // Receives the lines of ShowMessage.
    virtual void OutputMessage(const Ze_WString& line) = 0;
    virtual void Reserved56() = 0;
    virtual void Reserved57() = 0;
    // A hosted child context for a div or tab page, owned by this context.
    virtual Ze_Context* CreateChildContext(Ze_ExprContext* parent, const Ze_WString& id, osl::HWND window) = 0;
    // 1 for null or when the child was removed, else 0.
    virtual int DestroyChildContext(Ze_Context* child) = 0;
    // Extra teardown of a derived container; nothing here.
    virtual void FreeSubObject();
    virtual osl::HWND GetWindowHandle() = 0;
    // Makes the form's rectangle that of its window.
    virtual Ze_Result UpdateFormRect() = 0;

    // ---- form services
    // Hands the new form font to the components.
    virtual void SetFont(Ze_FontInfo& info);
    // Writes an edited bound value into the dataset column.
    virtual Ze_Result FireOnChanged(const Ze_WString& componentId, const Ze_WString& datasetId,
                                    const Ze_WString& columnId, const Ze_Variant* value);
    // Runs the script function an event names.
    virtual Ze_Result FireEvent(ZE_SENDMSG* message);
    // The one way into the form's script for an expression evaluated
    // outside its events (a property, a colour, a cell, a menu command):
    // expr runs in scope (this context when null, else an expression
    // context whose parents lead here, such as a row's) as an entry into
    // this form's script, its frame counted and this form the running one,
    // so that what it ends waits for the loop.
    Ze_Result Evaluate(Ze_Expr& expr, Ze_Variant& out, Ze_ExprContext* scope = nullptr);
    // The same for an expression's text.
    Ze_Result Evaluate(const Ze_WString& text, Ze_Variant& out);
    // Evaluate in scope through form, or, without a form (whose functions
    // it then cannot reach), in scope alone.
    static Ze_Result EvaluateWithin(Ze_Context* form, Ze_ExprContext& scope, Ze_Expr& expr, Ze_Variant& out);
    // True while script of this context or of a context inside it runs:
    // an event, a transaction callback or the form's start code, also one
    // waiting in a message box. A sub-form must not be ended under it.
    bool IsRunningEvent() const;
    // One frame on the stack that may use objects of the form: an entry
    // into its script, or a message loop the program runs for it (a box,
    // Idle, a modal popup). It counts on the frame owner, the context
    // whose window shows the form (itself, or for a sub-form the nearest
    // context up that is no sub-form), which keeps the ends that wait for
    // the frames (see EndComponent); while a popup has frames, its owner
    // holds one frame on the form that opened it as well.
    class StackFrame {
    public:
        explicit StackFrame(Ze_Context& context) noexcept;
        ~StackFrame();
        StackFrame(const StackFrame&) = delete;
        StackFrame& operator=(const StackFrame&) = delete;

    private:
        Ze_Context& m_owner;
    };
    // True while a frame of this context's frame owner is on the stack.
    bool HasFramesOnStack();
    // Ends the wrapper's component: withdrawn now (hidden, its bindings
    // dropped, its events still) and destroyed from the loop once the stack
    // has unwound, whether or not a frame of the form is counted now; at
    // once only while the whole form is being freed or the loop releases
    // the kept ends. The wrapper must already be out of its list.
    Ze_Result EndComponent(std::unique_ptr<Ze_ComponentWrapper> wrapper);
    // The same for a hosted child context taken out of its parent's list:
    // withdrawn (closing, its components withdrawn) and freed from the
    // loop; one ended with no frame of the form on the stack hears its
    // unload first.
    void EndChildContext(std::unique_ptr<Ze_Context> child);
    // The same for a dataset component taken out of its list: withdrawn
    // and freed from the loop, after the components ended with it, which
    // may still read it as they go.
    void EndDataset(std::unique_ptr<Ze_DatasetComp> dataset);
    // A sub-form that closed itself: no event or transaction callback
    // reaches its script any more, until its host ends it (which resumes
    // the script for the unload events; a refused end keeps it running).
    // The script running now stops at its next statement.
    void StopScript() noexcept {
        m_scriptStopped = true;
        m_formScript.Halt();
    }
    void ResumeScript() noexcept {
        m_scriptStopped = false;
        m_formScript.Resume();
    }
    bool IsScriptStopped() const noexcept { return m_scriptStopped; }
    // The same for this context and every context inside it, and back.
    void StopScriptsWithin() noexcept;
    void ResumeScriptsWithin() noexcept;
    // Ends the popups opened by this context and every context inside it
    // (a Dialog's loop among them returns): the form is on its way out, and
    // its script waits under those loops.
    virtual void EndPopupsWithin();
    // True while script of this context (or of one inside it) waits under
    // a message loop in which script of another form of the window runs
    // now: an end asked for from there must stop the waiting script.
    bool IsHeldUnderOtherScript();
    // Runs end from the loop once the stack has unwound (at once only while
    // the whole form is being freed).
    void EndWhenUnwound(std::function<void()> end);
    // Stops the context without freeing it, for an end that waits for the
    // stack: no event reaches its script any more and its components are
    // withdrawn, with those of the contexts inside it. A running sub-form
    // owes its unload, which it hears once the stack has unwound, unasked
    // (see EndWithHolder), before it is freed.
    virtual void Withdraw();
    // Posts message to window once no script of this context or of the
    // contexts inside it runs any more (at once when none runs): a sub-form
    // rewritten or reloaded by its own script is swapped only after that
    // script has returned; script elsewhere in the window does not hold it.
    void PostWhenIdle(osl::HWND window, osl::UINT message);
    // Delivers a report: the form's OnError; a started form shows no other,
    // which goes to the debugger output; else the program's box.
    virtual void FireOnError(tag_ZE_ERRORMSG* report);
    // Every dataset's and every component's start event.
    virtual Ze_Result FireStartEventForComponent();
    // The script service: start (1), running (3) and close (4).
    virtual Ze_Result InitScriptServcie();
    virtual Ze_Result StartScriptServcie();
    // -1 when the form refuses to close. What the user typed into the
    // form and the sub-forms inside it is written first.
    virtual Ze_Result EndScriptServcie();
    // The end of a form whose holder ends (a popup whose opener goes), which
    // it cannot refuse: what the user typed is written, the sub-forms inside
    // end innermost first, then the form, if it was running, hears
    // OnDeactivate and OnUnloadCompleted, whose answer cannot keep it; it is
    // closing afterwards, so a second end hears nothing. A withdrawn form
    // that owes its unload runs again for it.
    void EndWithHolder();
    // Asks every component of this form and of the sub-forms inside it to
    // write what the user typed and it still holds (CommitInput).
    void CommitTypedInput();
    // Back to state 0; keeps title, form, environment and children.
    virtual void Clear();
    // Builds the form from the document; cacheType gets the Cache element's
    // Type, url is the argument of the messages.
    virtual Ze_Result MakeInfo(Ze_WString& cacheType, const Ze_WString& url, int hostedChild);
    virtual Ze_Result MakeVariable(const Ze_DOMElemList& children);
    // The datasets and components of the form, then the start.
    virtual Ze_Result MakeForm(const Ze_DOMElemList& children);
    virtual Ze_Result MakeBindGroupInfo(const Ze_WString& componentId, const Ze_DOMElemList& children);
    virtual Ze_DatasetComp* GetDatasetComp(const Ze_WString& id);
    virtual Ze_DatasetComp* GetDatasetComp(const char16_t* id);
    // A hosted child hands the text to its parent; otherwise one line to
    // OutputMessage.
    virtual void ShowMessage(const Ze_WString& text);
    virtual void* GetDesignedHandle();
    // Asks the cache manager for the form at url as an "orvaForm" request
    // of requester (the context itself when null); the reply arrives in the
    // requester's SetStream.
    virtual Ze_Result Go(Ze_CommBase* requester, const Ze_WString& url, int unused);
    // Hands a finished threaded request back for deletion; returns at once.
    virtual int SetEventThreadDeleteParam(Ze_CommBase* requester, Ze_CommParam* request) = 0;
    // The program's settings: the application's section, then "settings".
    virtual Ze_WString GetReg(const Ze_WString& key) = 0;
    // 1 when stored, else 0.
    virtual int SetReg(const Ze_WString& key, const Ze_WString& value) = 0;

    // ---- supplied by the program's container
    // Closes the form with value after the running script has returned.
    virtual Ze_Result Close(const Ze_Variant& value) = 0;

    // ---- binding records of the context's components (outside the
    // operation table; virtual so that test contexts can stay inert)
    // Binds the property of a component to a column of a dataset; without
    // the dataset the property is emptied and 0x83b03038 answered.
    virtual Ze_Result AddBind(const Ze_WString& datasetId, const Ze_WString& columnId, const Ze_WString& componentId,
                              const Ze_WString& propertyName, Ze_Context* context);
    // Removes the first equal binding; 0x83b03039 without the dataset.
    virtual Ze_Result DeleteBind(const Ze_WString& datasetId, const Ze_WString& columnId, const Ze_WString& componentId,
                                 const Ze_WString& propertyName, Ze_Context* context);

    // ---- waiting for a dial-up (context_dialup_wait.cpp; outside the
    // operation table)
    // How long a worker waits for the dial-up that Connect started.
    virtual std::uint32_t DialupWaitMs();
    // After Connect answered 100: worker, the calling thread, suspends
    // itself until the dial-up resumes it or DialupWaitMs passes. Code 0
    // when resumed; 0x83b03028 with url when the time ran out (a report
    // for another entry does not resume it either).
    Ze_Result WaitForDialup(Ze_Thread& worker, const Ze_WString& url);
    // Called by WaitForDialup on worker's thread when its time ran out,
    // before it returns: whoever would resume worker must forget it, since
    // the worker goes on and may end. Does nothing here.
    virtual void ForgetDialupWaiter(Ze_Thread& worker);

    // ---- transactions (context_transaction.cpp)
    // Sends the input datasets ("server=local[:U|A|N] ...") and arguments
    // to the service; the reply copies into the output datasets ("local=
    // server ...") and then calls callback(serviceId, code, message). A
    // missing input dataset gives 0x83b03006 + 0x83b03017 and sends nothing.
    Ze_Result Transaction(const Ze_WString& serviceId, const Ze_WString& url, const Ze_WString& inDatasets,
                          const Ze_WString& outDatasets, const Ze_WString& arguments, const Ze_WString& callback);
    // Runs the script function callback with the three texts; a missing
    // function runs nothing and succeeds.
    Ze_Result Call_CallBack(const Ze_WString& callback, const Ze_WString& serviceId, int code,
                            const Ze_WString& message);

    // ---- variables of the four scopes (context_variables.cpp): 3 the form
    // script's globals (and the parents'), 2 the group, 1 the
    // application's globals, 0 the process-wide shared variables.
    // A writable value, null when absent; see the levels above.
    Ze_Variant* GetVariable(const Ze_WString& name, int level);
    // Adds or overwrites in the one list of the level; the index, or -1.
    int AddVariable(const Ze_WString& name, const Ze_Variant* value, int level);
    // Changes an existing variable of any scope, never creating one: the
    // form's globals, the parents', then group, globals, shared. 1 or 0.
    int SetVariable(const Ze_Variable* variable);
    // AddVariable with a text value.
    int AddVariableStr(const Ze_WString& name, const Ze_WString& value, int level);
    // AddVariable and AddVariableStr under their other names.
    int SetVariable(const Ze_WString& name, const Ze_Variant* value, int level) {
        return AddVariable(name, value, level);
    }
    int SetVariableStr(const Ze_WString& name, const Ze_WString& value, int level) {
        return AddVariableStr(name, value, level);
    }
    // A "name=value ..." text: level 3 adds the pairs to the form's globals,
    // existing ones keeping their values, and answers the number of pairs
    // given; levels 2 (with group variables), 1 and 0 replace the whole list
    // of the level by the pairs and answer the parser's count; else -1.
    int SetVariableStr(const Ze_WString& text, int level);

    // ---- environment, expressions and size (context_environment.cpp); a
    // hosted child reads and adds through its window context.
    // The first entry of name (any case); empty when none.
    Ze_WString GetEnv(const char16_t* name);
    // Replaces the environment by the list's entries (null: none); the count.
    int LoadEnvs(const Ze_NamedStrList* list);
    // Appends an entry even when the name exists; its index.
    int AddEnv(const Ze_WString& name, const Ze_WString& value);
    // Appends an entry to this context's own list; its index.
    int SetEnv(const Ze_WString& name, const Ze_WString& value);
    // The value of an expression as text, evaluated by the top context;
    // empty when it fails.
    Ze_WString GetFunctionResult(const Ze_WString& expression);
    // A text "script:..." or "expr:..." (any case, with something after the
    // prefix) is the value of the rest; any other text is itself.
    Ze_WString GetPropValue(const char16_t* text);
    // The size of the form component's rectangle; 5 without a form.
    int Width();
    int Height();

    // ---- dataset components owned by the context (context_dataset_owning.cpp)
    // The component takes the id and joins the list; its index.
    int AttachDataset(const Ze_WString& id, std::unique_ptr<Ze_DatasetComp> component);
    // Takes the own component of that id out (else the parent's); null.
    std::unique_ptr<Ze_DatasetComp> DetachDataset(const Ze_WString& id);
    // Destroys the own component of that id (else the parent's).
    Ze_Result DeleteDataset(const Ze_WString& id);

    // ---- downloads the form waits for (context_loaders.cpp)
    // One "OrvaScript" download per #include name not asked for yet.
    Ze_Result LoadExternalScript(Ze_Script* script, Ze_WStrList& includes) override;
    // A downloaded #include script, parsed into the form's script; a script
    // that does not parse adds 0x83b03103 to the request's result.
    void OnLoadScript(Ze_CommParam* request) override;
    // A download for another receiver (a sub-form, an image file) that the
    // form waits for; 0x83b03052 with the URL when it cannot start. terms
    // go with the request (header lines, the reply's bound).
    Ze_Result AddScriptLoader(Ze_ScriptLoaderExecutor* executor, const Ze_WString& url, const Ze_WString& requestName,
                              const Ze_RequestTerms& terms = {});
    // The loads of executor still under way are superseded: their loaders
    // leave the list and their requests are stopped and freed, so no
    // reply of theirs is handed over and the form does not wait for them.
    // A load whose reply is being handed over right now only forgets
    // executor; it leaves the list once handed over (FinishLoad).
    void DropLoadsOf(const Ze_ScriptLoaderExecutor* executor);
    // The loader's reply has been handed over: it leaves the list (unless
    // it is an #include record) and the form goes on with its start.
    void FinishLoad(Ze_ScriptLoader& loader);
    Ze_ScriptLoaderList& GetScriptLoaders() noexcept { return m_loaders; }

    // ---- receiving a form
    // The form reply of a request: a failed request is reported, otherwise
    // the form is built from the reply and the outcome becomes the
    // request's result; a Cache element's type sets its cache level.
    void SetStream(Ze_CommParam* request) override;
    // The reply of a transaction: reply variables change existing
    // variables only; then the callback, or the error report without one.
    void SetDSList(Ze_CommParam* request) override;
    // Further parts of a reply in parts: nothing to do for a transaction.
    void SetNextData(Ze_CommParam*) override {}
    // The body of a form reply, as SetStream takes it after the request's
    // checks. formUrl is scheme://path, path the request's path; the answer
    // is the request's result; cacheType, when given, gets the form's cache
    // type.
    Ze_Result SetFormStream(const Ze_WString& formUrl, const Ze_WString& path, const char* data, long length,
                            Ze_WString* cacheType = nullptr);
    // A script fetched at once in the calling thread ("prefix::path" through
    // the prefix's group); 0x83b03047 with the URL when it fails.
    Ze_Result GetSyncScript(const Ze_WString& url, Ze_Buffer& body, Ze_WString& eTag, int& session,
                            Ze_WString& lastModified);
    // Stores a script body in the cache file its URL's group gives it
    // ("prefix::path", else the current group); "file" URLs and URLs no
    // script sub-group serves are not cached. Level 1 takes the sub-group's
    // level; 0x83b03030 with the URL when the file cannot be written.
    Ze_Result WriteCache(const Ze_WString& url, const Ze_Buffer& body, const ZE_CACHELEVEL& level, int hashName,
                         int deviceDir, const Ze_WString& eTag, int session, const Ze_WString& lastModified,
                         int compress);

    // ---- the start of a form (script service)
    Ze_Result OnDownLoadCompleted();
    Ze_Result OnStartFormOnLoadScript();
    int CanStartScript();
    int IsParentsCanStartScript();
    // 1 when every download the form waits for has arrived.
    int IsDownLoadCompleted() const { return m_loaders.IsDownLoadCompleted(); }

    // ---- messages
    void AddMsg(Ze_Result& result);
    // The text of one message: code in decimal, ':', the table text.
    Ze_WString GetResultMessage(const Ze_Message* message) const;

    // ---- application, form and state
    Ze_PlatformGlobal* GetPlatformGlobal() const noexcept { return m_application; }
    void SetPlatformGlobal(Ze_PlatformGlobal* application) noexcept { m_application = application; }
    // Binds the context to an application and its group.
    void Init(Ze_PlatformGlobal* application, const Ze_WString& groupId);
    Ze_Component* GetForm() const noexcept { return m_form; }
    Ze_Component* GetSafeForm() const noexcept { return m_form; }
    // The hosting component becomes the form; the context does not own it.
    int Set_Form(Ze_Component* form) noexcept;
    int IsLoadedAll() const noexcept { return m_loadedAll; }
    Ze_Script* GetScript() noexcept { return &m_formScript; }
    using Ze_ExprContext::SetScript;
    // Parses the CDATA sections of Script children into the form's script.
    Ze_Result SetScript(const Ze_DOMElemList& children);
    // The Dataset elements of a Datasets element.
    int AddDataset(const Ze_DOMElemList& children);
    // The context's own dataset components.
    Ze_DatasetCompList& GetDatasetCompList() noexcept { return m_datasets; }
    Ze_MenuHandler& GetMenu() noexcept { return m_menu; }
    void SetCodePage(unsigned first, unsigned second) noexcept {
        m_codePages[0] = first;
        m_codePages[1] = second;
    }
    int GetState() const noexcept { return m_state; }
    void SetState(int state) noexcept { m_state = state; }
    // True once the context's destruction or FreeContainer has begun.
    bool IsBeingFreed() const noexcept { return m_freeing; }
    // Stops, waits for and frees the requests of this context and of every
    // context inside it (nothing once it is being freed).
    void EndRequests();
    // Closing for good: clearing no longer stops requests.
    void MarkBeingFreed() noexcept {
        m_state = ZE_CONTEXT_CLOSING;
        m_freeing = true;
    }
    int IsHostedChild() const noexcept { return m_hostedChild; }
    void SetHostedChild(int on) noexcept { m_hostedChild = on; }
    // How many levels this context is below the first form of the window
    // that holds them all, through the hosts of sub-forms and the openers
    // of popups (0 for that form itself).
    int GetSubFormDepth() const;
    // The most levels sub-forms and popups nest (the setting
    // ZE_SUBFORM_DEPTH, 16 unless set): a form deeper down is not built.
    static int SubFormDepthLimit();
    int IsFormMade() const noexcept { return m_formMade; }
    // For a host that builds its form's components itself, as MakeForm would.
    void SetFormMade(int made) noexcept { m_formMade = made; }
    const Ze_WString& GetFormURL() const noexcept { return m_formURL; }
    Ze_VariableList& GetFormVariables() noexcept { return m_formVariables; }
    Ze_VariableList* GetGroupVariables() const noexcept { return m_groupVariables; }
    Ze_NamedStrList& GetEnvironment() noexcept { return m_environment; }
    Ze_ComponentWrapperList& GetComponents() noexcept { return m_components; }
    Ze_ContextList& GetChildren() noexcept { return m_children; }
    Ze_XmlDOM& GetDocument() noexcept { return m_document; }
    int GetNextControlId() const noexcept { return m_nextControlId; }
    int IsInAction() const noexcept { return m_inAction; }
    // Right-most and bottom-most edge of the components moved so far.
    int GetExtentRight() const noexcept { return m_extentRight; }
    int GetExtentBottom() const noexcept { return m_extentBottom; }
    int ReCalcCompRect();
    int CalcRect(const Ze_NamedStrList& attributes);
    int CalcTotalCompRect(const Ze_NamedStrList& attributes);
    // Every item of in whose name is no geometry name goes to out.
    static int SubFormInfoFilter(const Ze_NamedStrList& in, Ze_NamedStrList& out);

    // ---- parent chain
    // The parent context (the expression context's parent), or null.
    Ze_Context* GetParentContext() const;
    Ze_Context* GetTopContext();
    // Itself, or for a hosted child the nearest context up that is not one.
    Ze_Context* GetWindowContext();

    // ---- errors and bindings
    // Builds a report of result and delivers it, unless a report is being
    // delivered already.
    void FireOnError(const char16_t* source, Ze_Result& result);
    // FireOnError while the form runs (or closes). Before, the report is
    // kept until the form has started and delivered, in the order kept,
    // once its OnActivate has run; a build that fails delivers the kept
    // reports before its own; a context cleared first writes them to the
    // debugger output.
    void FireOnErrorWhenRunning(const char16_t* source, Ze_Result& result);

    // ---- fonts through the application object (null / 0 without one)
    osl::HFONT CreateFont(const Ze_FontInfo& info);
    int DestroyFont(osl::HFONT font);

    // ---- images by id (context_images.cpp): the group's image list, then
    // the application's (its resource package). An id neither knows is
    // reported (0x83b03040, when unknownIdReport says) and answers null; a
    // bitmap neither knows is reported (0x83b03041). Null gives back
    // nothing.
    osl::HBITMAP CreateBitmap(const Ze_WString& imageId, Ze_ImageReport unknownIdReport = Ze_ImageReport::AtOnce);
    void DestroyBitmap(osl::HBITMAP bitmap);
    // The image list of the context's application group; null without one.
    Ze_ImageItemList* GetGroupImages() const;

    // ---- message texts (context_messages.cpp): the code's text in the
    // locale's table with the arguments formatted into it. 1, or 0 with out
    // unchanged when the table has no text for the code.
    template <class... A>
    int MakeMsg(Ze_WString& out, int code, const A&... args) const {
        return MakeMsgv(out, code, 0, ZeFormatArgList(args...).View());
    }
    // The same with the text wrapped as "ErrorNo=[%6d], Msg=[%s]\n" first.
    template <class... A>
    int MakeErrMsg(Ze_WString& out, int code, const A&... args) const {
        return MakeMsgv(out, code, 1, ZeFormatArgList(args...).View());
    }

    // ---- members of the operation table a context answers trivially
    // (context_interface.cpp)
    // The path of the request's cache file; empty without an application
    // or cache manager.
    Ze_WString GetCacheFilePath(Ze_CommParam* request);
    // A form reply in parts: SetStream.
    virtual void SetSubStream(Ze_CommParam* request);
    // A new dataset component of that id, initialised with the context, the
    // attributes and the contents, joins the list; its index.
    virtual int AddDataset(const Ze_WString& id, const Ze_NamedStrList* attributes, const Ze_DOMElement* contents);
    // AddDataset of the Dataset elements; the number is not used.
    int AddDatasetUsePID(const Ze_DOMElemList& children, int unused);
    // Nothing to do.
    virtual void DatasetOnLoadComplete(Ze_WString& datasetId);
    // A context has no component tables: success, outputs untouched.
    virtual Ze_Result ActionInfo(const char16_t* name, const tag_ZE_DATAINFO*& rows, int& count);
    virtual Ze_Result EventInfo(const char16_t* name, const tag_ZE_EVENTINFO*& rows, int& count);
    virtual Ze_Result PropertyInfo(const char16_t* name, const tag_ZE_PROPINFO*& rows, int& count);
    virtual Ze_Result ReqCache(const char16_t* name, Ze_NamedStrList& list);

protected:
    // The form's event eventId with the arguments, its answer in ret.
    Ze_Result FireFormEvent(int eventId, Ze_VariantList* args = nullptr, Ze_Variant* ret = nullptr);
    // Builds the form component from the Form element.
    void MakeFormComponent(const Ze_DOMElement& formElement);
    // The environment value of name.
    Ze_WString EnvValue(const char16_t* name) const;
    // Renews the names of this form, the forms inside it and the popups
    // they opened.
    void RenewNamesBelow() noexcept;
    // The program's container renews the popups this form opened.
    virtual void RenewPopupNames() noexcept {}

    Ze_WString m_title;

private:
    // One entry into this context's script, counted while it runs. Every
    // way into the script takes one: events (the receiving context counts,
    // even when the function is its parent's), transaction callbacks and
    // the start code. When the last entry of a context ends, the posts that
    // waited for it (here and above) go out.
    class ScriptEntry {
    public:
        explicit ScriptEntry(Ze_Context& context) noexcept;
        ~ScriptEntry();
        ScriptEntry(const ScriptEntry&) = delete;
        ScriptEntry& operator=(const ScriptEntry&) = delete;

    private:
        Ze_Context& m_context;
        StackFrame m_frame;
        // The entry running in the window before this one.
        Ze_Context* m_outer;
    };
    // The context whose frames count for this one (see StackFrame).
    Ze_Context& FrameOwner();
    // True while the whole form is being freed, or while the loop's release
    // of the kept ends runs with no script on the stack: ends run at once.
    bool EndsAtOnce();
    // The release of owner's kept ends is posted unless a frame's end will
    // post it.
    static void KeepUntilLoop(Ze_Context& owner);
    // The frame owner, whose list keeps what of this context ends.
    Ze_Context& KeeperOfParts();
    // A context going frees its parts still kept in another's list.
    void ReleasePartsKeptElsewhere();
    // Once the last frame has ended: the ends kept are released from the
    // loop, when it next looks for a message.
    void PostDeferredRelease();
    void ReleaseDeferredEnds();

    // Sends the posts waiting in this context and those above it whose
    // script, and the script of every context inside, has returned.
    void PostIdleRequests();
    // Runs the form script's global code as one script entry.
    void RunGlobalCode();
    // Ends the script service of every running sub-form inside this
    // context, innermost first: OnDeactivate, then OnUnloadCompleted, whose
    // answer cannot keep it; each is closing afterwards.
    void EndSubFormsInside();
    // This context's share of EndSubFormsInside and EndWithHolder: the
    // sub-forms inside it first, then its own unload events.
    void EndUnasked();
    // True for a form still to hear its unload: running, or withdrawn
    // while it ran.
    bool AwaitsUnload() const noexcept { return m_state != ZE_CONTEXT_CLOSING || m_unloadOwed; }
    // The unload of a withdrawn form, kept until the stack has unwound.
    void KeepOwedUnload();
    // OnUnloadCompleted into answer, with the halt of stopped forms around
    // lifted meanwhile, so that the handler runs in full.
    void FireUnloadEvent(Ze_Variant& answer);
    // The server's error document in the reply body: reported to the user
    // and added to result.
    void ReportServerError(const Ze_WString& formUrl, Ze_Result& result);
    // Drops the owned form component.
    void ReleaseOwnedForm();
    // A sub-form nested deeper than the limit is not built: true, with
    // nothing left to wait for and result holding a failure that names
    // form (its URL, or its host for inline contents).
    bool RefusesNesting(const Ze_WString& form, Ze_Result& result);
    // Forgets a loader whose download could not start.
    void DropUnstartedLoader(Ze_ScriptLoader* loader);
    // Parses text into the form's script; syntax messages go to result.
    Ze_Result ParseScriptText(const Ze_WString& text);
    // Drops the bindings of this context's components from the datasets of
    // the contexts above it and of every context whose dataset it bound to
    // (a popup's sub-form may end after the popup let go of its opener).
    void DropBindingsAbove();
    // Binds into dataset (of this context or one above it) and remembers
    // where the binding's context bound.
    static void BindInto(Ze_DatasetComp& dataset, const Ze_BindInfo& binding);
    // MakeMsg (wrapped 0) and MakeErrMsg (wrapped 1).
    int MakeMsgv(Ze_WString& out, int code, int wrapped, Ze_FormatArgs args) const;
    // Delivers a built report, unless one is being delivered already.
    void DeliverReport(tag_ZE_ERRORMSG& report);
    // The kept reports (FireOnErrorWhenRunning) delivered, or written to
    // the debugger output, and forgotten.
    void DeliverKeptReports();
    void WriteKeptReports();

    Ze_Component* m_form = nullptr;
    int m_dataStartDone = 1;
    int m_loadedAll = 1;
    Ze_Buffer m_replyBody;
    std::unique_ptr<Ze_Form> m_ownedForm;
    int m_hostedChild = 0;
    int m_formMade = 0;
    Ze_WString m_formURL;
    Ze_VariableList m_formVariables{1};
    Ze_ComponentWrapperList m_components;
    Ze_Script m_formScript;
    Ze_ScriptLoaderList m_loaders;
    int m_inAction = 0;
    Ze_NamedStrList m_environment{0};
    Ze_MenuHandler m_menu;
    // The Window elements the menu's records point into, one per build;
    // dropped together with the records.
    std::vector<std::unique_ptr<const Ze_DOMElement>> m_menuSources;
    Ze_VariableList* m_groupVariables = nullptr;
    // The application group Init named: its image list is looked up when
    // asked for, since the groups are rebuilt when the definition is read
    // again.
    Ze_WString m_groupId;
    Ze_XmlDOM m_document{1, 1, 0};
    int m_nextControlId = 10;
    unsigned m_codePages[2] = {1252, 1252};
    // The ends waiting for the frames (StackFrame). Declared before the
    // children, which may look at it while this context is destroyed.
    Ze_DeferredEnds m_deferredEnds;
    // The list that keeps parts of this context, when it is another's.
    Ze_DeferredEnds::Link m_partsKeptBy;
    // Declared before the children: a child clearing itself while this
    // context is destroyed still finds the (emptied) list.
    Ze_DatasetCompList m_datasets;
    // The contexts whose datasets hold bindings of this context's components.
    std::vector<Ze_ContextRef> m_bindingHolders;
    Ze_ContextList m_children;
    int m_extentRight = 0;
    int m_extentBottom = 0;
    int m_state = ZE_CONTEXT_CLEARED;
    bool m_freeing = false;
    Ze_ErrorMsg m_messages;
    Ze_PlatformGlobal* m_application = nullptr;
    // Set on the top context while a report is delivered.
    int m_reportingError = 0;
    // Entries into this context's script now running (ScriptEntry).
    int m_runningEvents = 0;
    // Frames on the stack that count on this context (StackFrame), and
    // whether the release of the ends that wait for them is posted.
    int m_framesOnStack = 0;
    // On a popup's owner while it has frames: the frame on the form that
    // opened it, taken with the first frame and kept until the last ends
    // (the popup's end may let go of the opener meanwhile).
    std::optional<StackFrame> m_openerFrame;
    // On the frame owner: the context of the innermost script entry.
    Ze_Context* m_innermostScript = nullptr;
    bool m_releasePosted = false;
    // On the frame owner while the loop releases the ends kept.
    bool m_releasingEnds = false;
    bool m_scriptStopped = false;
    // Withdrawn while it ran: its unload is still to come (Withdraw).
    bool m_unloadOwed = false;
    // The posts waiting for the script of this context and the contexts
    // inside it to return.
    struct IdlePost {
        osl::HWND window;
        osl::UINT message;
    };
    std::vector<IdlePost> m_idlePosts;
    // Reports waiting for the form to run, their texts taken when made.
    std::vector<tag_ZE_ERRORMSG> m_keptReports;
};
