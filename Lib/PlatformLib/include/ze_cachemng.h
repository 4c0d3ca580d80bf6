// Ze_CacheMng: the cache manager's cache files. Replies are kept below a
// cache directory of the device so that forms, scripts, image packages and
// dataset replies can be used again; in real mode each file carries a
// 60-byte header (level, session mark, validators) before the compressed
// body, outside real mode the bare reply.
//
// The request engine lives in the same class: the list of live requests,
// the lock that serialises stopping and clearing them, and the
// user-interface halves of a request (delivery, release, stop).
//
// Threads: files are written on the user-interface thread and read on
// worker threads. Every write goes to a temporary file that is renamed
// into place under the file lock, so a reader sees the old file or the new
// one, whole. The configuration (directories, device, real mode) is set
// before the first request and only read afterwards.
#pragma once

#include <atomic>
#include <ctime>

#include "osl/kernel/thread_annotations.h"
#include "ze_buffer.h"
#include "ze_cachelevel.h"
#include "ze_commparam.h"
#include "ze_pool.h"
#include "ze_string.h"

class Ze_AppGroup;
class Ze_AppGroupList;
class Ze_CommBase;
class Ze_Context;
class Ze_File;
class Ze_ProtocolAdpWrap;
class Ze_ProtocolAdpWrapMng;
class Ze_ProtocolObject;

// What the program initialises the request engine with.
struct Ze_CacheInitInfo {
    Ze_WString baseURL;
    Ze_WString cacheDir;
    Ze_WString scriptPath;
    Ze_ProtocolAdpWrapMng* adapters = nullptr;
    int waitTime = 30;
    int retryCount = 2;
    // Form of cached transaction replies: non-zero XML stream, 0 binary.
    int xmlFormat = 0;
};

class Ze_CacheMng {
public:
    // The size of the header in front of a real-mode cache file.
    static constexpr int kHeaderSize = 60;
    // ReadCacheFile's answer for a file that is there but damaged: the
    // caller deletes it and asks the server without validators.
    static constexpr int kDamagedFile = -2;

    Ze_CacheMng();
    virtual ~Ze_CacheMng();
    Ze_CacheMng(const Ze_CacheMng&) = delete;
    Ze_CacheMng& operator=(const Ze_CacheMng&) = delete;

    // ---- configuration
    // The cache directory (a device path); the root of every cache file.
    void SetBaseDir(const Ze_WString& directory) { m_cacheDir = directory; }
    Ze_WString GetCacheDir() const { return m_cacheDir; }
    // Directory of the script companions of local form fragments.
    void SetScriptPath(const Ze_WString& path) { m_scriptPath = path; }
    const Ze_WString& GetScriptPath() const { return m_scriptPath; }
    // Device name and screen size ("Palm PC2", "240x320" until set); they
    // name the device sub-directory of script replies.
    void SetDeviceInfo(const Ze_WString& device, const Ze_WString& resolution);
    // The process-wide real-mode flag of the platform manager (1 at start).
    // The manager owns the flag and copies it here whenever it changes.
    void SetRealMode(int realMode) { m_realMode.store(realMode ? 1 : 0, std::memory_order_relaxed); }
    int IsRealMode() const { return m_realMode.load(std::memory_order_relaxed); }

    // ---- the request engine's settings (user-interface thread, before
    // the requests that read them start)
    // Takes every setting of info and clears the stop flag: 1. The cache
    // directory is cleared of the temporary files that writes killed
    // before their end left there before this manager was made.
    int Init(const Ze_CacheInitInfo& info);
    void SetBaseURL(const Ze_WString& url) { m_baseURL = url; }
    const Ze_WString& GetBaseURL() const noexcept { return m_baseURL; }
    // "Aldervane 1.0;" + device + ";" + screen size: the adapters' agent
    // name and the key of the groups' image lists.
    const Ze_WString& GetAgentInfo() const noexcept { return m_agent; }
    int GetMaxWaitTime() const noexcept { return m_waitTime; }
    int GetRetryCnt() const noexcept { return m_retryCount; }
    int GetXmlFormat() const noexcept { return m_xmlFormat; }
    int GetStopStatus() const noexcept { return m_stopStatus; }
    const Ze_WString& GetHttpErrorURL() const noexcept { return m_errorURL; }
    int GetTransactionError() const noexcept { return 0; }
    const Ze_WString& GetTransactionErrorMsg() const noexcept { return m_transactionErrorMsg; }
    // The group group-relative form and script URLs are mapped through.
    void SetAppGroup(Ze_AppGroup* group) noexcept { m_currentGroup = group; }
    Ze_AppGroup* GetCurrentAppGroup() const noexcept { return m_currentGroup; }
    void SetDataGroupList(Ze_AppGroupList* groups) noexcept { m_dataGroups = groups; }
    Ze_ProtocolAdpWrapMng* GetAdapterManager() const noexcept { return m_adapters; }
    // scheme + "://" + the rest of url resolved against the base URL: 1.
    int MakeFullPathFromBaseURL(Ze_WString& out, const char16_t* url) const;

