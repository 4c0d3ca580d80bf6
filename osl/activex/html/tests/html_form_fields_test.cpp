// Form fields in the HTML view: each kind drawn as the control it is, the
// form data set a submission carries (with pages that misuse forms), what
// keys and characters do to each kind of field, and the user's typing kept
// while the page is laid out or styled again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "html_canvas.h"
#include "osl/activex/html_view.h"
#include "osl/ui/keys.h"

namespace osl {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Rows of 24 pixels, one field each, at the page's top left.
std::string Rows(const std::vector<std::string>& fields) {
    // With no body margin and a fixed height for each div, field i starts at pixel i * 24, which
    // Row() relies on.
    std::string html = "<html><body style=\"margin:0;font-size:13px\"><form>";
    for (const std::string& field : fields)
        html += "<div style=\"height:24px\">" + field + "</div>";
    return html + "</form></body></html>";
}

// Row(8) covers y 192 up to 216. A smaller width keeps whatever stands further right out of the
// count.
RECT Row(int index, int width = 200) {
    return RECT{0, index * 24, width, index * 24 + 24};
}

TEST(HtmlFormFields, EachKindIsDrawnAsItsControl) {
    HtmlView view(nullptr);
    // A field's place in this list is the index given to Row() below, so inserting one shifts the
    // checks of those after it.
    view.Load(Rows({
                  "<input value=\"Hello\">",                                                    // 0
                  "<input type=\"password\" value=\"ab\">",                                     // 1
                  "<input value=\"**\">",                                                       // 2
                  "<input value=\"ab\">",                                                       // 3
                  "<input type=\"checkbox\" checked>",                                          // 4
                  "<input type=\"checkbox\">",                                                  // 5
                  "<input type=\"radio\" checked>",                                             // 6
                  "<input type=\"radio\">",                                                     // 7
                  "<select><option>Alpha<option selected>Beta</select>",                        // 8
                  "<textarea rows=\"1\">one line</textarea>",                                   // 9
                  "<input type=\"hidden\" value=\"never shown\">",                              // 10
                  "<input type=\"submit\" value=\"Go\"> <button type=\"reset\">Undo</button>",  // 11
              }),
              "http://h/a.html", 200);
    Canvas canvas;
    view.Paint(canvas.dc(), canvas.area(), 0, 0);
    // A text field: a grey frame around dark text.
    EXPECT_GT(canvas.CountPixels(Row(0), RGB(115, 115, 115)), 100) << "the frame";
    // The frame's grey of 115 is lighter than the limit of 60, so it does not add to the count of
    // text pixels.
    EXPECT_GT(canvas.CountDarker(Row(0), 60), 20) << "the text";
    // A password shows one star a character, never its text.
    EXPECT_EQ(canvas.CountDarker(Row(1), 60), canvas.CountDarker(Row(2), 60));
    // Rows 1 and 3 hold the same value, so a password drawn as plain text would match row 3. The
    // difference shows that the match with the two stars of row 2 is no accident of the letters.
    EXPECT_NE(canvas.CountDarker(Row(1), 60), canvas.CountDarker(Row(3), 60));
    // Checked boxes and buttons have their dark mark; others only a frame.
    for (const int row : {4, 6}) {
        // Rows 4 and 6 are the checked box and button, and the row after each is the same control
        // unchecked. The width of 20 limits the count to the control itself.
        EXPECT_GT(canvas.CountDarker(Row(row, 20), 60), 8) << row;
        EXPECT_EQ(canvas.CountDarker(Row(row + 1, 20), 60), 0) << row + 1;
        EXPECT_GT(canvas.CountNonWhite(Row(row + 1, 20)), 20) << row + 1;
    }
    // The list shows its chosen option and the arrow at its right end.
    EXPECT_GT(canvas.CountDarker(Row(8, 60), 60), 20) << "Beta";
    // Later matches overwrite earlier ones, so this ends as the rightmost column with more than
    // two dark pixels. With no match it stays 0 and fails the check after the loop.
    int arrowColumn = 0;
    for (int x = 40; x < 200; ++x)
        if (canvas.CountDarker(RECT{x, 8 * 24, x + 1, 9 * 24}, 60) > 2)
            arrowColumn = x;
    EXPECT_GT(arrowColumn, 36) << "the arrow stands right of the label";
    EXPECT_GT(canvas.CountDarker(Row(9), 60), 20) << "the text area's line";
    // The div around the hidden field still takes its 24 pixels, so the row is there but blank,
    // and the buttons stay at index 11.
    EXPECT_EQ(canvas.CountNonWhite(Row(10)), 0) << "a hidden field";
    EXPECT_GT(canvas.CountPixels(Row(11), RGB(224, 224, 224)), 200) << "the buttons' faces";
}

// `sent` tells a submission with no fields from no submission at all; a default-made value means
// nothing was sent.
struct Submitted {
    std::string action;
    bool post = false;
    Fields fields;
    bool sent = false;
};

// Tab to the first field and Return, as a user submits by keys.
Submitted SubmitFirst(HtmlView& view) {
    (void)view.KeyDown(VK_TAB, false);
    // Return acts on the focused field, so the Tab before it is needed. The view must have no
    // focus yet, or Tab would move on from the field that has it.
    const HtmlInputResult result = view.KeyDown(VK_RETURN, false);
    if (!result.submission)
        return {};
    return {result.submission->action, result.submission->post, result.submission->fields, true};
}

// Pages that use forms as browsers let them: each submits what a browser
// would, or nothing.
TEST(HtmlFormFields, TheFormDataSetIsWhatABrowserSends) {
    struct Case {
        const char* what;
        std::string body;
        bool sent;
        const char* action;
        bool post;
        // Pairs stand in page order. In the last case maxlength 3 cuts "abcdef" to "abc", the
        // later of two checked radio buttons wins, an option's empty value is sent instead of its
        // label "y", a list without options sends nothing, and the text area's line break becomes
        // CR LF.
        Fields fields;
    } cases[] = {
        {"no action: the page itself",
         "<form><input name=\"a\" value=\"1\"></form>",
         true,
         "http://h/d/p.html",
         false,
         {{"a", "1"}}},
        {"a method of any case",
         "<form action=\"x\" method=\"PoSt\"><input name=\"a\"></form>",
         true,
         "http://h/d/x",
         true,
         {{"a", ""}}},
        {"an unknown type is a text field",
         "<form><input type=\"colour\" name=\"c\" value=\"red\"></form>",
         true,
         "http://h/d/p.html",
         false,
         {{"c", "red"}}},
        {"a nested form joins the outer one",
         "<form action=\"outer\"><input name=\"a\" value=\"1\"><form action=\"inner\"><input name=\"b\" "
         "value=\"2\"></form></form>",
         true,
         "http://h/d/outer",
         false,
         {{"a", "1"}, {"b", "2"}}},
        {"no name, disabled, unchecked, other buttons: nothing; only the default button",
         "<form><input value=\"x\"><input name=\"d\" disabled><input type=\"checkbox\" name=\"c\">"
         "<input type=\"reset\" name=\"r\"><input type=\"button\" name=\"b\" value=\"v\">"
         "<input type=\"submit\" name=\"s\" value=\"one\"><input type=\"submit\" name=\"s2\" value=\"two\">"
         "</form>",
         true,
         "http://h/d/p.html",
         false,
         {{"s", "one"}}},
        {"a disabled default button submits nothing",
         "<form><input name=\"a\"><input type=\"submit\" disabled></form>",
         false,
         "",
         false,
         {}},
        {"a field outside any form submits nothing", "<input name=\"a\"><form></form>", false, "", false, {}},
        {"checked values, the chosen option, text area lines",
         "<form><input name=\"t\" maxlength=\"3\" value=\"abcdef\"><input type=\"checkbox\" name=\"c\" checked>"
         "<input type=\"radio\" name=\"r\" value=\"1\" checked><input type=\"radio\" name=\"r\" value=\"2\" checked>"
         "<select name=\"s\"><option>x<option value=\"\" selected>y</select>"
         "<select name=\"none\"></select><textarea name=\"a\">l1\nl2</textarea></form>",
         true,
         "http://h/d/p.html",
         false,
         {{"t", "abc"}, {"c", "on"}, {"r", "2"}, {"s", ""}, {"a", "l1\r\nl2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new view for each case keeps focus and field values from carrying over.
        HtmlView view(nullptr);
        view.Load("<html><body>" + c.body + "</body></html>", "http://h/d/p.html", 200);
        const Submitted got = SubmitFirst(view);
        EXPECT_EQ(got.sent, c.sent);
        if (!c.sent)
            continue;
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.post, c.post);
        // Comparing whole vectors checks the order and the number of pairs too, so an extra field
        // fails as surely as a missing one.
        EXPECT_EQ(got.fields, c.fields);
    }
}

// A page of 10 000 fields lays out and submits them all; a value of 1 MB
// is kept whole.
TEST(HtmlFormFields, ManyFieldsAndLargeValuesSubmitWhole) {
    std::string page = "<html><body><form action=\"big\">";
    for (int i = 0; i < 10000; ++i)
        page += "<input type=\"hidden\" name=\"f" + std::to_string(i) + "\" value=\"" + std::to_string(i) + "\">";
    // The value is 1 << 20 = 1 048 576 bytes. This field comes last and is the one Tab reaches, so
    // Return in it submits the form.
    page += "<input name=\"large\" value=\"" + std::string(1 << 20, 'v') + "\"></form></body></html>";
    HtmlView view(nullptr);
    view.Load(page, "http://h/p.html", 200);
    EXPECT_EQ(view.Focusables(), 1) << "hidden fields take no focus";
    const Submitted got = SubmitFirst(view);
    ASSERT_TRUE(got.sent);
    // The 10 000 hidden fields and the large one make 10 001. The check must stop the test on
    // failure, because element 9999 and the last one are read next.
    ASSERT_EQ(got.fields.size(), 10001u);
    // Numbering starts at f0, so index 9999 is the last hidden field, just before the large one.
    EXPECT_EQ(got.fields[9999], (std::pair<std::string, std::string>{"f9999", "9999"}));
    EXPECT_EQ(got.fields.back().second.size(), std::size_t{1} << 20);
}

// What keys and characters do to the focused field, by its kind.
TEST(HtmlFormFields, KeysEditEachKindOfField) {
    // A step is either a key or text: `text` is ignored when `key` is not 0.
    struct Step {
        int key;  // 0: type `text` instead
        const char* text;
    };
    // The caret starts behind the value when Tab enters a field: in "ab", two Lefts reach the
    // start, Delete takes the "a" and the typed character goes before "b". Backspace removes a
    // whole character, even one of three bytes. Lists stop at their ends, and three spaces on a
    // check box leave it checked.
    struct Case {
        const char* field;
        std::vector<Step> steps;
        const char* value;  // what the field sends
    } cases[] = {
        {"<input name=\"f\" value=\"abc\">", {{VK_HOME, ""}, {0, "x"}, {VK_END, ""}, {VK_BACK, ""}}, "xab"},
        {"<input name=\"f\" value=\"ab\">",
         {{VK_LEFT, ""}, {VK_LEFT, ""}, {VK_DELETE, ""}, {0, "\xED\x95\x9C"}},
         "\xED\x95\x9C"
         "b"},
        {"<input name=\"f\" value=\"\xED\x95\x9C\">", {{VK_BACK, ""}, {0, "z"}}, "z"},
        {"<input name=\"f\" value=\"ro\" readonly>", {{0, "x"}, {VK_BACK, ""}}, "ro"},
        {"<input name=\"f\" maxlength=\"2\">", {{0, "a"}, {0, "b"}, {0, "c"}}, "ab"},
        {"<textarea name=\"f\">one\ntwo</textarea>",
         {{VK_UP, ""}, {VK_HOME, ""}, {0, ">"}, {VK_DOWN, ""}, {VK_END, ""}, {VK_RETURN, ""}, {0, "3"}},
         ">one\r\ntwo\r\n3"},
        {"<select name=\"f\"><option>a<option>b<option>c</select>", {{VK_DOWN, ""}, {VK_DOWN, ""}, {VK_DOWN, ""}}, "c"},
        {"<select name=\"f\"><option>a<option selected>b<option>c</select>", {{VK_UP, ""}, {VK_UP, ""}}, "a"},
        {"<select name=\"f\"><option>a<option>b<option>c</select>", {{VK_END, ""}, {VK_HOME, ""}, {VK_DOWN, ""}}, "b"},
        {"<input type=\"checkbox\" name=\"f\" value=\"v\">", {{VK_SPACE, ""}, {VK_SPACE, ""}, {VK_SPACE, ""}}, "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        HtmlView view(nullptr);
        // The submit button gives Tab a second stop where Return submits whatever the kind of
        // field; in a text area Return adds a line instead. Having no name, the button adds no
        // pair to the data.
        view.Load(std::string("<html><body><form>") + c.field + "<input type=\"submit\"></form></body></html>",
                  "http://h/p.html", 200);
        (void)view.KeyDown(VK_TAB, false);
        for (const Step& step : c.steps) {
            if (step.key != 0) {
                (void)view.KeyDown(step.key, false);
                continue;
            }
            // The text's characters, each as typed.
            const std::u32string typed = [&] {
                // Character() takes whole code points, so the UTF-8 text is decoded first. The
                // text of a step must be well-formed, as the loop reads the following bytes
                // without checking them.
                std::u32string out;
                const std::string text = step.text;
                for (std::size_t i = 0; i < text.size();) {
                    const auto lead = static_cast<unsigned char>(text[i]);
                    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three,
                    // 0x07 for four. For ED 95 9C the lead leaves 0xD, and the two following bytes
                    // add six bits each: 0x355, then 0xD55C.
                    char32_t c32 = length == 1 ? lead : lead & (0x3F >> (length - 1));
                    for (std::size_t k = 1; k < length; ++k)
                        c32 = (c32 << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
                    out += c32;
                    i += length;
                }
                return out;
            }();
            for (const char32_t character : typed)
                (void)view.Character(character);
        }
        (void)view.KeyDown(VK_TAB, false);
        // The Tab before this moved the focus from the field to the submit button, so Return
        // submits here.
        const HtmlInputResult result = view.KeyDown(VK_RETURN, false);
        ASSERT_TRUE(result.submission);
        // Exactly one pair must be there before fields[0] is read; a case whose field sends
        // nothing would stop here.
        ASSERT_EQ(result.submission->fields.size(), 1u);
        EXPECT_EQ(result.submission->fields[0].second, c.value);
    }
}

// What was typed stays while the page is laid out at another width and
// styled again by a sheet that arrives; a new page starts afresh.
TEST(HtmlFormFields, TypingOutlivesLayoutAndStyle) {
    // The callback holds this flag by reference, so it is declared before the view and outlives
    // it. While it is false the sheet is answered with no bytes, as if still on its way.
    bool sheetArrived = false;
    HtmlView view([&](const std::string& url) -> HtmlResourceBytes {
        if (url == "http://h/s.css" && sheetArrived)
            return std::string("input { width: 50px }");
        return {};
    });
    const std::string page =
        "<html><head><link rel=\"stylesheet\" href=\"s.css\"></head><body><form>"
        "<input name=\"q\"><input type=\"checkbox\" name=\"c\"></form></body></html>";
    view.Load(page, "http://h/p.html", 200);
    (void)view.KeyDown(VK_TAB, false);
    (void)view.Character(U'k');
    (void)view.KeyDown(VK_TAB, false);
    (void)view.KeyDown(VK_SPACE, false);
    view.Layout(120);
    // The flag is set before the view is told, so that a request for the sheet during
    // ResourcesArrived gets its text.
    sheetArrived = true;
    view.ResourcesArrived({"http://h/s.css"}, 120);
    // Focus counts from 0, so 1 is the check box. Left does not change its state, as the
    // submission below still carries c as "on".
    EXPECT_EQ(view.KeyDown(VK_LEFT, false).focus, 1) << "the focus stays on the check box";
    // Out of the page and in again to the text field.
    (void)view.KeyDown(VK_TAB, false);
    (void)view.KeyDown(VK_TAB, false);
    // Two Tabs were needed because the page has two stops: the first leaves the page behind the
    // check box, the second enters at the text field, where Return submits.
    const HtmlInputResult sent = view.KeyDown(VK_RETURN, false);
    ASSERT_TRUE(sent.submission);
    EXPECT_EQ(sent.submission->fields, (Fields{{"q", "k"}, {"c", "on"}}));
    view.Load(page, "http://h/p.html", 200);
    // A tap outside the page hits no field, and -1 stands for no focus. SubmitFirst needs that, as
    // its Tab must land on the first field.
    EXPECT_EQ(view.Tap(-5, -5).focus, -1);
    // The same page loaded again sends q empty, and c is missing because the box is unchecked
    // again.
    EXPECT_EQ(SubmitFirst(view).fields, (Fields{{"q", ""}}));
}

}  // namespace
}  // namespace osl
