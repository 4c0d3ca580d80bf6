// The stack machine that runs one parsed expression (internal).
#pragma once

#include <vector>

#include "ze_exprcontext.h"
#include "ze_exprobjinfo.h"
#include "ze_exprop.h"

class Ze_ExprMachine {
public:
    Ze_ExprMachine(Ze_ExprOpList& ops, Ze_ExprContext* ctx, bool useCache, bool writeCache)
        : m_ops(ops), m_ctx(ctx), m_useCache(useCache), m_writeCache(writeCache) {}

    Ze_Result Run(Ze_ExprStackObj& result);

private:
    Ze_ExprStackObj* Top() { return Entry(m_depth); }
    Ze_ExprStackObj* Below() { return m_depth > 0 ? Entry(m_depth - 1) : nullptr; }
    // The entry at depth d, made on first use; entries keep their address.
    Ze_ExprStackObj* Entry(int d);
    // Drops the top entry; the one below becomes the top and starts after i.
    void Pop(int i);
    void Remember(int i);
    Ze_Result ApplyCache(const Ze_ExprObjInfo& cache);
    Ze_Result Step(int i, const Ze_ExprOp& op);
    Ze_Result ResolveName(const Ze_WString& name);
    Ze_Result ResolveCall(const Ze_WString& name);
    Ze_Result ResolveMember(int i, const Ze_ExprOp& op);
    Ze_Result CompositeMember(int i, const Ze_ExprOp& op);
    Ze_Result ValueMember(int i, const Ze_ExprOp& op);
    Ze_Result ScriptSearch(Ze_ExprContext* from, const Ze_WString& name);
    Ze_Result Postfix(const Ze_ExprOp& op);
    Ze_Result Reduce(int i, const Ze_ExprOp& op);
    Ze_Result Index(int i);
    Ze_Result Argument(int i, unsigned short c);
    Ze_Result Binary(unsigned short cur);
    Ze_Result PrefixStep(int delta, bool writeArrays);
    // Reads top into a plain value or an object entry.
    Ze_Result MakeReadable(Ze_ExprStackObj& entry);

    Ze_ExprOpList& m_ops;
    Ze_ExprContext* m_ctx;
    bool m_useCache;
    bool m_writeCache;
    Ze_ExprStackObjList m_stack;
    // Addresses of the entries made so far: the common shallow stacks stay
    // in the fixed part, deeper ones spill into the vector.
    static constexpr int kInlineEntries = 16;
    Ze_ExprStackObj* m_inline[kInlineEntries] = {};
    std::vector<Ze_ExprStackObj*> m_deeper;
    int m_made = 0;
    int m_depth = 0;
};

// Kinds of stack entry whose value is read before an operator applies.
inline bool IsReadKind(short kind) {
    switch (kind) {
    case ZE_OBJ_API: case ZE_OBJ_SCRIPTFUNC: case ZE_OBJ_INTFUNC: case ZE_OBJ_VARIABLE: case ZE_OBJ_RESERVED:
    case ZE_OBJ_VARELEMENT: case ZE_OBJ_AUTOVAR: case ZE_OBJ_COLUMN: case ZE_OBJ_PROPERTY: case ZE_OBJ_METHOD:
    case ZE_OBJ_ELEMENT:
        return true;
    default:
        return false;
    }
}
