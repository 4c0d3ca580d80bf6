// Multi-line edits: Enter and pasted breaks kept as CR LF, a line break
// deleted and stepped over as one, word wrap (and none while the edit
// scrolls sideways), the visual line of a character and of a point, the
// caret kept in view, the vertical scroll bar; a centred single-line edit
// staying single-line; and the layout's wrap rules and measuring cache on a
// fixed-width font.
#include <functional>
#include <string>
#include <vector>

#include "control_test_support.h"
#include "edit_layout_internal.h"
#include "osl/ui/clipboard.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/scroll.h"

namespace osl {
namespace {

using controls_detail::EditLayout;
using controls_detail::PrefixWidths;
using controls_detail::VisualLine;

// Checks multi-line text at two levels. The MultilineEdits tests send messages to a real edit
// window and read back its text, lines, caret and scroll bar. The EditLayoutTest cases drive
// EditLayout directly with a fixed-width measure, so that wrap points can be worked out by hand.
// There, Build cuts a text into lines that LineCount, Line and LineOf read back, and Update cuts
// again after a change. The update tests change the text, pass it to Updates, then call Update and
// compare the result with a layout built anew.
constexpr DWORD kTextArea = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

class MultilineEdits : public testing::ControlTest {
protected:
    HWND MakeEdit(DWORD style, int width = 200, int height = 80) {
        HWND edit = Make(WC_EDIT, u"", style, 5, 5, width, height, 31);
        // The caret belongs to the window with the focus, and several tests read it through
        // GetCaretPos.
        SetFocus(edit);
        return edit;
    }
    // Sends WM_CHAR straight to the window, past the message queue; a CR in the text plays the
    // Enter key.
    static void Type(HWND edit, const std::u16string& text) {
        for (char16_t c : text)
            SendMessage(edit, WM_CHAR, c, 0);
    }
    static std::u16string Text(HWND edit) {
        // One unit more than the length leaves room for the terminating null. GetWindowText
        // returns the count without it, so the resize below trims it off again; an empty edit
        // gives a buffer of one and a result of none.
        std::u16string text(static_cast<std::size_t>(GetWindowTextLength(edit)) + 1, u'\0');
        text.resize(static_cast<std::size_t>(GetWindowText(edit, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    // Counts visual lines, so a paragraph wrapped in three counts as three.
    static int Lines(HWND edit) { return static_cast<int>(SendMessage(edit, EM_GETLINECOUNT, 0, 0)); }
};

TEST_F(MultilineEdits, EnterAndPastedBreaksAreCrLfAndALineBreakGoesAsOne) {
    HWND edit = MakeEdit(kTextArea);
    Type(edit, u"ab\rcd");
    EXPECT_EQ(Text(edit), u"ab\r\ncd");
    EXPECT_EQ(Lines(edit), 2);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 4, 0), 1);
    // The caret never stands between CR and LF: Left from "c" goes before the CR.
    SendMessage(edit, EM_SETSEL, 4, 4);
    SendMessage(edit, WM_KEYDOWN, VK_LEFT, 0);
    int start = -1;
    // The selection is empty after the key, so its start alone tells where the caret is.
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    EXPECT_EQ(start, 2);
    SendMessage(edit, EM_SETSEL, 4, 4);
    // Backspace at 4 has to take both LF and CR; removing one unit would leave half a break in the
    // text.
    SendMessage(edit, WM_CHAR, 0x08, 0);
    EXPECT_EQ(Text(edit), u"abcd");
    SendMessage(edit, EM_SETSEL, 2, 2);
    Type(edit, u"\r");
    // Typing the break moved the caret behind it, so it is set back to 2 for Delete to meet the
    // pair from the front.
    SendMessage(edit, EM_SETSEL, 2, 2);
    SendMessage(edit, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Text(edit), u"abcd");
    OpenClipboard(nullptr);
    EmptyClipboard();
    // The first break is a lone LF and the second a full pair. Both must arrive as CR LF, between
    // "ab" and "cd", where the deletion left the caret at 2.
    SetClipboardText(u"x\ny\r\nz");
    CloseClipboard();
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(edit), u"abx\r\ny\r\nzcd");
    // WM_SETTEXT keeps whatever breaks it is given.
    SetWindowText(edit, u"1\n2\r3");
    // A lone LF and a lone CR each end a line, though neither is turned into a pair here.
    EXPECT_EQ(Lines(edit), 3);
}

TEST_F(MultilineEdits, LongLinesWrapUnlessTheEditScrollsSideways) {
    const std::u16string words = u"alpha beta gamma delta epsilon zeta eta theta";
    HWND wrapping = MakeEdit(kTextArea, 80);
    SetWindowText(wrapping, words.c_str());
    EXPECT_GT(Lines(wrapping), 2);
    EXPECT_GT(SendMessage(wrapping, EM_LINEFROMCHAR, words.size() - 1, 0), 0);
    // Same text and width as above; ES_AUTOHSCROLL alone makes the difference between wrapping and
    // one long line.
    HWND sideways = MakeEdit(kTextArea | ES_AUTOHSCROLL, 80);
    SetWindowText(sideways, words.c_str());
    EXPECT_EQ(Lines(sideways), 1);
}

TEST_F(MultilineEdits, APointOnTheThirdLineIsOnLineTwoAndTheCaretStaysInView) {
    HWND edit = MakeEdit(kTextArea, 200, 60);
    SetWindowText(edit, u"one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight");
    SendMessage(edit, EM_SETSEL, 10, 10);  // the start of "three"
    SendMessage(edit, EM_SCROLLCARET, 0, 0);
    POINT caret{};
    GetCaretPos(&caret);
    // One pixel below the caret's top lies inside its line rather than on the edge shared with the
    // line above. The answer holds the line in the high word and the character index in the low
    // word.
    const LRESULT at = SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(caret.x, caret.y + 1));
    EXPECT_EQ(HIWORD(at), 2);
    EXPECT_EQ(LOWORD(at), 10);
    // Caret to the very end (a start below -1), then scrolled into view.
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(-2), -1);
    SendMessage(edit, EM_SCROLLCARET, 0, 0);
    GetCaretPos(&caret);
    RECT client;
    GetClientRect(edit, &client);
    EXPECT_GE(caret.y, 0);
    EXPECT_LT(caret.y, client.bottom);
    const LRESULT last = SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(caret.x, caret.y + 1));
    // Eight lines count from 0, so the last one is 7.
    EXPECT_EQ(HIWORD(last), 7);
    // Up moves a visual line, keeping the column near.
    SendMessage(edit, WM_KEYDOWN, VK_UP, 0);
    // An index of -1 asks for the line that holds the caret.
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 6);
}

