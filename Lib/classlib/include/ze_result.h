// Results and messages: the outcome of an operation as a code plus the list
// of coded messages reported on the way up.
//
// A code is a signed 32-bit integer: 0 success, -1 generic failure, any
// negative code an error, a positive code a notice (or the start mark).
// A result without messages is two words and owns nothing. The message list
// is taken from a pool on the first report and shared by reference (not
// copy-on-write) between a result and all of its copies: a message added
// through one copy is seen by every copy holding the same list. Lists are
// written by one thread at a time; their reference count is atomic, so a
// result may be handed to another thread by value.
#pragma once

#include <type_traits>

#include "ze_objlist.h"
#include "ze_string.h"
#include "ze_strlist.h"

// The code of the start mark (MarkStart); it is not an error.
inline constexpr int ze_ResultStartMark = 0x30000000;

class Ze_MessageHandler : public Ze_ListObjHandler {
public:
    Ze_MessageHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    // Ze_Message::Set(const Ze_Message&).
    void _AssignItem(void* dst, const void* src) override;
    // Orders by code; the key is a Ze_Message.
    int _CompareItem(const void* element, const void* key) override;
};

// A code and the wide-string arguments that fill the placeholders of the
// code's text. Only code and args are ever filled; the other fields stay
// zero or empty and are printed as such by the log layouts.
class Ze_Message {
public:
    unsigned int time = 0;
    unsigned short msec = 0;
    int number1 = 0;
    int number2 = 0;
    Ze_AString sourceFile;
    int line = 0;
    int code = 0;
    Ze_WStrList args;

    Ze_Message() noexcept;
    // Copies every field; the source file and the arguments are shared.
    Ze_Message(const Ze_Message& other);
    Ze_Message& operator=(const Ze_Message& other);
    ~Ze_Message();

    // Code 0 and no arguments.
    void Clear();
    // Takes m's code and appends m's arguments to the ones already held.
    void Set(const Ze_Message& m);
    // Takes the code and appends the arguments in order. Each argument is a
    // wide text (Ze_WString or const char16_t*; null counts as empty).
    template <class... A>
    void Set(int messageCode, const A&... arguments) {
        static_assert((std::is_convertible_v<const A&, const char16_t*> && ...), "message arguments are wide texts");
        code = messageCode;
        (AddArg(arguments), ...);
    }

    static void InitWithMemory(Ze_Message* p);
    static void FreeWithMemory(Ze_Message* p);

    static Ze_MessageHandler _ZeMessageHandler;

private:
    void AddArg(const Ze_WString& s) { args.Add(s); }
    void AddArg(const char16_t* text) { args.Add(text); }
};

// Messages in the order they were added.
class Ze_MessageList : public Ze_ObjList {
public:
    Ze_MessageList();
    // An empty list, then other's messages appended (shared).
    Ze_MessageList(const Ze_MessageList& other);
    // Shares other's entries.
    Ze_MessageList& operator=(const Ze_MessageList& other);
    ~Ze_MessageList();

    // Appends a new message with m's code and arguments; returns its index,
    // -1 for a null m or when no memory is left.
    int Add(const Ze_Message* m);
    // The message, or null outside the list.
    const Ze_Message* GetItem(int i) const;
    // The message made private for writing, or null outside the list.
    Ze_Message* GetSafeItem(int i);
    // The caller guarantees 0 <= i < Count().
    const Ze_Message& operator[](int i) const { return *GetItem(i); }
    // Appends other's messages, sharing them; returns this list.
    Ze_MessageList* Append(const Ze_MessageList* other);

    static void InitWithMemory(Ze_MessageList* p);
    static void FreeWithMemory(Ze_MessageList* p);
};

class Ze_Result {
public:
    Ze_Result() noexcept : m_code(0), m_messages(nullptr) {}
    Ze_Result(int code) noexcept : m_code(code), m_messages(nullptr) {}
    // Same code; shares the other's list.
    Ze_Result(const Ze_Result& other) noexcept;
    Ze_Result(Ze_Result&& other) noexcept : m_code(other.m_code), m_messages(other.m_messages) {
        other.m_messages = nullptr;
    }
    // Inline so that the common result without messages costs no call.
    ~Ze_Result() {
        if (m_messages != nullptr)
            ReleaseList();
    }

