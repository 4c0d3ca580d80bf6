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

#include "osl/kernel/thread_annotations.h"
#include "ze_buffer.h"
#include "ze_cachelevel.h"
#include "ze_commparam.h"
#include "ze_pool.h"
#include "ze_string.h"

class Ze_Context;
class Ze_File;
class Ze_ProtocolObject;

class Ze_CacheMng {
public:
    // The size of the header in front of a real-mode cache file.
    static constexpr int kHeaderSize = 60;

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

    // ---- cache files
    // Writes a reply after its delivery: the bytes written, the body length
    // when only the session mark was set, -1 when the file cannot be made.
    int WriteCacheFile(const Ze_WString& name, const Ze_WString& groupDirectory, const Ze_WString& extension,
                       const Ze_WString& arguments, const Ze_Buffer& body, int hashName, int deviceDirectory,
                       ZE_CACHELEVEL level, const Ze_WString& eTag, int session, const Ze_WString& lastModified,
                       int compress);
    // Reads a cached reply before a transfer: the body length, 0 or less
    // when there is no usable file. A file of another request, a damaged
    // body or (in real mode) a file shorter than its header is absent.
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
    // and the body expanded. The body length; 0 for a file under 60 bytes
    // and -1 for a header naming no level, a damaged container or, with
    // expectedKey, a header without that key (files of hashed names keep
    // the whole name and arguments behind the header), all with body
    // empty and the fields untouched.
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
};
