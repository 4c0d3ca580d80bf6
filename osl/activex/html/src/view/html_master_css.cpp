// The view's own style sheet: how elements show before a page styles them.
#include "view/html_view_internal.h"

namespace osl::html_detail {

// Order and specificity both matter here. The 40px side margins of blockquote and figure must
// follow the rule giving them "1em 0", which would otherwise set the sides back to 0. Nested lists
// lose their vertical margins wherever the rule stands, since "ul ul" is more specific than "ul";
// likewise input[type="hidden"] beats the inline-block rule for input. Lengths in em follow the
// element's own font size: in a 16px body, h1 is 32px with vertical margins of about 21px. The raw
// string's css delimiter lets quotes and parentheses stand unescaped.
const char* const kMasterStyleSheet = R"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, nav, section, article, aside, main, figure,
figcaption, details, summary, legend { display: block; }
head, script, style, title, meta, link, base, template, noscript, [hidden] { display: none; }
html { background-color: white; color: black; }
body { margin: 8px; line-height: normal; }
li { display: list-item; }
table { display: table; border-spacing: 2px; border-collapse: separate; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { font-weight: bold; text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4 { margin: 1.12em 0; font-weight: bold; }
h5 { font-size: .83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: .75em; margin: 1.67em 0; font-weight: bold; }
p, blockquote, ul, ol, dl, figure { margin: 1em 0; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
ul, ol, menu, dir { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ol ol ul, ol ul ul, ul ol ul, ul ul ul { list-style-type: square; }
ol ul, ul ol, ul ul, ol ol { margin-top: 0; margin-bottom: 0; }
dd { margin-left: 40px; }
b, strong { font-weight: bold; }
i, cite, em, var, address, dfn { font-style: italic; }
pre, tt, code, kbd, samp { font-family: monospace; }
pre { white-space: pre; margin: 1em 0; }
big { font-size: 1.17em; }
small, sub, sup { font-size: .83em; }
sub { vertical-align: sub; }
sup { vertical-align: super; }
s, strike, del { text-decoration: line-through; }
u, ins { text-decoration: underline; }
a:link, a { color: #0000EE; text-decoration: underline; }
center { text-align: center; }
hr { border: 1px inset #808080; margin: .5em auto; }
img { display: inline-block; }
br { display: inline-block; }
br[clear="all"] { clear: both; }
br[clear="left"] { clear: left; }
br[clear="right"] { clear: right; }
input, select, button, textarea { display: inline-block; }
input[type="hidden"] { display: none; }
)css";

}  // namespace osl::html_detail