    // ---- starting requests (user-interface thread). Errors found before
    // a request starts are returned; a threaded request answers OK and its
    // outcome reaches the requester with the reply.
    // A form, definition or script.
    Ze_Result GetScript(Ze_CommBase* requester, const char16_t* url, Ze_VariableList& variables, int useGroup,
                        int forceSession);
    // A file of a given group (sub-forms, external scripts, image packages).
    Ze_Result GetAppGroup(Ze_CommBase* requester, Ze_VariableList& variables, Ze_AppGroup* group, const char16_t* path);
    // A transaction or dataset load.
    Ze_Result GetDataset(Ze_CommBase* requester, const Ze_WString& serviceId, const Ze_WString& url,
                         const Ze_WString& inSpec, const Ze_DatasetList* inDatasets, const Ze_IntList* saveTypes,
                         const Ze_WString& outSpec, const Ze_WString& arguments, const Ze_WString& callback,
                         Ze_VariableList& variables);
    // The download of GetScript run to its end in the calling thread,
    // without requester and delivery; the caller writes the cache file.
    Ze_Result GetSyncScript(Ze_AppGroup* group, const char16_t* url, Ze_VariableList& variables, Ze_Buffer& reply,
                            Ze_WString& eTag, int& session, Ze_WString& lastModified, int useGroup, int forceSession);

    // ---- the adapter's properties (1, 0 and 1 without an adapter)
    static int IsUseCache(Ze_ProtocolAdpWrap* adapter);
    static int IsSync(Ze_ProtocolAdpWrap* adapter);
    static int IsUseWaitCursor(Ze_ProtocolAdpWrap* adapter);

    // ---- server answers
    // The code of an HTTP status: 400 0x83b04009, 404 0x83b04010, 405
    // 0x83b04011, 500 0x83b04012, 503 0x83b04013, other 4xx 0x83b04014,
    // other 5xx 0x83b04015, anything else 0.
    static long GetHttpReturnError(int status);
    // Reads the server's error document: 1 when it carries ErrorCode and
    // ErrorMsg. Otherwise 0, with code 0x83b03017 and the whole reply as
    // text in the process code page as message.
    static int GetWebListnerError(const Ze_Buffer& reply, int& code, Ze_WString& message);

    // ---- requests (user-interface thread)
    // Hands one reply part of the request to its requester, then writes the
    // cache file; a stopped request gets nothing.
    void RunMainThread(Ze_CommParam* request);
    // Frees a finished request: code 0, or -1 when it is not in the list.
    Ze_Result DeleteCommParam(Ze_CommParam* request);
    // 1 while the request is in the list and is the one of that serial.
    int IsLiveRequest(const Ze_CommParam* request, unsigned long serial) const;
    // Stops the requests of the context (null: all of them).
    void Stop(Ze_Context* context, int startScripts);
    // Stops and joins the workers of the context's requests.
    void KillThread(Ze_Context* context);
    // Stops, waits for and frees the requests of the context's requesters
    // (or of one requester); one whose reply is being handed over is only
    // stopped.
    void EndRequests(const Ze_Context* context);
    void EndRequests(const Ze_CommBase* requester);
    // The same for every request handed over through the window context
    // (the form of a window and every sub-form inside it, also one that
    // has ended and waits to be freed): before the window's form is freed,
    // so that no worker still calls it.
    void EndRequestsOfWindow(const Ze_Context* window);
    // Stops and joins every worker, then frees every request.
    void Clear();
    Ze_CommThreadList& GetRequests() noexcept { return m_requests; }
    // Held by a request's Stop and Clear.
    Ze_ThreadMutex& GetRequestLock() noexcept { return m_requestLock; }
    // The protocol object the scheme's adapter makes for one request, and
    // its hand-back: null or 0 without an adapter.
    Ze_ProtocolObject* CreateProtocolObject(const Ze_WString& scheme);
    int DestroyProtocolObject(const Ze_WString& scheme, Ze_ProtocolObject* object);
    // The cache file of a delivered reply; see Ze_CommParam::WriteCacheFile.
    void WriteCacheFile(Ze_CommParam* request);