    // Releases the list and sets the code to 0.
    void Clear();
    // Accumulates: when both results have lists, the other's messages are
    // appended to this list (shared); without a list of its own this result
    // shares the other's. The code becomes the other's code. A caller that
    // wants only the other's outcome uses Set or clears first.
    Ze_Result& operator=(const Ze_Result& other);
    // Clear, then the other's code and list (shared).
    Ze_Result& Set(const Ze_Result& other);
    // Sets the code only.
    Ze_Result& operator=(int code) noexcept {
        m_code = code;
        return *this;
    }

    operator int() const noexcept { return m_code; }
    int GetLastCode() const noexcept { return m_code; }
    // The code when the result has messages, else 0.
    int GetCode() const noexcept { return m_messages ? m_code : 0; }
    int Mask(int mask) const noexcept { return m_messages ? (m_code & mask) : 0; }
    int Count() const noexcept;
    // The caller guarantees 0 <= i < Count().
    const Ze_Message& operator[](int i) const { return *GetMessageW(i); }

    // Reports a message: the code becomes code, and a message with the code
    // and the wide-text arguments (Ze_WString or const char16_t*) in order is
    // appended to the list, which every copy sharing it sees.
    template <class... A>
    Ze_Result& AddMsg(int code, const A&... arguments) {
        static_assert((std::is_convertible_v<const A&, const char16_t*> && ...), "message arguments are wide texts");
        if constexpr (sizeof...(A) == 0) {
            return AddMsgv(code, nullptr, 0);
        } else {
            const Ze_WString list[] = {Ze_WString(ArgText(arguments))...};
            return AddMsgv(code, list, static_cast<int>(sizeof...(A)));
        }
    }
    // The same with the arguments as an array of count strings.
    Ze_Result& AddMsgv(int code, const Ze_WString* arguments, int count);
    // With a list: appends the start mark (the code becomes the mark).
    // Without one: nothing.
    void MarkStart();

    // The message at i, or null.
    const Ze_Message* GetMessageW(int i) const;
    // The message at i made private for writing, or null.
    Ze_Message* GetSafeMessage(int i);
    const Ze_MessageList* GetMessageList() const noexcept { return m_messages; }
    Ze_MessageList* GetSafeMessageList() noexcept { return m_messages; }

    // Codes of the last / first negative message (0 when none), and of the
    // first negative one at or after the last start mark.
    int GetLastError() const;
    int GetFirstError() const;
    int GetStartError() const;
    const Ze_Message* GetLastErrorMsg() const;
    const Ze_Message* GetFirstErrorMsg() const;
    const Ze_Message* GetStartErrorMsg() const;

    // ---- text forms (result_text.cpp)
    // Empty without messages, else GetMessageStr(Count() - 1, 0).
    Ze_WString GetLastMsg() const;
    // One line per message: "0x<code>","<count>" and every argument quoted
    // with backslashes doubled and quotes escaped, then LF.
    Ze_WString GetMessageStr() const;
    // The message's escaped arguments joined by commas; "No Message" when
    // there is no message at index.
    Ze_WString GetMessageStr(int index, unsigned int codePage) const;
    // One line per message: "code","number2","sourceFile","line","arguments".
    Ze_WString GetMsgWithFormat(unsigned int codePage) const;
    // The stored form: one line per message, arguments quoted and escaped so
    // that Load gives back the same codes and arguments. Returns out's
    // length in bytes (0 without messages, -1 when codePage cannot write it).
    int Save(Ze_AString& out, unsigned int codePage) const;
    // Appends the messages of a stored text; lines of fewer than 7 fields
    // are skipped. A non-zero clearFirst clears the result first (code 0);
    // otherwise the code is not changed. Returns the number of messages
    // held, or -1 for damaged text (an unclosed quote, or text that does not
    // convert from codePage), which changes nothing.
    int Load(const char* text, int clearFirst, unsigned int codePage);

private:
    static const char16_t* ArgText(const char16_t* text) noexcept { return text; }
    static const Ze_WString& ArgText(const Ze_WString& s) noexcept { return s; }
    template <class T>
    static const char16_t* ArgText(const T& value) noexcept {
        return static_cast<const char16_t*>(value);
    }

    // The list, created when missing; null when no memory is left.
    Ze_MessageList* SafeList();
    // Drops this result's hold on its list.
    void ReleaseList() noexcept;
    // Index of the last start mark, or 0 when there is none.
    int StartIndex() const;

    int m_code;
    Ze_MessageList* m_messages;
};
