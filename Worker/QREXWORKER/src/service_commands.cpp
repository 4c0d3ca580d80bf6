// The service-script commands, one table row each: the name, the fewest
// arguments, the usage text reported when fewer come, and the body.
#include "service_commands.h"

#include "ze_callargs.h"

#include "ze_qrexcodes.h"
#include "ze_qrexservice.h"
#include "ze_qrexworker.h"

namespace ze_qrex_commands {

namespace {

// Carries out the built-in commands that a service script can call. Run finds the table row by
// name, checks the argument count and passes the body a Call, which bundles the service, its
// worker, the arguments, the return value and the caller's scope. Database commands put the
// operation's code into ret and return an empty Ze_Result, so a failed statement reaches the
// script as a number. CallService goes further: it runs a second worker inside the current job and
// moves variables, datasets and the result code between the two.
struct Call {
    Ze_QrexService& service;
    Ze_QrexWorker& worker;
    const Ze_VariantList* args;
    Ze_Variant& ret;
    Ze_ExprContext* caller;

    int Count() const { return args != nullptr ? args->Count() : 0; }
    // An index past the end gives an empty string, so bodies can read optional arguments without
    // checking the count. A null list counts as zero arguments.
    Ze_WString Text(int i) const { return i < Count() ? args->GetItemNN(i).ToString() : Ze_WString(); }
    int Number(int i, int fallback = 0) const { return i < Count() ? args->GetItemNN(i).ToInteger() : fallback; }
    // The value of a database operation: its code.
    Ze_Result Code(const Ze_Result& result) {
        // The returned result stays at zero even when the operation failed: a commit that gives -5
        // sets ret to -5 and reports no error of the command itself.
        ret = Ze_Variant(int(result));
        return Ze_Result();
    }
    void Trace(const Ze_WString& text) {
        if (worker.GetTrace() != 0)
            worker.Trace(text);
    }
};

Ze_Result CallService(Call& c);
void TraceVar(Call& c);
void TraceData(Call& c);

using Body = Ze_Result (*)(Call&);

// The name is matched without regard to case. Run compares fewest with the argument count and puts
// usage into the error message when the count is too small.
struct Command {
    const char16_t* name;
    int fewest;
    const char16_t* usage;
    Body body;
};

Ze_Result None(Call&) {
    return Ze_Result();
}

// Searched from top to bottom, with the first match winning. A row whose fewest is 0 cannot fail
// the count check in Run, so it can leave its usage text empty.
const Command kCommands[] = {
    {u"isconnected", 0, u"",
     [](Call& c) {
         c.ret = Ze_Variant(c.worker.IsDBConnected());
         return None(c);
     }},
    {u"connect", 0, u"",
     [](Call& c) {
         return c.Code(c.service.DBConnect(c.Text(0), c.Text(1)));
     }},
    {u"disconnect", 0, u"",
     [](Call& c) {
         return c.Code(c.service.DBDisconnect());
     }},
    {u"begintr", 0, u"",
     [](Call& c) {
         return c.Code(c.service.DBBeginTran());
     }},
    {u"commit", 0, u"",
     [](Call& c) {
         // The code of the commit is kept before a new transaction is begun, and that code is what
         // the script receives. Beginning again at once gives later statements, and the commit at
         // the end of the job, a transaction to work in.
         Ze_Result committed = c.service.DBCommit();
         (void)c.service.DBBeginTran();
         return c.Code(committed);
     }},
    {u"rollback", 0, u"",
     [](Call& c) {
         // Follows the pattern of commit: the script gets the code of the rollback, and a new
         // transaction is requested even if the rollback failed.
         Ze_Result rolled = c.service.DBRollback();
         (void)c.service.DBBeginTran();
         return c.Code(rolled);
     }},
    {u"opencursor", 2, u"opencursor(CursorName,stmt)",
     [](Call& c) {
         // The chain is built from the calling scope, so the statement can refer to the script's
         // variables. It is a local object and ends with this command.
         Ze_VariableListChain chain;
         c.service.BuildChain(chain, c.caller);
         // Without a dataset argument the row is -1; with one it defaults to 0. So two arguments
         // give -1, a third alone gives 0, and a fourth argument of 4 gives 4.
         const int row = c.Count() > 2 ? c.Number(3, 0) : -1;
         return c.Code(c.service.DBOpenCursor(c.Text(0), c.Text(1), &chain, c.Text(2), row, 0));
     }},
    {u"fetchcursor", 2, u"fetchcursor(CursorName,outdsname)",
     [](Call& c) {
         return c.Code(c.service.DBFetchCursor(c.Text(0), c.Text(1), 1, c.Number(2, 0)));
     }},
    {u"closecursor", 1, u"closecursor(CursorName)",
     [](Call& c) {
         return c.Code(c.service.DBCloseCursor(c.Text(0)));
     }},
    {u"executequery", 2, u"executequery(stmt,outds_name)",
     [](Call& c) {
         Ze_VariableListChain chain;
         c.service.BuildChain(chain, c.caller);
         const int row = c.Count() > 2 ? c.Number(3, 0) : -1;
         // The script names the output dataset second, while DBExecuteQuery takes it after the
         // optional third argument and the row. Swapping them would mix up input and output.
         return c.Code(c.service.DBExecuteQuery(c.Text(0), &chain, c.Text(2), row, c.Text(1), 0));
     }},
    {u"executesql", 1, u"executesql(stmt[,inputdsmane])",
     [](Call& c) {
         Ze_VariableListChain chain;
         c.service.BuildChain(chain, c.caller);
         return c.Code(c.service.DBExecuteSQL(c.Text(0), &chain, c.Text(1)));
     }},
    {u"getenv", 1, u"getenv(EnvName)",
     [](Call& c) {
         // An unknown name gives an empty value, not an error, so the script cannot tell it from a
         // variable holding an empty value.
         const Ze_Variant* value = c.worker.GetEnv(c.Text(0));
         c.ret = value != nullptr ? *value : Ze_Variant();
         return None(c);
     }},
    {u"setenv", 1, u"Setenv(envName,value)",
     [](Call& c) {
         c.ret = Ze_Variant(static_cast<int>(c.worker.SetEnvStr(c.Text(0), c.Text(1))));
         return None(c);
     }},
    {u"getvar", 1, u"getvar(varName)",
     [](Call& c) {
         const Ze_Variant* value = c.worker.GetVar(c.Text(0));
         c.ret = value != nullptr ? *value : Ze_Variant();
         return None(c);
     }},
    {u"setvar", 1, u"setvar(varname,value)",
     [](Call& c) {
         const Ze_WString name = c.Text(0);
         // When the value is left out, an empty string is stored, not an empty variant.
         const Ze_Variant value = c.Count() > 1 ? c.args->GetItemNN(1) : Ze_Variant(Ze_WString());
         // An empty name stores nothing and gives -1 as the return value.
         c.ret = Ze_Variant(name.IsEmpty() ? -1 : static_cast<int>(c.worker.SetVar(name, value)));
         return None(c);
     }},
    {u"adddataset", 1, u"adddataset(dsname)",
     [](Call& c) {
         const Ze_WString name = c.Text(0);
         if (name.IsEmpty()) {
             c.ret = Ze_Variant(-1);
             return None(c);
         }
         Ze_Dataset empty;
         empty.SetId(name);
         c.ret = Ze_Variant(static_cast<int>(c.worker.AddDataset(name, &empty)));
         return None(c);
     }},
    {u"deletedataset", 1, u"deletedataset(dsname)",
     [](Call& c) {
         // Leaves ret untouched, so the script sees whatever value the caller of Run had put
         // there.
         c.worker.DeleteDataset(c.Text(0));
         return None(c);
     }},
    {u"AppendData", 2, u"AppendData(dest_dsname,src_dsname)",
     [](Call& c) {
         Ze_Dataset* destination = c.worker.GetSafeDataset(c.Text(0));
         const Ze_Dataset* source = c.worker.GetSafeDataset(c.Text(1));
         // A dataset that cannot be found sets ret to -1 and also returns -1 as the command's own
         // result, which goes further than adddataset with its -1 in ret alone.
         if (destination == nullptr || source == nullptr) {
             c.ret = Ze_Variant(-1);
             return Ze_Result(-1);
         }
         c.ret = Ze_Variant(destination->Append(source, 1));
         return None(c);
     }},
    {u"ClearOutDS", 0, u"",
     [](Call& c) {
         // Empties the list of output names; the datasets themselves stay in the worker.
         c.worker.OutDSList().Clear();
         return None(c);
     }},
    {u"ClearOutVar", 0, u"",
     [](Call& c) {
         c.worker.OutVarList().Clear();
         return None(c);
     }},
    {u"AddOutDS", 1, u"AddOutDS(ds_name)",
     [](Call& c) {
         c.worker.OutDSList().Add(c.Text(0));
         return None(c);
     }},
    {u"AddOutVar", 1, u"AddOutVar(Ds_name)",
     [](Call& c) {
         c.worker.OutVarList().Add(c.Text(0));
         return None(c);
     }},
    {u"SetResultCode", 1, u"SetResultCode(code)",
     [](Call& c) {
         // The script goes on after this. A code still negative when it finishes makes
         // RunInTransaction roll back, even though the service ran without error.
         c.worker.SetResultCode(c.Number(0), nullptr);
         return None(c);
     }},
    {u"SetResultMsg", 1, u"SetResultMsg(Msg)",
     [](Call& c) {
         c.worker.SetResultMsg(c.Text(0));
         return None(c);
     }},
    {u"trace", 0, u"Trace(Msg)",
     [](Call& c) {
         // The row allows zero arguments, so Run lets a null list through and it is refused here.
         // An empty list that is not null passes and traces an empty line.
         if (c.args == nullptr)
             return Ze_Result().AddMsg(ze_QrexArgCount, u"trace", u"Trace(Msg)");
         Ze_WString line;
         for (int i = 0; i < c.Count(); ++i) {
             // Each argument is followed by a blank, including the last: the arguments a and b
             // give "a b ".
             line += c.Text(i);
             line += u" ";
         }
         c.Trace(line);
         return None(c);
     }},
    {u"tracevar", 1, u"TraceVar(varid)",
     [](Call& c) {
         TraceVar(c);
         return None(c);
     }},
    {u"tracedata", 0, u"",
     [](Call& c) {
         TraceData(c);
         return None(c);
     }},
    {u"CallService", 4, u"LocalCall(svcid,InParam,InData,OutData)", CallService},
};

// The pointer refers to the static table, so callers must not free it. Null means that the name is
// not a command.
const Command* Find(const Ze_WString& name) {
    for (const Command& command : kCommands) {
        if (name.CompareNoCase(command.name) == 0)
            return &command;
    }
    return nullptr;
}

// Leaves early when tracing is off, so no text is built for nothing.
void TraceVar(Call& c) {
    if (c.worker.GetTrace() == 0)
        return;
    const Ze_WString name = c.Text(0);
    Ze_WString line(u"## Variable : ");
    line += name;
    line += u" ==> ";
    Ze_Variant value;
    // The lookup goes through the service context, not through c.caller, so locals of the calling
    // function are not searched. The code 1000 is that context's answer for an unknown name. An
    // integer n holding 5 is traced as "## Variable : n ==> integer : 5".
    if (int(c.service.Context().GetVarValue(name, value)) != 1000) {
        if (value.vt == ZE_VT_INTEGER)
            line += u"integer : ";
        else if (value.vt == ZE_VT_DECIMAL)
            line += u"numeric : ";
        line += value.ToString();
    } else {
        line += u"Not Found";
    }
    c.Trace(line);
}

// Describes the dataset and row the service context is bound to at this moment, and reads them
// without moving the row.
void TraceData(Call& c) {
    if (c.worker.GetTrace() == 0)
        return;
    Ze_QrexServiceContext& context = c.service.Context();
    Ze_ExprDataset* bound = context.GetDefaultDataset();
    const Ze_Dataset* dataset = bound != nullptr ? bound->GetDataset() : nullptr;
    Ze_WString line(u"## Current Data Info :: ");
    if (dataset == nullptr) {
        line += u"No Default Dataset";
        c.Trace(line);
        return;
    }
    // The flag decides which buffer the row number belongs to. Original row 2 is shown as
    // "RowPos=Org:2" and its cells come from the original buffer; the same number without the flag
    // means a live row.
    const bool original = context.IsOriginalRow() != 0;
    const int row = context.GetCurRow();
    line += u"ID=";
    line += dataset->GetId();
    line += u", RowPos=";
    if (original)
        line += u"Org:";
    Ze_WString number;
    number.Format(u"%d", row);
    line += number;
    // BindDataset sets the row to -1, meaning no current row; the line then ends after the
    // position because there are no cells to read.
    if (row >= 0) {
        line += u" ==> ";
        for (int col = 0; col < dataset->GetNormalCount(); ++col) {
            const Ze_Variant* cell = original ? dataset->GetOrgBuffColumn(row, col) : dataset->GetColumn(row, col);
            // A cell the dataset does not return is shown as an empty value, so the columns still
            // line up with their names.
            const Ze_Variant value = cell != nullptr ? *cell : Ze_Variant();
            if (col > 0)
                line += u", ";
            line += dataset->GetColID(col);
            line += u":";
            line += value.GetTypeString();
            line += u":";
            line += value.ToString();
        }
    }
    c.Trace(line);
}

Ze_WString Banner(const char16_t* head, const Ze_WString& id) {
    Ze_WString line(head);
    line += id;
    line += u" ============================";
    return line;
}

// Runs another service in a nested worker that shares this job's
// connection and transaction. The second argument names the input
// datasets, the third the output datasets, the fourth the input variables:
// the order working scripts rely on.
Ze_Result CallService(Call& c) {
    const Ze_WString id = c.Text(0);
    const Ze_WString inDatasets = c.Text(1);
    const Ze_WString outDatasets = c.Text(2);
    const Ze_WString inVariables = c.Text(3);
    // Passing the current worker as parent is what makes this one nested: its RunInTransaction
    // then skips begin, commit and rollback.
    Ze_QrexWorker nested(c.worker.GetEnvProvider(), &c.worker);
    c.Trace(Banner(u"============================ START : ", id));
    Ze_Result result = nested.InitObject(0, Ze_WString());
    if (int(result) < 0)
        return result;
    result = nested.InitJob(nullptr, static_cast<const char16_t*>(id));
    // Both signals are checked, because InitJob can report through its return value or through the
    // recorded result code.
    if (int(result) < 0 || nested.GetResultCode() < 0) {
        if (nested.GetResultCode() != 0) {
            c.worker.SetResultCode(nested.GetResultCode(), nested.GetResultMsg());
            // Run is not reached on this path, so the failure is noted here by hand. Without it
            // the top job could still commit if the script cleared its result code.
            c.worker.NoteNestedFailure(nested.GetResultCode(), nested.GetResultMsg());
        }
        nested.EndJob();
        return result;
    }
    // Run takes the group for fetching the definition from this path, so the called service is
    // looked for in the caller's group.
    nested.SetServicePath(c.worker.GetServicePath());
    nested.SetServiceName(id);
    if (!inVariables.IsEmpty()) {
        const Ze_VariableList pairs = ZeParseCallPairs(inVariables);
        nested.GetSafeVarList()->Append(&pairs);
    }
    if (!inDatasets.IsEmpty()) {
        const Ze_VariableList pairs = ZeParseCallPairs(inDatasets);
        for (int i = 0; i < pairs.Count(); ++i) {
            // The id of a pair is the name inside the nested worker and its value names the
            // caller's dataset: id in with value orders hands orders over as in. A source that
            // does not exist is skipped without an error.
            if (const Ze_Dataset* source = c.worker.GetDataset(pairs.Var(i).ToString()))
                nested.AddDataset(pairs.Id(i), source);
        }
    }
    Ze_Result ran = nested.Run(nullptr, nullptr);
    // A zero code is not passed on, so a code the caller set earlier survives: 3 stays 3 after a
    // nested 0, but becomes -7 after a nested -7.
    if (nested.GetResultCode() != 0)
        c.worker.SetResultCode(nested.GetResultCode(), nested.GetResultMsg());
    if (!outDatasets.IsEmpty()) {
        const Ze_VariableList pairs = ZeParseCallPairs(outDatasets);
        for (int i = 0; i < pairs.Count(); ++i) {
            // The direction is reversed here: the id is the name in the caller, the value the
            // dataset in the nested worker. This also happens after a failed run, and must come
            // before EndJob drops what the nested job held.
            if (const Ze_Dataset* produced = nested.GetDataset(pairs.Var(i).ToString()))
                c.worker.AddDataset(pairs.Id(i), produced);
        }
    }
    nested.EndJob();
    nested.FreeObject();
    c.Trace(Banner(u"============================= END : ", id));
    Ze_Result done;
    done = ran;
    // The command's code is zero even when the nested run failed. The script sees that failure in
    // ResultCode, and the top job rolls back if RunInTransaction noted it.
    done = 0;
    return done;
}

}  // namespace

bool IsCommand(const Ze_WString& name) {
    return Find(name) != nullptr;
}

Ze_Result Run(Ze_QrexService& service, const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
              Ze_ExprContext* caller) {
    const Command* command = Find(name);
    // The value 1000 is the same not-found code that service_context.cpp uses, so an unknown
    // command looks like an unknown name to the context.
    if (command == nullptr || service.Worker() == nullptr)
        return Ze_Result(1000);
    Call call{service, *service.Worker(), args, ret, caller};
    if (call.Count() < command->fewest)
        return Ze_Result().AddMsg(ze_QrexArgCount, name, command->usage);
    return command->body(call);
}

}  // namespace ze_qrex_commands
