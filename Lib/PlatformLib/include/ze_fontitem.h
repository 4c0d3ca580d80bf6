// The process font cache: one shared font handle per distinct font
// description, counted by use. Components ask for the handle of their
// description (through their context and the application object) and give it
// back when they drop or change their font; a font is deleted when its last
// user gives it back.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "ze_fontinfo.h"
#include "ze_objlist.h"
#include "ze_pool.h"

class Ze_FontItem;

// The font of one cache entry: created from the owner's description, deleted
// by the owner before the handle object itself.
class Ze_FontHandle {
public:
    explicit Ze_FontHandle(Ze_FontItem* owner) noexcept : m_owner(owner) {}
    Ze_FontHandle(const Ze_FontHandle&) = delete;
    Ze_FontHandle& operator=(const Ze_FontHandle&) = delete;

    // Creates the font from the owner's description and keeps it.
    osl::HFONT CreateFont();
    osl::HFONT GetHFont() const noexcept { return m_font; }
    // Deletes the font; the handle object stays, with no font.
    void DeleteFont();

private:
    Ze_FontItem* m_owner;
    osl::HFONT m_font = nullptr;
};

// One cache entry: the description (its key), the number of users and the
// font, created on first use.
class Ze_FontItem {
public:
    Ze_FontItem();
    Ze_FontItem(const Ze_FontItem&) = delete;
    Ze_FontItem& operator=(const Ze_FontItem&) = delete;
    // Deletes the font and its handle object.
    virtual ~Ze_FontItem();

    // Copies the other's description and resets the use count; null or this
    // does nothing. Returns 1.
    int Set(const Ze_FontItem* other);
    int Set(const Ze_FontItem& other) { return Set(&other); }
    // Takes the description and resets the use count. Returns 1.
    int Set(const Ze_FontInfo& info);

    const Ze_FontInfo* GetFontInfo() const noexcept { return &m_info; }
    // Null until the font was asked for.
    osl::HFONT GetHFont() const noexcept;
    int GetUseCount() const noexcept { return m_useCount; }

    // Adds a use and returns the font, creating it on the first use (the
    // count becomes 1 also when creating failed; the answer is then null).
    osl::HFONT CreateFont();
    // Removes a use; the last one deletes the font. Returns the new count.
    int DestroyFont();

    // Pool hooks: construct and destroy in place.
    static void* InitWithMemory(void* memory);
    static void FreeWithMemory(void* item);

private:
    Ze_FontInfo m_info;
    int m_useCount = 0;
    Ze_FontHandle* m_handle = nullptr;
};

// The cache: entries sorted by description. CreateFont may be called from any
// thread; the other members run on the user-interface thread.
class Ze_FontItemList : public Ze_ObjList {
public:
    Ze_FontItemList();
    Ze_FontItemList(const Ze_FontItemList&) = delete;
    Ze_FontItemList& operator=(const Ze_FontItemList&) = delete;
    // Releases the entries; each deletes its font.
    ~Ze_FontItemList();

    // The shared font of the description, one more use counted; null when
    // no entry could be made or the font could not be created.
    osl::HFONT CreateFont(const Ze_FontInfo& info);
    osl::HFONT CreateFont(const Ze_FontItem& item) { return CreateFont(*item.GetFontInfo()); }
    // Gives back one use of font: 1 when an entry held it, else 0. The entry
    // goes when its last use does.
    int DestroyFont(osl::HFONT font);
    // The description of the entry holding font, or null.
    const Ze_FontInfo* FindFontInfo(osl::HFONT font) const;
    // Inserts a copy of item at its sorted place; returns its index.
    int Add(const Ze_FontItem& item);

private:
    Ze_FontItem* GetItem(const Ze_FontInfo& info);
    const Ze_FontItem* GetItem(int index) const;
    Ze_FontItem* GetSafeItem(int index);

    mutable Ze_ThreadMutex m_lock;
};
