// The transaction templates: "SimpleTransaction" runs "Sql" once per row of
// "input"; "Transaction" runs delete, update and insert passes chosen by the
// rows' states and their "_RowStatus_" marks; "NoUpdateTr" carries out an
// update as a delete followed by an insert.
#include "template_handlers.h"
#include "ze_qrex_templates.h"
#include "ze_qrexservice.h"
#include "ze_qrexworker.h"

namespace ze_qrex_templates {

namespace {

// Executes a service's change statements row by row over the dataset "input", with script handlers
// before and after each one. RowStep calls the before handler and hands over to StatementRun,
// which executes the statement, deals with errors and calls the after handler. The Step they
// return tells the row loops whether to go on, and StatementRun keeps the result the template will
// return. ChangeRun serves both "Transaction" and "NoUpdateTr", always in the order delete,
// update, insert. These three constants are compared with row types and original-buffer types.
constexpr int kInserted = 2;
constexpr int kUpdated = 4;
constexpr int kDeleted = 8;

// The first character of the row's "_RowStatus_", lower-cased; 0 for none.
char16_t RowMark(const Ze_Dataset& input, int row) {
    const Ze_Variant* cell = input.GetColumn(row, u"_RowStatus_");
    if (cell == nullptr)
        return 0;
    const Ze_WString text = cell->ToString();
    if (text.IsEmpty())
        return 0;
    // Only the first letter counts, so "Update", "U" and "u" all give 'u'.
    const char16_t c = static_cast<const char16_t*>(text)[0];
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Next goes on with the following row. StopAll leaves the remaining rows, and in ChangeRun the
// remaining passes too, but OnEnd still runs. End leaves the template at once with
// StatementRun::Result(), without OnEnd.
enum class Step { Next, StopAll, End };

// One statement for one row, and the handlers around it.
class StatementRun {
public:
    StatementRun(Ze_QrexService& service, Ze_VariableListChain& chain)
        : m_service(service), m_chain(chain), m_onError(service.Script(), u"OnExecuteSqlError", u"") {}

    // row < 0: no row bound. strictUpdate: any code but 0 fails.
    Step Run(const Ze_WString& sql, const Handler& before, const Handler& after, int row, int useOriginal, bool strict,
             bool clearHandled) {
        Ze_Result ran = m_service.Adaptor()->ExecuteSQL(m_service.Worker(), sql, &m_chain, u"input", row, useOriginal);
        return Examine(ran, before, after, strict, clearHandled);
    }

    // Judges a finished statement and settles both the result and the next step. m_result is
    // overwritten on each call, so after a loop it reflects the last statement executed, not the
    // first that failed.
    Step Examine(const Ze_Result& ran, const Handler&, const Handler& after, bool strict, bool clearHandled) {
        // A positive code such as 100 is a failure when strict is set and a success otherwise.
        const bool failed = int(ran) < 0 || (strict && int(ran) != 0);
        m_result = ran;
        if (failed) {
            m_service.RecordDBError();
            if (!m_onError.Exists()) {
                // Without an error handler only a negative database error code ends the template.
                // Otherwise the failing code stays in m_result and the after handler is still
                // called.
                if (m_service.Adaptor()->GetErrorCode() < 0)
                    return Step::End;
            } else {
                // Once OnExecuteSqlError exists the error counts as handled and the result becomes
                // 0. A negative value still ends the template, but with that 0 and not with an
                // event message.
                const int value = m_onError.Call();
                m_result = 0;
                if (value < 0)
                    return Step::End;
                // Resets the service's result code after a handled error. Only the deletes taken
                // from the original buffer ask for this.
                if (clearHandled)
                    m_service.SetResultCode(0, nullptr);
            }
        }
        // Runs after a handled or tolerated failure as well as after success, so the handler
        // cannot take its call as proof that the statement worked.
        const int value = after.Call();
        if (value < 0) {
            m_result = after.Ended();
            return Step::End;
        }
        // The mere presence of an after handler turns the statement's code into 0.
        if (after.Exists())
            m_result = 0;
        return value > 0 ? Step::StopAll : Step::Next;
    }

    Ze_Result& Result() noexcept { return m_result; }

private:
    Ze_QrexService& m_service;
    Ze_VariableListChain& m_chain;
    Handler m_onError;
    Ze_Result m_result;
};

// A row step: before handler, statement, after handler.
Step RowStep(StatementRun& run, const Ze_WString& sql, const Handler& before, const Handler& after, int row,
             int useOriginal, bool strict, bool clearHandled) {
    const int value = before.Call();
    if (value < 0) {
        run.Result() = before.Ended();
        return Step::End;
    }
    // A positive value skips this row only: neither the statement nor the after handler runs, and
    // the loop goes on.
    if (value > 0)
        return Step::Next;
    return run.Run(sql, before, after, row, useOriginal, strict, clearHandled);
}

// Returns empty text both for a missing variable and for an empty one; exists tells them apart.
Ze_WString MemberText(Ze_QrexService& service, const char16_t* name, bool& exists) {
    exists = service.MemberVars().GetItem(name) != nullptr;
    return exists ? service.MemberVars().Var(name).ToString() : Ze_WString();
}

void MakeCurrent(Ze_QrexService& service, int row) {
    service.Context().SetLiveRow(row);
}

}  // namespace

Ze_Result RunSimpleTransaction(Ze_QrexService& service) {
    bool exists = false;
    // Copied before OnBegin runs, so a change the handler makes to "Sql" has no effect on this
    // run. ChangeRun::Run reads its statements after OnBegin.
    const Ze_WString sql = MemberText(service, u"Sql", exists);
    if (!exists)
        return Ze_Result(-1);
    const Handler onBegin(service.Script(), u"OnBegin", u"OnBegin");
    const Handler before(service.Script(), u"OnBeforeExec", u"OnBeforeExec");
    const Handler after(service.Script(), u"OnAfterExec", u"OnAfterExec");
    const Handler onEnd(service.Script(), u"OnEnd", u"OnEnd");
    if (onBegin.Call() < 0)
        return onBegin.Ended();
    if (sql.IsEmpty())
        return Ze_Result(-1);
    Ze_VariableListChain chain;
    service.BuildChain(chain, nullptr);
    StatementRun run(service, chain);
    Ze_Dataset* input = service.Worker()->GetSafeDataset(u"input");
    // With no input rows the statement still runs once, with row 0 and no default dataset, which
    // suits statements that need only variables.
    if (input == nullptr || input->GetRowCount() == 0) {
        if (RowStep(run, sql, before, after, 0, 0, true, false) == Step::End)
            return run.Result();
    } else {
        service.SetDefaultDataset(input);
        // The row count is read anew on each turn, so rows a handler adds or removes change the
        // length of the loop.
        for (int row = 0; row < input->GetRowCount(); ++row) {
            MakeCurrent(service, row);
            const Step step = RowStep(run, sql, before, after, row, 0, true, false);
            if (step == Step::End)
                return run.Result();
            if (step == Step::StopAll)
                break;
        }
    }
    // Withdrawn before OnEnd, so that handler has no default dataset.
    service.SetDefaultDataset(nullptr);
    if (onEnd.Call() < 0)
        return onEnd.Ended();
    return onEnd.Exists() ? Ze_Result() : run.Result();
}

namespace {

// The passes of "Transaction" and "NoUpdateTr".
class ChangeRun {
public:
    // Handler names are looked up exactly as spelled here, "Befour" included. Changing a string
    // would leave existing script functions uncalled without any error.
    explicit ChangeRun(Ze_QrexService& service)
        : m_service(service),
          m_beforeDelete(service.Script(), u"OnBefourDelete", u"OnBefourDelete"),
          m_afterDelete(service.Script(), u"OnAfterDelete", u"OnAfterDelete"),
          m_beforeUpdate(service.Script(), u"OnBefourUpdate", u"OnBefourUpdate"),
          m_afterUpdate(service.Script(), u"OnAfterUpdate", u"OnAfterUpdate"),
          m_beforeInsert(service.Script(), u"OnBefourInsert", u"OnBefourInsert"),
          m_afterInsert(service.Script(), u"OnAfterInsert", u"OnAfterInsert") {
        service.BuildChain(m_chain, nullptr);
    }

