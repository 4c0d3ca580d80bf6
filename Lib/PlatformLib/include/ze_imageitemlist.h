// Ze_ImageItemList: the images of one image package, in the order the
// package holds them, looked up by id without regard to case. A list is
// created empty and unloaded, receives the reply of its package download on
// the user-interface thread, and lends out shared bitmaps of its images.
// No member takes a lock: everything runs on the user-interface thread.
// The list is the requester of its package download: the reply arrives in
// SetStream.
#pragma once

#include "osl/types.h"
#include "ze_buffer.h"
#include "ze_commbase.h"
#include "ze_imageitem.h"
#include "ze_objlist.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_strlist.h"

class Ze_Context;

// Codes an image list reports.
inline constexpr int ze_ErrWebServer = static_cast<int>(0x83b03026);
inline constexpr int ze_ErrImageNotFound = static_cast<int>(0x83b03040);

class Ze_ImageItemList : public Ze_CommBase {
public:
    Ze_ImageItemList();
    Ze_ImageItemList(const Ze_ImageItemList&) = delete;
    // Takes the other list's items (shared until either list writes).
    Ze_ImageItemList& operator=(const Ze_ImageItemList& other);
    virtual ~Ze_ImageItemList();

    // ---- the package reply
    // The finished download: TakeReply with the request's scheme and URL,
    // reply and result.
    void SetStream(Ze_CommParam* request) override;
    // Package downloads have no dataset replies.
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}
    // Takes a finished package download: url is the package's scheme, "://"
    // and URL; result is the download's outcome, to which error replies add
    // their messages. A failed download is reported to the context and changes
    // nothing; an error reply empties the list; a package replaces the items
    // and marks the list loaded, also when no image could be read.
    void TakeReply(const Ze_WString& url, const Ze_Buffer& body, Ze_Result& result);
    // Replaces the items with the images of a package in either form (an
    // "SK" package or a resource file) and marks the list loaded. Answers
    // the number of images read.
    int ReadPackage(const unsigned char* body, long length);

    // ---- state
    // The context the list reports to; also the requester's context.
    void SetContext(Ze_Context* context) noexcept { Initialize(context); }
    const Ze_WString& GetKey() const noexcept { return m_key; }
    void SetKey(const Ze_WString& key) { m_key = key; }
    int IsLoadCompletedData() const noexcept { return m_loaded; }
    // The server's error of the last failed package (-1 when the reply was
    // not a readable error document).
    int GetErrorCode() const noexcept { return m_errorCode; }
    const Ze_WString& GetErrorMsg() const noexcept { return m_errorMsg; }

    // ---- bitmaps
    // The shared bitmap of the first item whose id equals id without regard
    // to case, one more use counted; null when no item has that id.
    osl::HBITMAP CreateBitmap(const Ze_WString& id);
    // Gives back one use of bitmap: 1 when an item held it, else 0.
    int DestroyBitmap(osl::HBITMAP bitmap);
    // Appends every item's id in order; answers the string list's count.
    int GetIDStrList(Ze_WStrList& ids) const;

    // ---- the items
    int Count() const noexcept { return m_items.Count(); }
    // Null out of range.
    const Ze_ImageItem* GetItem(int index) const;
    // A writable item (a shared one is first copied), null out of range.
    Ze_ImageItem* GetSafeItem(int index);
    // The item, or a shared empty item out of range.
    const Ze_ImageItem& operator[](int index) const;
    // Copies of item stored, appended or inserted; the Link forms share the
    // caller's pooled item instead. Answer the index, or -1.
    int Set(int index, const Ze_ImageItem& item);
    int SetLink(int index, Ze_ImageItem* item);
    int Add(const Ze_ImageItem& item);
    int Insert(int index, const Ze_ImageItem& item);
    int AddLink(Ze_ImageItem* item);
    int InsertLink(int index, Ze_ImageItem* item);
    // Take or append the other list's items; null changes nothing. Answer
    // the new count.
    int Assign(const Ze_ImageItemList* other);
    int Append(const Ze_ImageItemList* other);
    Ze_ImageItemList& operator+=(const Ze_ImageItemList& other);
    // Drops every item (and so every bitmap nobody shares).
    void RemoveAll() { m_items.Clear(); }

private:
    // An error reply (an XML document when isDocument, else an error page):
    // the server's error, then the two messages in result.
    void TakeErrorReply(const Ze_WString& url, const Ze_Buffer& body, bool isDocument, Ze_Result& result);

    // The item entries, with the sharing forms of assignment open to the list.
    class Items : public Ze_ObjList {
    public:
        using Ze_ObjList::AppendList;
        using Ze_ObjList::AssignList;
        using Ze_ObjList::Ze_ObjList;
    };

    Items m_items;
    Ze_WString m_key;
    Ze_WString m_errorMsg;
    int m_errorCode = 0;
    int m_loaded = 0;
};

// The two package forms, read from untrusted bytes: each appends the images
// it finds to list and answers how many it appended. Reading stops at the
// first record that does not fit; it never reads outside the bytes given.
int ZeReadSkImagePackage(const unsigned char* body, long length, Ze_ImageItemList& list);
int ZeReadResourceImages(const unsigned char* body, long length, Ze_ImageItemList& list);
