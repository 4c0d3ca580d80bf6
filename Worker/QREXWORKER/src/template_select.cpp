// The query templates. "SimpleSelect" fetches the rows of "Select_Sql" into
// "output"; "Select" fetches them into "_tmpdata_" and leaves "output" to
// the handlers. One procedure serves both; the differences are flags.
#include "template_handlers.h"
#include "ze_qrex_templates.h"
#include "ze_qrexservice.h"
#include "ze_qrexworker.h"

namespace ze_qrex_templates {

namespace {

// Runs the statement in "Select_Sql" through a cursor and lets script handlers steer each stage.
// SelectRun::Run opens the cursor, makes a first fetch call, loops over the rows in FetchRows and
// leaves through Finish on the normal path, or through Close or HandleError on early ones. The
// script must be loaded beforehand, because the handlers are looked up when SelectRun is
// constructed. A SelectKind holds what differs between the two templates.
constexpr char16_t kCursor[] = u"Select_Sql";

struct SelectKind {
    const char16_t* target;
    bool emptyTextFails;  // SimpleSelect refuses an empty statement
    // When set, a failed first fetch call ends the template even if the database error code is not
    // negative.
    bool resetFailureEnds;
    bool closeBeforeErrorHandler;
};

class SelectRun {
public:
    SelectRun(Ze_QrexService& service, const SelectKind& kind)
        : m_service(service),
          m_kind(kind),
          m_worker(*service.Worker()),
          m_onBegin(service.Script(), u"OnBegin", u"OnBegin"),
          m_onError(service.Script(), u"OnExecuteQueryError", u""),
          m_onFetchRow(service.Script(), u"OnFetchRow", u"OnFetchRow"),
          m_onFetchEnd(service.Script(), u"OnFetchEnd", u"OnFetchEnd"),
          m_onNoData(service.Script(), u"OnNoDataFound", u"OnNoData"),
          m_onEnd(service.Script(), u"OnEnd", u"OnEnd") {}

    Ze_Result Run() {
        const Ze_Variant* sql = m_service.MemberVars().GetItem(kCursor) != nullptr
                                    ? &m_service.MemberVars().Var(static_cast<const char16_t*>(kCursor))
                                    : nullptr;
        if (sql == nullptr)
            return Ze_Result(-1);
        Ze_VariableListChain chain;
        m_service.BuildChain(chain, nullptr);
        // The statement's text is read only after OnBegin, so a handler can still change the
        // variable and have the new text run.
        if (m_onBegin.Call() < 0)
            return m_onBegin.Ended();
        const Ze_WString text = sql->ToString();
        if (m_kind.emptyTextFails && text.IsEmpty())
            return Ze_Result(-1);
        Ze_AdapterDB& db = *m_service.Adaptor();
        Ze_Result result = db.OpenCursor(&m_worker, kCursor, text, &chain, u"input", 0, 0);
        if (int(result) < 0) {
            m_service.RecordDBError();
            return m_onError.Exists() ? HandleError(false) : result;
        }
        result = db.FetchCursor(&m_worker, kCursor, m_kind.target, 0, 1);
        if (int(result) < 0) {
            m_service.RecordDBError();
            if (m_onError.Exists())
                return HandleError(true);
            // If this test fails, result stays negative: the fetch block below is skipped, yet
            // Finish still runs OnEnd and lists "output".
            if (m_kind.resetFailureEnds || db.GetErrorCode() < 0)
                return Close(result);
        }
        Ze_Dataset* target = m_worker.GetSafeDataset(m_kind.target);
        if (target == nullptr) {
            if (!m_kind.emptyTextFails)
                (void)db.CloseCursor(&m_worker, kCursor);
            return Ze_Result(-1);
        }
        m_service.SetDefaultDataset(target);
        if (int(result) == 0) {
            Ze_Result fetched = FetchRows(db, *target);
            if (fetched.GetLastCode() == kEnded)
                return m_ended;
            if (fetched.GetLastCode() == kFailedFetch)
                return Finish(db, m_failed);
            result = fetched;
            // No row is current once the loop is over, so the position is reset before OnFetchEnd,
            // and again before OnNoDataFound since OnFetchEnd may have moved it.
            m_service.Context().SetRowPosition(-1, -1, 0, -1);
            if (m_onFetchEnd.Call() < 0)
                return Close(m_onFetchEnd.Ended());
            if (target->GetRowCount() == 0 && m_onNoData.Exists()) {
                m_service.Context().SetRowPosition(-1, -1, 0, -1);
                if (m_onNoData.Call() < 0)
                    return Close(m_onNoData.Ended());
                result = 0;
            }
            // With an OnFetchEnd handler the script has taken charge of the outcome, so the code
            // that ended the loop, such as 100, is replaced by 0.
            if (m_onFetchEnd.Exists())
                result = 0;
        }
        return Finish(db, result);
    }

private:
    static constexpr int kEnded = 1;
    static constexpr int kFailedFetch = 2;