    // ---- worker halves (the request's worker thread, or the caller)
    // A form, script or file: from the cache file when its level allows,
    // else through the protocol object. The outcome is in the request.
    Ze_Result GetScript(Ze_CommParam* request);
    // A transaction or dataset load, and a further part of its reply.
    Ze_Result GetDataset(Ze_CommParam* request);
    Ze_Result GetNextData(Ze_CommParam* request);

    // ---- names and paths
    // The percent-encoded Base64 of an 8-byte XOR digest of the text's
    // units: the file name of hash-named (dataset) replies.
    static Ze_WString MakeHashString(const Ze_WString& text);
    // The directory of a file: the cache directory, the group directory
    // below it, and the device sub-directory below that when asked for and
    // both device name and size are set. Empty when the group directory is
    // not a plain name.
    Ze_WString MakeCacheDirectory(const Ze_WString& groupDirectory, int deviceDirectory) const;
    // The whole path of a cache file. Empty when any component could lead
    // outside the cache directory (separators, "." or ".." as a name).
    Ze_WString MakeCacheFilePath(const Ze_WString& name, const Ze_WString& groupDirectory, const Ze_WString& extension,
                                 const Ze_WString& arguments, int hashName, int deviceDirectory) const;
    // The path of the request's cache file; empty for no request; for a
    // "file" request its own location, "file://" and its URL.
    Ze_WString GetCacheFilePath(Ze_CommParam* request) const;

    // ---- cache files
    // Writes a reply after its delivery: the bytes written, the body length
    // when only the session mark was set, -1 when the file cannot be made.
    int WriteCacheFile(const Ze_WString& name, const Ze_WString& groupDirectory, const Ze_WString& extension,
                       const Ze_WString& arguments, const Ze_Buffer& body, int hashName, int deviceDirectory,
                       ZE_CACHELEVEL level, const Ze_WString& eTag, int session, const Ze_WString& lastModified,
                       int compress);
    // Reads a cached reply before a transfer: the body length, 0 or less
    // when there is no usable file. A file of another request or (in real
    // mode) a file shorter than its header is absent; a damaged one (in
    // real mode) answers kDamagedFile. The validators and session mark are
    // taken only from a usable file.
    int ReadCacheFile(const Ze_WString& name, const Ze_WString& characterSetName, const Ze_WString& groupDirectory,
                      const Ze_WString& extension, const Ze_WString& arguments, Ze_Buffer& body,
                      Ze_WString& lastModified, int hashName, int deviceDirectory, ZE_CACHELEVEL& level,
                      Ze_WString& eTag, int& session);
    // Deletes the file of that path: 1 when deleted, 0 otherwise.
    int DeleteCacheFile(const Ze_WString& name, const Ze_WString& groupDirectory, const Ze_WString& extension,
                        const Ze_WString& arguments, int hashName, int deviceDirectory) ZE_EXCLUDES(m_fileLock);

    // ---- the header
    // Splits a cache file into header fields and body: 0 for a file under
    // 60 bytes, -1 for a header that names no level, else 1. A file
    // without the magic is a bare body (validators empty, session 0, level
    // unchanged); with it, a level other than 1 replaces level.
    static int GetCacheInfo(const Ze_Buffer& file, ZE_CACHELEVEL& level, Ze_WString& eTag, int& session,
                            Ze_WString& lastModified, Ze_Buffer& body);
    // A real-mode cache file as the reader takes it: the header split off
    // and the body expanded. The body length; 0 for a file under 60 bytes;
    // -1 with expectedKey for a header without that key (files of hashed
    // names keep the whole name and arguments behind the header);
    // kDamagedFile for a header naming no level or a broken key block, a
    // header with no body, a body of 18 bytes or more behind a header that
    // is no whole compressed container, or a damaged container. Every
    // failure leaves body empty and the fields untouched.
    static int DecodeCacheFile(const Ze_Buffer& file, ZE_CACHELEVEL& level, Ze_WString& eTag, int& session,
                               Ze_WString& lastModified, Ze_Buffer& body, const Ze_WString* expectedKey = nullptr);
    // out = the header (validators in the process code page, cut to their
    // fields) followed by body; 1, or 0 (out untouched) for level none.
    static int SetCacheInfo(const Ze_Buffer& body, ZE_CACHELEVEL level, const Ze_WString& eTag, int session,
                            const Ze_WString& lastModified, Ze_Buffer& out);

