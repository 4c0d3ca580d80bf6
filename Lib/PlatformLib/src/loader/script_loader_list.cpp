// A context's loaders: it owns them, finds one by URL in any case, and
// says whether every download has arrived.
#include <algorithm>

#include "ze_scriptloader.h"

// Holds the loaders by unique ownership and answers searches over them in order of adding. Add
// takes a loader over and returns its index, or -1 for null; Find and GetItem work on such
// indexes, which shift down when an earlier loader is removed. Take and TakeLoadOf hand ownership
// back to the caller, while Delete and Clear destroy what they remove.
int Ze_ScriptLoaderList::Add(std::unique_ptr<Ze_ScriptLoader> loader) {
    if (loader == nullptr)
        return -1;
    m_loaders.push_back(std::move(loader));
    return Count() - 1;
}

Ze_ScriptLoader* Ze_ScriptLoaderList::GetItem(int index) const noexcept {
    return index >= 0 && index < Count() ? m_loaders[static_cast<std::size_t>(index)].get() : nullptr;
}

int Ze_ScriptLoaderList::Find(const Ze_WString& scriptId) const {
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->GetScriptID().CompareNoCase(scriptId) == 0)
            return i;
    }
    return -1;
}

// An empty list answers 1, since no loader is left to wait for.
int Ze_ScriptLoaderList::IsDownLoadCompleted() const {
    return std::all_of(m_loaders.begin(), m_loaders.end(), [](const auto& loader) { return loader->IsReady() == 1; })
               ? 1
               : 0;
}

void Ze_ScriptLoaderList::Clear() {
    // Moved out first, so a loader's destructor never sees a half-empty list.
    std::vector<std::unique_ptr<Ze_ScriptLoader>> gone;
    gone.swap(m_loaders);
}

void Ze_ScriptLoaderList::ForgetExecutor(const Ze_ScriptLoaderExecutor* executor) noexcept {
    for (const std::unique_ptr<Ze_ScriptLoader>& loader : m_loaders)
        if (loader != nullptr && loader->GetExecutor() == executor)
            loader->ForgetExecutor();
}

// The loader that Take hands over is a temporary here, so it is destroyed before this returns.
int Ze_ScriptLoaderList::Delete(const Ze_ScriptLoader* loader) {
    return Take(loader) != nullptr ? 1 : 0;
}

// Matches by address, not by script id, so a pointer this list does not hold gives null and
// changes nothing.
std::unique_ptr<Ze_ScriptLoader> Ze_ScriptLoaderList::Take(const Ze_ScriptLoader* loader) {
    const auto found =
        std::find_if(m_loaders.begin(), m_loaders.end(), [loader](const auto& held) { return held.get() == loader; });
    if (found == m_loaders.end())
        return nullptr;
    std::unique_ptr<Ze_ScriptLoader> taken = std::move(*found);
    m_loaders.erase(found);
    return taken;
}

std::unique_ptr<Ze_ScriptLoader> Ze_ScriptLoaderList::TakeLoadOf(const Ze_ScriptLoaderExecutor* executor) {
    if (executor == nullptr)
        return nullptr;
    for (auto held = m_loaders.begin(); held != m_loaders.end(); ++held) {
        Ze_ScriptLoader& loader = **held;
        if (loader.GetExecutor() != executor)
            continue;
        loader.ForgetExecutor();
        // A delivering loader is still inside its SetStream, so it stays in the list, only without
        // its executor, and the search goes on.
        if (loader.IsDelivering())
            continue;
        std::unique_ptr<Ze_ScriptLoader> taken = std::move(*held);
        m_loaders.erase(held);
        return taken;
    }
    return nullptr;
}
