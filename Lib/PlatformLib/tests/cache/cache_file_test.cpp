// Cache files on a device root: what each mode writes, reading back, files
// that must count as absent, a failed write, session marks, emptying the
// cache, the temporary files of killed writes cleared at opening, and
// reading a file while it is rewritten.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <regex>
#include <thread>

#include "cache/cache_fixture.h"
#include "ze_cachemng.h"
#include "ze_file.h"

namespace {

// Joins name and arguments without a separator, as the key stored in a hashed file: "ab-----c" and
// "id=1" give "ab-----cid=1", 12 units or 24 bytes of UTF-16.
Ze_WString KeyOf(const Ze_WString& name, const Ze_WString& arguments) {
    Ze_WString key = name;
    key += arguments;
    return key;
}

// Where the fixture's request for "forms/start.xml" lands: the group and the device directory form
// the path, and the request's own "forms/" is dropped.
const char* const kStartFile = "Cache/main/Palm PC2.240x320/start.xml";

// Builds repetitive text that shrinks well when compressed. Each id is the length so far modulo
// 97, so the rows begin with ids 0, 24 and 49, and the same size gives the same text on every
// call. The last row is cut to hit the size exactly.
std::string Compressible(std::size_t size) {
    std::string text;
    while (text.size() < size)
        text += "<row id=\"" + std::to_string(text.size() % 97) + "\">value</row>\n";
    return text.substr(0, size);
}

// The defaults double as markers: a session still at -1 after a read shows that ReadCacheFile did
// not set it.
struct ReadResult {
    int length = 0;
    std::string body;
    ZE_CACHELEVEL level = ZE_CACHE_DEFAULT;
    std::string eTag;
    std::string lastModified;
    int session = -1;
};

// Fixes the request's name, extension and validators, so that a test varies just the body, level,
// session, compression and group. Write and Read must pass the same name, group, extension,
// arguments and flags, or they would address different files.
class CacheFiles : public CacheFixture {
protected:
    int Write(const std::string& body, ZE_CACHELEVEL level, int session = 0, int compress = 1,
              const char16_t* group = u"main") {
        // The two numbers after the body choose the path: the first asks for a hashed file name,
        // the second for the device directory below the group.
        return cache_.WriteCacheFile(Ze_WString(u"forms/start.xml"), Ze_WString(group), Ze_WString(u"xml"),
                                     Ze_WString(), Bytes(body), 0, 1, level, Ze_WString(u"\"tag-1\""), session,
                                     Ze_WString(u"Mon, 14 Dec 2026 10:00:00 GMT"), compress);
    }
    ReadResult Read(ZE_CACHELEVEL level = ZE_CACHE_DEFAULT, const char16_t* group = u"main") {
        // The level goes in as the caller's choice and comes back as what the read made of it,
        // since r.level is passed by reference.
        ReadResult r;
        r.level = level;
        Ze_Buffer body;
        Ze_WString eTag, date;
        r.length = cache_.ReadCacheFile(Ze_WString(u"forms/start.xml"), Ze_WString(u"utf-8"), Ze_WString(group),
                                        Ze_WString(u"xml"), Ze_WString(), body, date, 0, 1, r.level, eTag, r.session);
        r.body = Text(body);
        // The pointer is used only when the converted text has a length, because a std::string
        // must not be built from a null pointer. The temporary lives until the end of the
        // statement, long enough for the copy.
        r.eTag = Ze_AString(eTag).GetLength() ? static_cast<const char*>(Ze_AString(eTag)) : "";
        r.lastModified = Ze_AString(date).GetLength() ? static_cast<const char*>(Ze_AString(date)) : "";
        return r;
    }
};

TEST_F(CacheFiles, RealModeStaticFileIsHeaderThenContainerAndReadsBack) {
    const std::string reply = Compressible(1000);
    ASSERT_GT(Write(reply, ZE_CACHE_STATIC), 0);
    const std::string file = Get(kStartFile);
    // 62 is the 60-byte header plus the first two container bytes, which the checks below read.
    ASSERT_GT(file.size(), 62u);
    // Two magic bytes 0f 0f, then the level (02) at offset 2 and the session mark (01) at offset
    // 3.
    EXPECT_EQ(ToHex(Bytes(file.substr(0, 4))), "0f0f0201");
    EXPECT_EQ(file.substr(4, 8), std::string("\"tag-1\"\0", 8));
    // The date has 29 characters and a terminating zero, so it fills offsets 28 to 57. The length
    // is given explicitly because the string constructor would otherwise stop at the zero.
    EXPECT_EQ(file.substr(28, 30), std::string("Mon, 14 Dec 2026 10:00:00 GMT\0", 30));
    // Offsets 58 and 59 close the header, the latter being zero because no key follows; ff ac at
    // offset 60 opens the compressed container.
    EXPECT_EQ(ToHex(Bytes(file.substr(58, 4))), "0000ffac");
    EXPECT_LT(file.size(), reply.size());

    const ReadResult r = Read();
    EXPECT_EQ(r.length, 1000);
    EXPECT_EQ(r.body, reply);
    EXPECT_EQ(r.level, ZE_CACHE_STATIC);
    // Write passed session 0, so this 1 comes from the mark in the file.
    EXPECT_EQ(r.session, 1);
    EXPECT_EQ(r.eTag, "\"tag-1\"");
    EXPECT_EQ(r.lastModified, "Mon, 14 Dec 2026 10:00:00 GMT");
}

TEST_F(CacheFiles, WhatEachModeWrites) {
    const struct {
        const char* what;
        int realMode;
        int compress;
        const char16_t* group;
        std::string body;
        std::string file;  // expected content after the header ("" header: none)
        const char* header;
    } cases[] = {
        {"a short reply stays as it is", 1, 1, u"main", "short reply", "short reply", "0f0f0201"},
        {"a reply of a requester named User is bare", 1, 0, u"main", Compressible(300), Compressible(300), ""},
        {"outside real mode the reply is bare", 0, 1, u"main", Compressible(300), Compressible(300), ""},
        {"without a group the header says level 1", 1, 1, u"", "tiny", "tiny", "0f0f0101"},
    };
    for (const auto& c : cases) {
        // Set for each case because all of them share one cache object, and the mode of the
        // previous case would otherwise carry over.
        cache_.SetRealMode(c.realMode);
        // The answer to a write counts the header when there is one: "short reply" gives 11 + 60 =
        // 71, a bare body of 300 bytes gives 300.
        ASSERT_EQ(Write(c.body, ZE_CACHE_STATIC, 0, c.compress, c.group),
                  static_cast<int>(c.file.size()) + (*c.header ? 60 : 0))
            << c.what;
        // An empty group also drops the device directory, although the request asked for it.
        const std::string file = Get(*c.group ? kStartFile : "Cache/start.xml");
        if (*c.header) {
            EXPECT_EQ(ToHex(Bytes(file.substr(0, 4))), c.header) << c.what;
            EXPECT_EQ(file.substr(60), c.file) << c.what;
        } else {
            EXPECT_EQ(file, c.file) << c.what;
        }
        const ReadResult r = Read(ZE_CACHE_STATIC, c.group);
        EXPECT_EQ(r.body, c.body) << c.what;
        EXPECT_EQ(r.length, static_cast<int>(c.body.size())) << c.what;
    }
}

// Distinguishes three answers: 0 for a file too short to hold a header and a body format,
// kDamagedFile for a full header whose rest cannot be used, and a negative value for a missing
// file. Each case overwrites the same path, starting from one good file.
TEST_F(CacheFiles, UntrustedFilesReadAsAbsent) {
    ASSERT_GT(Write(Compressible(2000), ZE_CACHE_STATIC), 0);
    const std::string good = Get(kStartFile);
    const std::string header = good.substr(0, Ze_CacheMng::kHeaderSize);
    std::string damaged = good;
    // XOR with a nonzero value changes the byte whatever it was, so the case cannot pass on an
    // unchanged file.
    damaged[good.size() / 2] = static_cast<char>(damaged[good.size() / 2] ^ 0x55);
    std::string noLevel = good;
    // Offset 2 holds the level; the rest of the file stays valid, so the level alone must cause
    // the refusal.
    noLevel[2] = '\x07';
    std::string noise;
    // A fixed seed makes the same 300 bytes on every run, and unsigned overflow wraps by
    // definition. Bits 16 to 23 of each step are taken.
    for (unsigned seed = 7; noise.size() < 300; seed = seed * 1103515245u + 12345u)
        noise += static_cast<char>(seed >> 16);
    constexpr int kAbsent = 0;
    constexpr int kDamaged = Ze_CacheMng::kDamagedFile;
    const struct {
        const char* what;
        std::string file;
        int answer;
    } cases[] = {
        {"a bare file under 60 bytes", "<window>short</window>", kAbsent},
        {"a header cut short", good.substr(0, 59), kAbsent},
        {"an empty file", "", kAbsent},
        {"a header without a body", header, kDamaged},
        {"a container cut short", good.substr(0, good.size() - 5), kDamaged},
        {"a container whose bytes changed", damaged, kDamaged},
        {"a header that names no level", noLevel, kDamaged},
        {"zeros behind the header", header + std::string(300, '\0'), kDamaged},
        {"other bytes behind the header", header + noise, kDamaged},
    };
    for (const auto& c : cases) {
        Put(kStartFile, c.file);
        const ReadResult r = Read();
        EXPECT_EQ(r.length, c.answer) << c.what;
        EXPECT_TRUE(r.body.empty()) << c.what;
        // The header's validators must not be sent for a body not used.
        EXPECT_EQ(r.eTag, "") << c.what;
        EXPECT_EQ(r.lastModified, "") << c.what;
        // Still the value set in ReadResult: a refused file must not touch the session.
        EXPECT_EQ(r.session, -1) << c.what;
    }
    std::filesystem::remove(Host(kStartFile));
    EXPECT_LT(Read().length, 0);
}

TEST_F(CacheFiles, HashedFilesAnswerOnlyTheRequestTheyWereWrittenFor) {
    // Units 0 and 7 fall into one lane of the digest: both names give one file.
    const Ze_WString first(u"ab-----c"), second(u"cb-----a"), arguments(u"id=1");
    const Ze_WString group(u"data"), extension(u"dat");
    // The rest of the test depends on this collision. If the digest changes and the names no
    // longer share a path, the second read would be absent for the wrong reason, so the test stops
    // here.
    ASSERT_EQ(cache_.MakeCacheFilePath(first, group, extension, arguments, 1, 0)
                  .Compare(cache_.MakeCacheFilePath(second, group, extension, arguments, 1, 0)),
              0);
    // Folds a missing, short or damaged file into one word, since here it matters only whether the
    // body was served.
    const auto read = [&](const Ze_WString& name) {
        Ze_Buffer body;
        Ze_WString eTag, date;
        ZE_CACHELEVEL level = ZE_CACHE_STATIC;
        int session = 0;
        const int length = cache_.ReadCacheFile(name, Ze_WString(u"utf-8"), group, extension, arguments, body, date, 1,
                                                0, level, eTag, session);
        return length > 0 ? Text(body) : std::string("absent");
    };
    const std::string reply = Compressible(500);
    ASSERT_GT(cache_.WriteCacheFile(first, group, extension, arguments, Bytes(reply), 1, 0, ZE_CACHE_STATIC,
                                    Ze_WString(), 0, Ze_WString(), 1),
              0);
    EXPECT_EQ(read(first), reply);
    // The path is the same, so the refusal has to come from the key stored in the file.
    EXPECT_EQ(read(second), "absent");

    // The key lies between header and body: a header without one, or a key
    // block running past the end, is no file of a hashed name.
    const std::string relative =
        "Cache/data/" + std::string(Ze_AString(Ze_CacheMng::MakeHashString(KeyOf(first, arguments)))) + ".dat";
    const std::string file = Get(relative);
    // Offset 59 says that a key follows, and offsets 60 to 63 give its size, low byte first: 0x18
    // = 24 bytes for the 12 units of name and arguments. The key begins at 64 and the body at 64 +
    // 24 = 88.
    ASSERT_EQ(file.substr(59, 5), std::string("\x01\x18\0\0\0", 5));
    // Cuts out the size and the key, offsets 60 to 87, and then clears the flag, which leaves a
    // well-formed file of the kind written for names that are not hashed.
    std::string noKey = file.substr(0, 60) + file.substr(64 + 24);
    noKey[59] = '\0';
    std::string overlong = file;
    // Changes the second size byte, so the size reads 0x7f18 = 32536, far beyond the end of the
    // file.
    overlong[61] = '\x7f';
    for (const std::string& bad : {noKey, overlong}) {
        Put(relative, bad);
        EXPECT_EQ(read(first), "absent");
    }
}

// The text is 97 bytes long, above the 60 below which a bare file counts as absent. Without a
// header there is no stored level or mark, so the caller's level stays and the session becomes 0.
TEST_F(CacheFiles, BareFileWithoutMagicIsTheWholeBody) {
    const std::string bare = "<window>" + std::string(80, 'x') + "</window>";
    Put(kStartFile, bare);
    const ReadResult r = Read(ZE_CACHE_STATIC);
    EXPECT_EQ(r.body, bare);
    EXPECT_EQ(r.session, 0);
    EXPECT_EQ(r.level, ZE_CACHE_STATIC);
}

TEST_F(CacheFiles, FailedWriteLeavesTheOldFile) {
    ASSERT_GT(Write("old reply", ZE_CACHE_STATIC), 0);
    const std::string before = Get(kStartFile);
    // A file size limit makes the write of the temporary file fail, even for
    // a user whom permissions do not stop.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process; when it is ignored, the write returns an
    // error that the cache can handle.
    const sighandler_t handler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, because an unprivileged process could not raise the hard one
    // again. Compression is off below, so the 5000 bytes surely exceed 64.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int written = Write(std::string(5000, 'n'), ZE_CACHE_STATIC, 0, 0);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, handler);
    // Checked after the limit and the handler are restored, so that they cannot disturb the test's
    // own output.
    EXPECT_EQ(written, -1);
    EXPECT_EQ(Get(kStartFile), before);
    // One entry in the directory means that the failed write also removed its temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Host(kStartFile).parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(CacheFiles, SessionMarks) {
    // The device form of kStartFile: the same file, with backslashes and starting at the device
    // root.
    const Ze_WString path(u"\\Cache\\main\\Palm PC2.240x320\\start.xml");
    ASSERT_GT(Write("session reply", ZE_CACHE_SESSION), 0);
    EXPECT_EQ(Ze_CacheMng::IsSessionFile(path), 1);
    EXPECT_EQ(Read().session, 1);

    // At start-up session and level-1 files lose their mark, static ones keep it.
    ASSERT_GT(cache_.WriteCacheFile(Ze_WString(u"s.xml"), Ze_WString(u"main"), Ze_WString(u"xml"), Ze_WString(),
                                    Bytes("static reply"), 0, 0, ZE_CACHE_STATIC, Ze_WString(), 0, Ze_WString(), 1),
              0);
    // Asks for the static level but names no group, so the header says level 1 and the file loses
    // its mark below.
    ASSERT_GT(cache_.WriteCacheFile(Ze_WString(u"d.xml"), Ze_WString(), Ze_WString(u"xml"), Ze_WString(),
                                    Bytes("default reply"), 0, 0, ZE_CACHE_STATIC, Ze_WString(), 0, Ze_WString(), 1),
              0);
    EXPECT_EQ(cache_.InitSessionFiles(Ze_WString(u"\\Cache")), 0);
    // Offset 3 is the session mark; the file itself stays in place with its body.
    EXPECT_EQ(Get(kStartFile)[3], '\0');
    EXPECT_EQ(Get("Cache/d.xml")[3], '\0');
    EXPECT_EQ(Get("Cache/main/s.xml")[3], '\1');
    EXPECT_EQ(cache_.InitSessionFiles(Ze_WString()), -1);

    // An unchanged answer only marks the file again.
    ASSERT_GT(Write("session reply", ZE_CACHE_SESSION), 0);
    cache_.InitSessionFile(path, 0);
    // Session 2 stands for the unchanged answer: the body passed in is not stored. The 12 is the
    // length of "ignored body", while the file keeps its 13-byte reply, as the read below shows.
    EXPECT_EQ(Write("ignored body", ZE_CACHE_SESSION, 2), 12);
    const ReadResult r = Read();
    EXPECT_EQ(r.session, 1);
    EXPECT_EQ(r.body, "session reply");

    // Static and bare files are no session files.
    EXPECT_EQ(Ze_CacheMng::IsSessionFile(Ze_WString(u"\\Cache\\main\\s.xml")), 0);
    EXPECT_EQ(cache_.InitSessionFile(Ze_WString(u"\\Cache\\main\\s.xml"), 0), 0);
    Put("Cache/bare.xml", std::string(100, 'b'));
    EXPECT_EQ(Ze_CacheMng::IsSessionFile(Ze_WString(u"\\Cache\\bare.xml")), 0);
}

// The link inside the cache points outside it, so a deletion that followed links would take
// keep.txt along. The cache directory itself remains, empty.
TEST_F(CacheFiles, EmptyingTheCacheStaysInsideIt) {
    Put("Cache/main/dev/a.xml", "a");
    Put("Cache/b.xml", "b");
    Put("Outside/keep.txt", "keep");
    std::filesystem::create_directory_symlink(Host("Outside"), Host("Cache/main/link"));
    EXPECT_EQ(cache_.DeleteDirnFiles(Ze_WString(u"\\Cache")), 0);
    EXPECT_TRUE(std::filesystem::is_empty(Host("Cache")));
    EXPECT_EQ(Get("Outside/keep.txt"), "keep");

    EXPECT_EQ(cache_.DeleteDirnFiles(Ze_WString()), -1);
    EXPECT_EQ(cache_.DeleteDirnFiles(Ze_WString(u"\\")), -1);
    EXPECT_EQ(cache_.DeleteDirnFiles(Ze_WString(u"\\Outside")), -1);
    // Begins like the cache directory but resolves to its parent, so comparing the start of the
    // path would not be enough.
    EXPECT_EQ(cache_.DeleteDirnFiles(Ze_WString(u"\\Cache\\..")), -1);
    // Even when the root is configured as the cache directory, emptying it is refused.
    cache_.SetBaseDir(Ze_WString(u"\\"));
    EXPECT_EQ(cache_.DeleteDirnFiles(Ze_WString(u"\\")), -1);
    EXPECT_EQ(Get("Outside/keep.txt"), "keep");
}

// A write killed before its rename leaves a temporary file that no other
// write removes; the cache clears those from before it was made when it
// opens, and nothing else.
TEST_F(CacheFiles, OpeningRemovesTemporariesLeftBeforeTheCacheWasMade) {
    // A file goes only if it lies in the cache, its name has the leading dot, the six-character
    // part and ".tmp", and it is older than the cache object. Each case that stays breaks one of
    // these conditions.
    const struct {
        const char* path;
        // An hour to either side keeps the outcome independent of the test's running time and of
        // coarse file times.
        int secondsFromNow;
        bool stays;
    } cases[] = {
        {"Cache/main/Palm PC2.240x320/.start.xml.a1B2c3.tmp", -3600, false},
        {"Cache/.list.bin.Q1w2E3.tmp", -3600, false},
        {"Cache/main/.start.xml.d4E5f6.tmp", 3600, true},  // written since: a live write's
        {"Cache/main/start.xml.a1B2c3.tmp", -3600, true},
        {"Cache/main/notes.tmp", -3600, true},
        {"Outside/.start.xml.a1B2c3.tmp", -3600, true},
    };
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    for (const auto& c : cases) {
        Put(c.path, "x");
        timespec times[2] = {now, now};
        times[0].tv_sec += c.secondsFromNow;
        // Index 1 is the modification time and index 0 the access time; both get the shifted
        // value.
        times[1] = times[0];
        ASSERT_EQ(::utimensat(AT_FDCWD, Host(c.path).c_str(), times, 0), 0) << c.path;
    }
    Ze_CacheInitInfo info;
    info.cacheDir = u"\\Cache";
    EXPECT_EQ(cache_.Init(info), 1);
    for (const auto& c : cases)
        EXPECT_EQ(Exists(c.path), c.stays) << c.path;
}

// Unlike DeleteDirnFiles, this leaves the directories standing: "dev" is emptied but kept. The
// link is removed as an entry, without touching what it points to.
TEST_F(CacheFiles, DeletingAGroupsFilesKeepsItsDirectoriesAndOtherGroups) {
    Put("Cache/main/dev/a.xml", "a");
    Put("Cache/main/b.xml", "b");
    Put("Cache/other/c.xml", "c");
    Put("Outside/keep.txt", "keep");
    std::filesystem::create_directory_symlink(Host("Outside"), Host("Cache/main/link"));
    EXPECT_EQ(cache_.DeleteGroupFiles(Ze_WString(u"main")), 0);
    EXPECT_TRUE(std::filesystem::is_empty(Host("Cache/main/dev")));
    EXPECT_FALSE(Exists("Cache/main/b.xml"));
    // Asks about the link itself, not its target, which still exists.
    EXPECT_FALSE(std::filesystem::is_symlink(Host("Cache/main/link")));
    EXPECT_EQ(Get("Outside/keep.txt"), "keep");
    EXPECT_EQ(Get("Cache/other/c.xml"), "c");
    // As a path component this group would lead out of the cache directory, so it is refused.
    EXPECT_EQ(cache_.DeleteGroupFiles(Ze_WString(u"..")), -1);
    EXPECT_EQ(Get("Outside/keep.txt"), "keep");
}

TEST_F(CacheFiles, DeleteCacheFileRemovesOnlyThatFile) {
    ASSERT_GT(Write("reply", ZE_CACHE_STATIC), 0);
    Put("Cache/main/other.xml", "other");
    // The flags 0 and 1 must match those of Write, since the path is worked out from the request
    // again.
    EXPECT_EQ(cache_.DeleteCacheFile(Ze_WString(u"forms/start.xml"), Ze_WString(u"main"), Ze_WString(u"xml"),
                                     Ze_WString(), 0, 1),
              1);
    EXPECT_FALSE(Exists(kStartFile));
    EXPECT_TRUE(Exists("Cache/main/other.xml"));
}

TEST_F(CacheFiles, FormFragmentsAreWrappedWithTheirScript) {
    cache_.SetScriptPath(Ze_WString(u"\\Scripts"));
    // The script is looked up by the part before the first dot: f.v1.sxml takes f.js from the
    // script directory. g.sxml has no such script, so its window gets no script element.
    Put("Forms/f.v1.sxml", "<button id=\"b\"/>");
    Put("Scripts/f.js", "var x = 1;");
    Put("Forms/g.sxml", "<edit/>");
    Ze_Buffer out;
    EXPECT_GT(cache_.LoadFile(Ze_WString(u"\\Forms\\f.v1.sxml"), Ze_WString(u"utf-8"), out), 0);
    EXPECT_EQ(Text(out),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<window>\n<button id=\"b\"/>\n<script>\n<![CDATA[\n"
              "var x = 1;\n]]>\n</script>\n</window>\n");
    // The buffer still holds the previous form, so this also shows that LoadFile replaces the
    // contents instead of appending. The encoding argument appears in the XML declaration.
    EXPECT_GT(cache_.LoadFile(Ze_WString(u"\\Forms\\g.sxml"), Ze_WString(u"euc-kr"), out), 0);
    EXPECT_EQ(Text(out), "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\n<window>\n<edit/>\n</window>\n");

    Put("Forms/plain.xml", "<window/>");
    // The name has no extension and still finds plain.xml; 9 is the length of "<window/>", which
    // is returned unwrapped.
    EXPECT_EQ(cache_.LoadFile(Ze_WString(u"\\Forms\\plain"), Ze_WString(u"utf-8"), out), 9);
    EXPECT_EQ(Text(out), "<window/>");
    EXPECT_EQ(cache_.LoadFile(Ze_WString(u"\\Forms\\missing.xml"), Ze_WString(u"utf-8"), out), -1);
}

TEST_F(CacheFiles, FileDateInHttpForm) {
    Put("Cache/dated.xml", "x");
    Ze_File file;
    ASSERT_EQ(file.Open(u"\\Cache\\dated.xml", "rb"), 0);
    const Ze_AString text(Ze_CacheMng::GetFileDateString(file));
    // The file was written just now, so only the form can be checked, not a fixed date. The day
    // may have one or two digits.
    EXPECT_TRUE(std::regex_match(static_cast<const char*>(text),
                                 std::regex("(Sun|Mon|Tue|Wed|Thu|Fri|Sat), [0-9]{1,2} "
                                            "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9]{4} "
                                            "[0-9]{2}:[0-9]{2}:[0-9]{2} GMT")))
        << static_cast<const char*>(text);
    // A file that was not opened gives an empty text instead of a made-up date.
    EXPECT_TRUE(Ze_CacheMng::GetFileDateString(Ze_File()).IsEmpty());
}

TEST_F(CacheFiles, ReaderSeesOldOrNewFileWhole) {
    const std::string first = Compressible(4000);
    const std::string second = Compressible(9000);
    ASSERT_GT(Write(first, ZE_CACHE_STATIC), 0);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        // Alternates the two replies, the 9000-byte one first, so that most writes change the size
        // of the file under the reader.
        for (int i = 0; i < 100; ++i)
            Write(i % 2 ? first : second, ZE_CACHE_STATIC);
        done = true;
    });
    int reads = 0;
    // The second condition guarantees one read even if the writer finishes before the loop starts;
    // otherwise the test could pass without checking anything.
    while (!done || reads == 0) {
        const ReadResult r = Read();
        ASSERT_TRUE(r.body == first || r.body == second) << "read " << r.length << " bytes";
        ++reads;
    }
    writer.join();
}

}  // namespace