    // ---- file access
    // Reads a file whole; a form fragment (".sxml") is wrapped into a
    // window document with its script companion. The length, or -1.
    int LoadFile(const Ze_WString& path, const Ze_WString& characterSetName, Ze_Buffer& out) const;
    // Replaces the file with the whole buffer (size is not used): the bytes
    // written, or -1.
    int SaveFile(const Ze_WString& path, const Ze_Buffer& buffer, long size) ZE_EXCLUDES(m_fileLock);
    // The whole file: its size, 0 for an empty file, -1 when unreadable.
    static int GetFileData(const Ze_WString& path, Ze_Buffer& out);

    // ---- session marks
    // Sets the session byte of a file whose header has level 3 or 1: 1
    // when written, else 0.
    int InitSessionFile(const Ze_WString& path, int mark) ZE_EXCLUDES(m_fileLock);
    // 1 when the file has a header of level 3 or 1, else 0.
    static int IsSessionFile(const Ze_WString& path);
    // Marks every such file below the directory as not fetched in this run:
    // 0, or -1 for an empty directory.
    long InitSessionFiles(const Ze_WString& directory);

    // ---- maintenance
    // Empties the directory: files are deleted, sub-directories emptied and
    // removed, links removed without being followed. 0, or -1 for an empty
    // path, a directory outside the cache directory or the cache
    // directory's own ancestors.
    long DeleteDirnFiles(const Ze_WString& directory) ZE_EXCLUDES(m_fileLock);
    // Deletes every file below the group's directory (the cache directory
    // itself for an empty prefix); directories stay, links are removed
    // without being followed. 0, or -1 when there is no such directory or
    // the prefix is not a plain name. The request engine's
    // DeleteFiles(group) passes the group's prefix.
    long DeleteGroupFiles(const Ze_WString& prefix) ZE_EXCLUDES(m_fileLock);
    // Makes the directory and its missing parents: 0, or non-zero.
    static long MakeDir(const Ze_WString& directory);
    // The file's write time as "Sun, 6 Jan 2026 10:05:00 GMT"; empty when
    // the file has none.
    static Ze_WString GetFileDateString(const Ze_File& file);

private:
    // Puts the bytes in place of the file through a temporary file: the
    // bytes written, or -1 (the old file then stays as it was).
    static int ReplaceFile(const Ze_WString& path, const Ze_Buffer& bytes);
    // Rewrites the session byte of the file's header.
    int MarkSession(const Ze_WString& path, int mark) ZE_REQUIRES(m_fileLock);
    // Empties a directory; links are removed, never followed. With
    // removeDirectories 0 the sub-directories stay, emptied of files.
    static void DeleteEntries(const Ze_WString& directory, int removeDirectories);
    // Removes the temporary files below the cache directory that were
    // last written before this manager was made and that no writer holds.
    void RemoveLeftTemporaries() const;

    // The request's adapter wrapper (the one whose id is its scheme).
    Ze_ProtocolAdpWrap* FindAdapter(const Ze_WString& scheme) const;
    // A new request for requester, filled with what every starter sets,
    // with its protocol object made; null with the reason in result.
    Ze_CommParam* TakeRequest(Ze_CommBase* requester, Ze_VariableList& variables, const Ze_WString& scheme,
                              const Ze_WString& url, const Ze_WString& groupDirectory, unsigned int codePage,
                              Ze_Result& result);
    // Runs the request here or on its worker, as the adapter says.
    Ze_Result StartRequest(Ze_CommParam* request);

    Ze_WString m_baseURL;
    Ze_WString m_agent;
    Ze_WString m_errorURL;
    Ze_WString m_transactionErrorMsg;
    Ze_AppGroup* m_currentGroup = nullptr;
    Ze_AppGroupList* m_dataGroups = nullptr;
    Ze_ProtocolAdpWrapMng* m_adapters = nullptr;
    int m_waitTime = 30;
    int m_retryCount = 2;
    int m_xmlFormat = 0;
    int m_stopStatus = 0;
    // Made before and destroyed after the requests that take it.
    Ze_ThreadMutex m_requestLock;
    // Every live request; changed on the user-interface thread only.
    Ze_CommThreadList m_requests;
    Ze_WString m_cacheDir;
    Ze_WString m_device;
    Ze_WString m_resolution;
    Ze_WString m_scriptPath;
    // Read by worker threads while the user-interface thread may set it.
    std::atomic<int> m_realMode{1};
    // Held while a cache file is replaced, so that two writes of one file
    // never race on its temporary name's content or its session byte.
    Ze_ThreadMutex m_fileLock;
    // When this manager was made: no temporary file written before then
    // is one of this process's writes.
    timespec m_madeAt{};
};
