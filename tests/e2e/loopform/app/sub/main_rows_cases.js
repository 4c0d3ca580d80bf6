// The cases of the forms whose grid, in a div's sub-form
// (sub/main_rows_grid.xml), shows the main form's ds. Each form names its
// cases in CaseOf and keeps the variable "asked", which the sub-form's F5
// sets; the main form's timer then acts, and its Next button shows the
// rows and starts the next case in a new div.
var k = 0;
var gone = 0;
var ticks = 0;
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
// The timer runs from a case's start until it acts (or a while after,
// for a case that asks nothing), so that the form goes idle at its end.
function Tick(o, id) {
  ticks = ticks + 1;
  if (asked == 1) { asked = 0; KillTimer(1); Act(); }
  else if (ticks > 300) KillTimer(1);
}
function Stage() {
  gone = 0;
  ticks = 0;
  SetTimer(1, 30);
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