    // The fetch loop; kEnded when the template ended early (m_ended holds
    // its result), kFailedFetch for a failed fetch without a handler
    // (m_failed), else the running result.
    Ze_Result FetchRows(Ze_AdapterDB& db, Ze_Dataset& target) {
        Ze_Result result;
        for (;;) {
            Ze_Result fetched = db.FetchCursor(&m_worker, kCursor, m_kind.target, 1, 0);
            if (int(fetched) < 0) {
                if (m_kind.closeBeforeErrorHandler)
                    (void)db.CloseCursor(&m_worker, kCursor);
                m_service.RecordDBError();
                // The handler takes precedence over the error code. With neither a handler nor a
                // negative code, the failure goes back as kFailedFetch, and Run passes it to
                // Finish, so OnEnd still gets its turn.
                if (m_onError.Exists() || db.GetErrorCode() < 0) {
                    m_ended = m_onError.Exists() ? HandleError(true) : Close(fetched);
                    return Ze_Result(kEnded);
                }
                m_failed = fetched;
                return Ze_Result(kFailedFetch);
            }
            // A positive code ends the loop without being an error and becomes the running result.
            if (int(fetched) > 0)
                return fetched;
            if (!m_onFetchRow.Exists())
                continue;
            // The row just fetched is the last of the target: with 3 rows held, the position is 2.
            const int last = target.GetRowCount() - 1;
            m_service.Context().SetRowPosition(last, -1, 0, -1);
            const int value = m_onFetchRow.Call();
            if (value < 0) {
                m_ended = Close(m_onFetchRow.Ended());
                return Ze_Result(kEnded);
            }
            // Stops fetching but keeps the rows so far. Run treats 100 like an ordinary end, so
            // OnFetchEnd still follows.
            if (value > 0)
                return Ze_Result(100);
        }
    }

    // The handler's value is ignored and the template ends with an empty result in place of the
    // database error. OnEnd is not called and "output" is not listed here. cursorOpen is false
    // only when OpenCursor itself failed.
    Ze_Result HandleError(bool cursorOpen) {
        (void)m_onError.Call();
        if (cursorOpen)
            (void)m_service.Adaptor()->CloseCursor(&m_worker, kCursor);
        return Ze_Result();
    }

    // The early way out: it passes the given result through and, unlike Finish, neither calls
    // OnEnd nor lists "output".
    Ze_Result Close(Ze_Result result) {
        (void)m_service.Adaptor()->CloseCursor(&m_worker, kCursor);
        m_service.SetDefaultDataset(nullptr);
        return result;
    }

    // The cursor is closed and the default dataset withdrawn before OnEnd runs. An OnEnd handler
    // replaces the result with 0, even after a failed fetch, unless its value is negative.
    Ze_Result Finish(Ze_AdapterDB& db, Ze_Result result) {
        (void)db.CloseCursor(&m_worker, kCursor);
        m_service.SetDefaultDataset(nullptr);
        if (m_onEnd.Exists()) {
            if (m_onEnd.Call() < 0)
                return m_onEnd.Ended();
            result = 0;
        }
        // "output" is listed for both kinds, although Select fetches into "_tmpdata_". The
        // definition may already have marked it as output, so duplicates are removed afterwards.
        m_worker.OutDSList().Add(u"output");
        m_worker.OutDSList().RemoveDupList();
        return result;
    }

    Ze_QrexService& m_service;
    const SelectKind& m_kind;
    Ze_QrexWorker& m_worker;
    Handler m_onBegin, m_onError, m_onFetchRow, m_onFetchEnd, m_onNoData, m_onEnd;
    Ze_Result m_ended;
    Ze_Result m_failed;
};

constexpr SelectKind kSimpleSelect{u"output", true, false, false};
constexpr SelectKind kSelect{u"_tmpdata_", false, true, true};

}  // namespace

Ze_Result RunSimpleSelect(Ze_QrexService& service) {
    return SelectRun(service, kSimpleSelect).Run();
}

Ze_Result RunSelect(Ze_QrexService& service) {
    return SelectRun(service, kSelect).Run();
}

}  // namespace ze_qrex_templates