TEST_F(MultilineEdits, TheVerticalScrollBarFollowsTheCaretAndScrollsTheText) {
    HWND edit = MakeEdit(kTextArea | WS_VSCROLL, 200, 60);
    SetWindowText(edit, u"one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight");
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(-2), -1);
    SendMessage(edit, EM_SCROLLCARET, 0, 0);
    SCROLLINFO bar;
    bar.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &bar));
    // The range ends at the index of the last line, not at the number of lines: 7 for eight lines.
    EXPECT_EQ(bar.nMax, 7);
    EXPECT_GT(bar.nPos, 0);
    // The last line shown is position plus page less one: with a page of 3, for example, the
    // position would have to be 5 to end at 7.
    EXPECT_EQ(bar.nPos + static_cast<int>(bar.nPage) - 1, 7) << "the last line is the last one shown";
    // A line up shows the line before at the top; the caret stays.
    const auto topLine = [edit] {
        // A point just inside the top left corner falls on the first line shown, whatever the
        // font's height.
        return HIWORD(SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(4, 4)));
    };
    const int before = topLine();
    SendMessage(edit, WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(topLine(), before - 1);
    SendMessage(edit, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(topLine(), 0);
    // The caret is still on the last line although the view is at the top, so scrolling by the bar
    // does not drag it along.
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 7);
}

