// Holders of contexts: Ze_ContextList, the owned hosted children of a
// context in the order of adding, and Ze_ContextStack, a stack of contexts
// that the program holds. Both own their contexts and free the ones still in
// them when they end.
#pragma once

#include <memory>
#include <vector>

#include "osl/gdi/gdi_defs.h"
#include "ze_result.h"

class Ze_Context;

class Ze_ContextList {
public:
    Ze_ContextList();
    Ze_ContextList(const Ze_ContextList&) = delete;
    Ze_ContextList& operator=(const Ze_ContextList&) = delete;
    virtual ~Ze_ContextList();

    // Takes the context; its index.
    int Add(std::unique_ptr<Ze_Context> context);
    const Ze_Context* GetItem(int index) const;
    Ze_Context* GetSafeItem(int index);
    int Count() const noexcept { return static_cast<int>(m_items.size()); }
    // 0 when context is not in the list; else destroys it and answers 1.
    int Delete(Ze_Context* context);
    // The context taken out of the list and handed over; null when it is
    // not in the list.
    std::unique_ptr<Ze_Context> Take(Ze_Context* context);
    void Clear();
    // Every child's DrawComponents in list order; success.
    Ze_Result OnDraw(osl::HDC hdc, int dx, int dy);

private:
    std::vector<std::unique_ptr<Ze_Context>> m_items;
};

class Ze_ContextStack {
public:
    Ze_ContextStack();
    Ze_ContextStack(const Ze_ContextStack&) = delete;
    Ze_ContextStack& operator=(const Ze_ContextStack&) = delete;
    virtual ~Ze_ContextStack();

    int Push(std::unique_ptr<Ze_Context> context);
    // The top context handed to the caller; null when empty.
    std::unique_ptr<Ze_Context> Pop();
    int Count() const noexcept { return static_cast<int>(m_items.size()); }
    void Clear();

private:
    std::vector<std::unique_ptr<Ze_Context>> m_items;
};