    Ze_Result Run(bool noUpdate) {
        const Handler onBegin(m_service.Script(), u"OnBegin", u"OnBegin");
        const Handler onEnd(m_service.Script(), u"OnEnd", u"OnEnd");
        if (onBegin.Call() < 0)
            return onBegin.Ended();
        bool hasInsert = false, hasUpdate = false, hasDelete = false;
        const Ze_WString insertSql = MemberText(m_service, u"Insert_Sql", hasInsert);
        // Left empty for "NoUpdateTr", which disables the update pass in Passes even if the
        // service defines "Update_Sql".
        const Ze_WString updateSql = noUpdate ? Ze_WString() : MemberText(m_service, u"Update_Sql", hasUpdate);
        const Ze_WString deleteSql = MemberText(m_service, u"Delete_Sql", hasDelete);
        // One non-empty statement is enough; a pass whose statement is empty is skipped.
        if (insertSql.IsEmpty() && updateSql.IsEmpty() && deleteSql.IsEmpty())
            return Ze_Result(-1);
        Ze_Dataset* input = m_service.Worker()->GetSafeDataset(u"input");
        if (input == nullptr)
            return Ze_Result(-1);
        m_service.SetDefaultDataset(input);
        StatementRun run(m_service, m_chain);
        const Step step = Passes(run, *input, noUpdate, deleteSql, updateSql, insertSql);
        if (step == Step::End)
            return run.Result();
        // "NoUpdateTr" keeps "input" as the default dataset while OnEnd runs, whereas
        // "Transaction" withdraws it first.
        if (!noUpdate)
            m_service.SetDefaultDataset(nullptr);
        if (onEnd.Call() < 0)
            return onEnd.Ended();
        return onEnd.Exists() ? Ze_Result() : run.Result();
    }

private:
    Step Passes(StatementRun& run, Ze_Dataset& input, bool noUpdate, const Ze_WString& deleteSql,
                const Ze_WString& updateSql, const Ze_WString& insertSql) {
        if (!deleteSql.IsEmpty()) {
            if (!noUpdate) {
                // Deleted rows are found in the original buffer, so entry is an index into that
                // buffer and not a live row number. The 1 passed as useOriginal tells ExecuteSQL
                // so.
                for (int entry = 0; entry < input.GetOrgBuffCount(); ++entry) {
                    if (input.GetOrgBuffType(entry) != kDeleted)
                        continue;
                    // The deleted entry itself is the handlers' current row.
                    m_service.Context().SetOriginalRow(entry);
                    const Step step = RowStep(run, deleteSql, m_beforeDelete, m_afterDelete, entry, 1, false, true);
                    if (step != Step::Next)
                        return step;
                }
            }
            for (int row = 0; row < input.GetRowCount(); ++row) {
                const char16_t mark = RowMark(input, row);
                // Live rows are chosen by mark alone here. In "NoUpdateTr" a row marked 'u' is
                // deleted in this pass and inserted again in the last one.
                if (!(mark == u'd' || (noUpdate && mark == u'u')))
                    continue;
                if (const Step step = Row(run, deleteSql, m_beforeDelete, m_afterDelete, row); step != Step::Next)
                    return step;
            }
        }
        if (!updateSql.IsEmpty()) {
            for (int row = 0; row < input.GetRowCount(); ++row) {
                const int state = input.GetRowType(row);
                // A recorded state outranks the mark. State 4 is updated whatever its mark, state
                // 2 marked 'u' is left to the insert pass, and a row in none of the three states
                // is updated only if marked 'u'.
                const bool plain = state != kInserted && state != kUpdated && state != kDeleted;
                if (!(state == kUpdated || (plain && RowMark(input, row) == u'u')))
                    continue;
                MakeCurrent(m_service, row);
                // The only strict statement of the three passes: a positive code counts as a
                // failure here, while deletes and inserts accept it.
                const Step step = RowStep(run, updateSql, m_beforeUpdate, m_afterUpdate, row, 0, true, false);
                if (step != Step::Next)
                    return step;
            }
        }
        if (!insertSql.IsEmpty()) {
            for (int row = 0; row < input.GetRowCount(); ++row) {
                const int state = input.GetRowType(row);
                const char16_t mark = RowMark(input, row);
                bool take = false;
                // "NoUpdateTr" also takes updated rows and those marked 'u', since the insert is
                // the second half of its update. For "Transaction" those belong to the update
                // pass, so only state 2, or the mark 'i' on a row in none of the three states, is
                // taken.
                if (noUpdate)
                    take = state == kInserted || state == kUpdated ||
                           (state != kDeleted && (mark == u'i' || mark == u'u'));
                else
                    take = state == kInserted ||
                           (state != kInserted && state != kUpdated && state != kDeleted && mark == u'i');
                if (!take)
                    continue;
                if (const Step step = Row(run, insertSql, m_beforeInsert, m_afterInsert, row); step != Step::Next)
                    return step;
            }
        }
        return Step::Next;
    }

    // Makes the live row current before the before handler runs, so that handlers and statement
    // refer to the same row.
    Step Row(StatementRun& run, const Ze_WString& sql, const Handler& before, const Handler& after, int row) {
        MakeCurrent(m_service, row);
        return RowStep(run, sql, before, after, row, 0, false, false);
    }

    Ze_QrexService& m_service;
    Ze_VariableListChain m_chain;
    Handler m_beforeDelete, m_afterDelete, m_beforeUpdate, m_afterUpdate, m_beforeInsert, m_afterInsert;
};

}  // namespace

Ze_Result RunTransaction(Ze_QrexService& service) {
    return ChangeRun(service).Run(false);
}

Ze_Result RunNoUpdateTr(Ze_QrexService& service) {
    return ChangeRun(service).Run(true);
}

}  // namespace ze_qrex_templates