TEST_F(MultilineEdits, ACentredSingleLineEditStaysSingleLine) {
    HWND edit = MakeEdit(ES_MULTILINE | ES_CENTER);
    // The style has ES_MULTILINE but neither ES_AUTOVSCROLL nor ES_WANTRETURN, and the CR typed
    // here must leave no trace.
    Type(edit, u"ab\rcd");
    EXPECT_EQ(Text(edit), u"abcd");
    EXPECT_EQ(Lines(edit), 1);
}

// Every character 10 pixels wide; counts how often it measures.
struct FixedWidth {
    // Counts calls on this object. The tests pass it by std::ref, since a copy would keep a count
    // of its own that they could not see.
    int calls = 0;
    // Gives one entry more than there are characters, starting at 0: "abc" yields 0, 10, 20, 30.
    // The width of a run is then the difference of two entries.
    PrefixWidths operator()(const std::u16string& text) {
        ++calls;
        PrefixWidths widths(text.size() + 1, 0);
        for (std::size_t i = 0; i < text.size(); ++i)
            widths[i + 1] = widths[i] + 10;
        return widths;
    }
};

TEST(EditLayoutTest, WrapsAfterBlanksCutsLongWordsAndMeasuresOnlyChangedParagraphs) {
    struct Case {
        const char16_t* text;
        // Start and end of each expected line, the end exclusive and without the line break.
        std::vector<std::pair<int, int>> lines;
    };
    // At 80 pixels a line holds 8 characters. "aaa bbb cc" is cut at 8, after the blank at index
    // 7, so the blank stays with the line it ends. Eleven letters without a blank are cut at 8 as
    // well. A break at the very end of the text opens one more, empty line, as {4, 4} shows.
    const Case cases[] = {
        {u"aaa bbb", {{0, 7}}},
        {u"aaa bbb cc", {{0, 8}, {8, 10}}},
        {u"aaaaaaaaaaa", {{0, 8}, {8, 11}}},
        {u"ab\r\n\r\ncd", {{0, 2}, {4, 4}, {6, 8}}},
        {u"ab\r\n", {{0, 2}, {4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EditLayout layout;
        FixedWidth measure;
        layout.Build(c.text, 80, true, std::ref(measure), nullptr);
        std::vector<std::pair<int, int>> lines;
        for (int i = 0; i < layout.LineCount(); ++i)
            lines.emplace_back(layout.Line(i).start, layout.Line(i).end);
        EXPECT_EQ(lines, c.lines);
    }
    // The same layout serves both builds below; what it kept from the first is what spares the
    // second its measuring.
    EditLayout layout;
    FixedWidth measure;
    std::u16string text;
    for (int i = 0; i < 100; ++i)
        text += u"line " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"\r\n";
    layout.Build(text, 200, true, std::ref(measure), nullptr);
    const int first = measure.calls;
    text = u"x" + text;
    layout.Build(text, 200, true, std::ref(measure), nullptr);
    // The letter put in front changes the first paragraph and merely shifts the others by one, so
    // a single paragraph is measured again.
    EXPECT_EQ(measure.calls - first, 1);
    EXPECT_EQ(layout.LineOf(9), 1);
    EXPECT_EQ(layout.XInLine(1, 10, std::ref(measure)), 10);
}

// The layout keeps a byte or so per line: lines of every length (longer
// ones kept apart), every kind of break and many more lines than one
// stretch between kept starts come back as they were cut, in a short text
// and in one too long to keep its wraps, wrapped or not.
TEST(EditLayoutTest, ManyLinesOfEveryLengthComeBackAsCut) {
    // Order matters when pieces are added: an empty piece ended by LF must not follow one ended by
    // CR, as the two would read as a single CR LF. Here the CR pieces are followed by 63
    // characters and by an empty piece with a full CR LF.
    const std::vector<std::pair<int, std::u16string>> pieces = {
        {0, u"\r\n"}, {1, u"\n"}, {62, u"\r"}, {63, u"\r\n"}, {64, u"\n"}, {200, u"\r\n"}, {5, u"\r"}};
    // One round of the pieces is 395 characters and 10 units of breaks, so the texts are 4050 and
    // 243000 units long.
    for (const int repeats : {10, 600}) {
        std::u16string text;
        std::vector<std::pair<int, int>> paragraphs;
        for (int r = 0; r < repeats; ++r)
            for (const auto& [length, lineBreak] : pieces) {
                const int start = static_cast<int>(text.size());
                // A blank at each fifth place gives the wrapped build below places to cut.
                for (int i = 0; i < length; ++i)
                    text += i % 5 == 4 ? u' ' : u'x';
                paragraphs.emplace_back(start, start + length);
                text += lineBreak;
            }
        // The text ends in a line break, so an empty last paragraph follows it.
        paragraphs.emplace_back(static_cast<int>(text.size()), static_cast<int>(text.size()));
        FixedWidth measure;
        EditLayout layout;
        SCOPED_TRACE(repeats);
        // Without wrapping, lines and paragraphs are the same: 7 a round and the empty one, so 71
        // or 4201.
        layout.Build(text, 0, false, std::ref(measure), nullptr);
        ASSERT_EQ(layout.LineCount(), static_cast<int>(paragraphs.size()));
        for (int i = 0; i < layout.LineCount(); ++i) {
            ASSERT_EQ(std::make_pair(layout.Line(i).start, layout.Line(i).end),
                      paragraphs[static_cast<std::size_t>(i)]);
            // The position just before a line break still belongs to the line it ends.
            ASSERT_EQ(layout.LineOf(paragraphs[static_cast<std::size_t>(i)].second), i);
        }
        // The longest piece has 200 characters of 10 pixels.
        EXPECT_EQ(layout.MaxWidth(), 2000);
        // Wrapped at 300 pixels: lines of at most 30 characters that
        // cover each paragraph without gaps.
        layout.Build(text, 300, true, std::ref(measure), nullptr);
        std::size_t paragraph = 0;
        int expectedStart = 0;
        for (int i = 0; i < layout.LineCount(); ++i) {
            const VisualLine line = layout.Line(i);
            // A line starts where the one before ended or, after a paragraph's end, behind the
            // line break. Any gap or overlap fails here.
            ASSERT_EQ(line.start, expectedStart) << i;
            ASSERT_LE(line.end - line.start, 30);
            // The index at a wrap is both the end of one line and the start of the next; LineOf
            // must give the later one.
            ASSERT_EQ(layout.LineOf(line.start), i);
            if (line.end == paragraphs[paragraph].second) {
                ++paragraph;
                // After the last paragraph no line may follow; -1 matches no start, so a surplus
                // line fails the check above before the paragraph list is read past its end.
                expectedStart = paragraph < paragraphs.size() ? paragraphs[paragraph].first : -1;
            } else {
                expectedStart = line.end;
            }
        }
        EXPECT_EQ(paragraph, paragraphs.size());
    }
}

// A change of a long text lays out again only the paragraphs it touched:
// after each change the lines are those a layout built anew gives.
// The layout has the lines a fresh build of `text` has.
void ExpectAFreshBuild(const EditLayout& layout, const std::u16string& text, int width) {
    // A counter of its own keeps the fresh build's measuring out of the caller's count.
    FixedWidth measure;
    EditLayout fresh;
    fresh.Build(text, width, width > 0, std::ref(measure), nullptr);
    // Stops before the loop when the counts differ, so that no line is asked for which the layout
    // lacks. It ends this helper alone; the calling test goes on with its next change.
    ASSERT_EQ(layout.LineCount(), fresh.LineCount());
    for (int i = 0; i < fresh.LineCount(); ++i) {
        ASSERT_EQ(layout.Line(i).start, fresh.Line(i).start) << i;
        ASSERT_EQ(layout.Line(i).end, fresh.Line(i).end) << i;
        ASSERT_EQ(layout.LineOf(fresh.Line(i).start), i);
    }
}

TEST(EditLayoutTest, AChangeOfALongTextLaysOutAsAFreshBuild) {
    std::u16string text;
    // Paragraphs of 0 to 89 letters, one in three ended by CR LF and the others by a blank, a "w"
    // and a lone LF.
    for (int i = 0; text.size() < 90000; ++i)
        text += std::u16string(static_cast<std::size_t>(i % 90), u'x') + (i % 3 == 0 ? u"\r\n" : u" w\n");
    struct Change {
        const char* what;
        int start;  // from the end when negative
        int removed;
        std::u16string inserted;
    };
    // The descriptions are more than labels: the loop looks for "end" in them to count a start
    // from the end of the text, since -0 is plain 0 and cannot tell it. An entry that should count
    // from the front must not contain that word.
    const Change changes[] = {
        {"a character typed at the end", -0, 0, u"y"},
        {"a line break typed at the end", -0, 0, u"\r\n"},
        {"a word typed in the middle", 30000, 0, u"word "},
        {"a line break removed", 0, 0, u""},  // filled in below
        {"paragraphs replaced by lines", 1000, 5000, u"a\r\nb c\nd"},
        {"the start removed", 0, 300, u""},
        {"a long word in the middle", 40000, 1, std::u16string(500, u'z')},
        {"the end removed", -200, 200, u""},
    };
    for (const int width : {0, 300}) {
        std::u16string current = text;
        FixedWidth measure;
        EditLayout layout;
        layout.Build(current, width, width > 0, std::ref(measure), nullptr);
        // Takes a copy, because the start is worked out afresh for each width. The changes add up:
        // each applies to the text the one before left.
        for (Change change : changes) {
            SCOPED_TRACE(std::string(change.what) + " at width " + std::to_string(width));
            if (std::string(change.what) == "a line break removed") {
                // Both units of the first CR LF from index 20000 on are removed, which joins two
                // paragraphs.
                change.start = static_cast<int>(current.find(u"\r\n", 20000));
                change.removed = 2;
            } else if (change.start < 0 || std::string(change.what).find("end") != std::string::npos) {
                change.start = static_cast<int>(current.size()) + change.start;
            }
            current.replace(static_cast<std::size_t>(change.start), static_cast<std::size_t>(change.removed),
                            change.inserted);
            // Updates gets the text as it is after the change, with removed and inserted units
            // added up: 5000 out and 8 in make 5008. Update is told just the place and the sizes,
            // so the text has to be changed and passed here first.
            ASSERT_TRUE(layout.Updates(current, change.removed + static_cast<int>(change.inserted.size())));
            layout.Update(change.start, change.removed, static_cast<int>(change.inserted.size()), std::ref(measure));
            ExpectAFreshBuild(layout, current, width);
        }
    }
}

// One paragraph of words, some longer than the width, changed at wrap
// points and away from them: a small change measures only near itself.
TEST(EditLayoutTest, AChangeInsideALongParagraphLaysOutAsAFreshBuild) {
    std::u16string text;
    // Words of 1 to 13 letters, with one of 45 at each 97th place. At 300 pixels a line holds 30
    // characters, so the long words have to be cut inside. There is no line break, which makes it
    // all one paragraph.
    for (int i = 0; text.size() < 90000; ++i)
        text += std::u16string(static_cast<std::size_t>(i % 97 == 0 ? 45 : i * 7 % 13 + 1), u'a') + u" ";
    using Where = std::function<int(const EditLayout&, const std::u16string&)>;
    // Places are functions, not numbers, because earlier changes move the text and its wrap
    // points; each is worked out just before its change.
    const auto at = [](int index) {
        return Where([index](const EditLayout&, const std::u16string&) { return index; });
    };
    const auto middle = [](int offset) {
        return Where(
            [offset](const EditLayout&, const std::u16string& t) { return static_cast<int>(t.size()) / 2 + offset; });
    };
    // Around the start of the line that holds the middle of the text (the
    // middle itself when the text is not wrapped).
    const auto wrapPoint = [](int offset) {
        // Offset 0 is the first character of the wrapped line and -1 the last of the line before,
        // which is the blank when the cut falls between words.
        return Where([offset](const EditLayout& layout, const std::u16string& t) {
            const int half = static_cast<int>(t.size()) / 2;
            return (layout.LineCount() > 1 ? layout.Line(layout.LineOf(half)).start : half) + offset;
        });
    };
    const auto fromEnd = [](int back) {
        return Where([back](const EditLayout&, const std::u16string& t) { return static_cast<int>(t.size()) - back; });
    };
    // Gives the index one past the start of the match: for CR and "y" that is the "y" itself, so
    // removing one unit there joins CR and LF again.
    const auto after = [](std::u16string_view what) {
        return Where([what](const EditLayout&, const std::u16string& t) { return static_cast<int>(t.find(what)) + 1; });
    };
    const auto lineBreak =
        Where([](const EditLayout&, const std::u16string& t) { return static_cast<int>(t.find(u"\r\n")); });
    struct Change {
        const char* what;
        Where where;
        int removed;
        std::u16string inserted;
        bool local;  // measures a block or two when wrapped
    };
    // The entries build on one another, so their order must stay. With 90000 units, a break typed
    // in the middle puts CR at 45000 and LF at 45001; the text is then 90002 long and its middle,
    // 45001, lies between the two, where the next "y" goes in. Near the end, the last "y" follows
    // a lone LF, so the unit 2 from the end is that LF.
    const Change changes[] = {
        {"a character typed at the start", at(0), 0, u"y", true},
        {"the first character removed", at(0), 1, u"", true},
        {"a character typed in the middle", middle(0), 0, u"y", true},
        {"a word typed in the middle", middle(3), 0, u"word ", true},
        {"a character removed in the middle", middle(-2), 1, u"", true},
        {"a character typed at the end", fromEnd(0), 0, u"y", true},
        {"the last character removed", fromEnd(1), 1, u"", true},
        {"the blank before a wrap point removed (words joined)", wrapPoint(-1), 1, u"", true},
        {"a blank typed into the word after a wrap point (word split)", wrapPoint(1), 0, u" ", true},
        {"a word after a wrap point made shorter", wrapPoint(0), 2, u"", true},
        {"a blank before a wrap point made a letter", wrapPoint(-1), 1, u"b", true},
        {"words across wrap points replaced", middle(0), 300, u"a b c d e f g h i j k l", true},
        {"a line break typed in the middle", middle(0), 0, u"\r\n", false},
        {"a character typed after the line break", middle(5), 0, u"y", true},
        {"the line break removed", lineBreak, 2, u"", false},
        {"a line break typed again", middle(0), 0, u"\r\n", false},
        {"a character typed between its CR and LF", middle(0), 0, u"y", false},
        {"that character removed", after(u"\ry"), 1, u"", false},
        {"a line break typed at the end", fromEnd(0), 0, u"\n", false},
        {"a character typed after the last line break", fromEnd(0), 0, u"y", true},
        {"the last line break removed", fromEnd(2), 1, u"", false},
    };
    for (const int width : {0, 300}) {
        std::u16string current = text;
        FixedWidth measure;
        EditLayout layout;
        layout.Build(current, width, width > 0, std::ref(measure), nullptr);
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.what) + " at width " + std::to_string(width));
            // Has to run before the replacement, while the layout still describes the text as it
            // stands; wrapPoint reads its lines.
            const int start = change.where(layout, current);
            current.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(change.removed), change.inserted);
            ASSERT_TRUE(layout.Updates(current, change.removed + static_cast<int>(change.inserted.size())));
            // Taken right before Update, so that measuring done by the build or by earlier changes
            // is not counted.
            const int calls = measure.calls;
            layout.Update(start, change.removed, static_cast<int>(change.inserted.size()), std::ref(measure));
            // Changes that add, split or remove a line break, and the unwrapped pass, are compared
            // for their lines but not held to the measuring limit.
            if (change.local && width > 0) {
                EXPECT_LE(measure.calls - calls, 2);
            }
            ExpectAFreshBuild(layout, current, width);
        }
    }
}

}  // namespace
}  // namespace osl
