// The cases of the forms whose grid, in a div's sub-form
// (sub/main_rows_grid.xml), shows the main form's ds. Each form names its
// cases in CaseOf and keeps the variable "asked", which the sub-form's F5
// sets; the main form's timer then acts, and its Next button shows the
// rows and starts the next case in a new div.
//
// The user's input is played by the form itself, each part once the state
// it needs has come: a case's taps and keys once its sub-form has loaded
// (the form's Opening), the keys after the timer's change once the timer
// has acted (AfterAct), and then, once the downloads and swaps they set
// off are over, a tap on the form's empty ground, which closes a list
// still dropped, and one on Next. Each form says which cases ask for the
// timer's change (Asks), and plays nothing past its last case.
var k = 0;
var gone = 0;
var rows = "<dataset><colinfo id='NAME' size='10' type='STRING'/><colinfo id='COLOR' size='2' type='STRING'/><record><NAME>Ann</NAME><COLOR>R</COLOR></record><record><NAME>Bob</NAME><COLOR>G</COLOR></record></dataset>";
var colours = "<dataset><colinfo id='code' size='2' type='STRING'/><colinfo id='name' size='10' type='STRING'/><record><code>R</code><name>Red</name></record><record><code>G</code><name>Green</name></record><record><code>B</code><name>Blue</name></record></dataset>";
var reloaded = "<dataset><colinfo id='code' size='2' type='STRING'/><colinfo id='name' size='10' type='STRING'/><record><code>B</code><name>Blue</name></record><record><code>Y</code><name>Yellow</name></record><record><code>R</code><name>Red</name></record></dataset>";
var rowsAgain = "<dataset><colinfo id='NAME' size='10' type='STRING'/><colinfo id='COLOR' size='2' type='STRING'/><record><NAME>Cy</NAME><COLOR>B</COLOR></record><record><NAME>Ann</NAME><COLOR>R</COLOR></record></dataset>";
function Has(text, part) { return text.indexOf(part) >= 0; }
function RowsNow() {
  var r = 0;
  var s = "";
  while (r < ds.GetRowCount()) { s = s + " " + ds.GetColumn(r, "NAME") + "=" + ds.GetColumn(r, "COLOR"); r = r + 1; }
  return s;
}
function RowOf(set, column, value) {
  var r = 0;
  while (r < set.GetRowCount()) { if (set.GetColumn(r, column) == value) return r; r = r + 1; }
  return -1;
}
// Each case has a div of its own, made when it starts.
function StageId() { return "d" + k; }
function EndStage(what) {
  if (Has(what, "url")) Find(StageId()).Url = "loop://sub/quiet.xml";
  else if (Has(what, "contents")) Find(StageId()).Contents = "<Contents/>";
  else if (Has(what, "destroy")) { gone = 1; Destroy(StageId()); }
}
function Act() {
  var what = CaseOf(k);
  trace("case", k, what);
  if (what == "list sort") dsColors.Sort("name", 1);
  else if (what == "list delete") dsColors.DeleteRow(RowOf(dsColors, "code", "R"));
  else if (what == "list delete all") dsColors.DeleteAll();
  else if (what == "list copy") dsColors.Copy("dsOther");
  else if (what == "list load") dsColors.LoadXML(reloaded);
  else if (what == "rows sort") ds.Sort("NAME", 0);
  else if (what == "rows delete") ds.DeleteRow(RowOf(ds, "NAME", "Ann"));
  else if (what == "rows delete all") ds.DeleteAll();
  else if (what == "rows load") ds.LoadXML(rowsAgain);
  else if (what == "rows copy") ds.Copy("dsRowsOther");
  else if (!Has(what, "write")) EndStage(what);
}
function Changed(o, row, column, oldValue, newValue) {
  trace("column", ds.GetColumn(row, "NAME"), column, oldValue, newValue);
  if (Has(CaseOf(k), "write")) EndStage(CaseOf(k));
}
// The timer of a case that asks runs from its start until it acts.
function Tick(o, id) {
  if (asked == 1) { asked = 0; KillTimer(1); Act(); AfterAct(k); }
}
function Tap(x, y) { return "click " + x + " " + y; }
function EndCase() { replay("settle", Tap(40, 180), Tap(40, 144)); }
// The stage's sub-form has loaded.
function StageLoaded() { Opening(k); }
function Stage() {
  gone = 0;
  if (Asks(k)) SetTimer(1, 30);
  Create("Div", StageId(), 'Left="0" Top="0" Width="200" Height="70"');
  Find(StageId()).Url = "loop://sub/main_rows_grid.xml";
}
function Next(o) {
  trace("rows", RowsNow());
  if (gone == 0) Destroy(StageId());
  k = k + 1;
  ds.LoadXML(rows);
  dsColors.LoadXML(colours);
  Stage();
}
function Start(o) { Stage(); }
function Unload(o) { trace("main unload", RowsNow()); return ""; }
