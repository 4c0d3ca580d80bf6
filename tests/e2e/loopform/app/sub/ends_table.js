// The table of ends a form runs: for every kind of stage (KindOf, up to
// kindCount), every path (PathOf, up to pathCount) and every end (EndOf, up
// to endCount; the last, the stage div's own Destroy, needs the form's
// stageAttributes to make the div anew), the stage
// sub-form loads into the div "stage" and its component's event runs Fire
// (stage.js). Each case says whether its handler fired and whether the
// handler went on after the end (a closed sub-form's script stops at
// once); nothing is freed under the handler, its component's code or the
// loop.
var k = 0;
var p = 0;
var e = 0;
var wait = 0;
var settle = 0;
var stageGone = 0;
function EndOf(i) {
  if (i == 0) return "Destroy"; if (i == 1) return "Contents"; if (i == 2) return "Url"; if (i == 3) return "Close";
  return "DestroyDiv";
}
// The stage's sub-form ends with the div that hosts it.
function DestroyStage() { stageGone = 1; Destroy("stage"); }
function Begin() {
  kind = KindOf(k); path = PathOf(p); endKind = EndOf(e);
  caseFired = 0; caseAfter = 0; wait = 0; settle = 0;
  if (stageGone == 1) { stageGone = 0; Create("Div", "stage", stageAttributes); }
  stage.Contents = "<Contents/>";
  stage.Url = "loop://sub/stage_" + kind + ".xml";
}
function Loaded(o) { Begin(); SetTimer(1, 30); }
function Tick(o, id) {
  // A handler that fired may still be inside a box's or Dialog's loop,
  // where this timer ticks too: the case is read a few ticks after the
  // input played for it has all been taken and its Dialog has answered,
  // however long the Dialog's form takes to come.
  if (caseFired == 0) { wait = wait + 1; if (wait < 500) return; }
  else {
    if (replaying()) return;
    if (path == "dialog") { if (dialogLoaded == 2) return; }
    settle = settle + 1; if (settle < 5) return;
  }
  trace(kind, path, endKind, "fired", caseFired, "went on", caseAfter);
  e = e + 1;
  if (e == endCount) { e = 0; p = p + 1; }
  if (p == pathCount) { p = 0; k = k + 1; }
  if (k == kindCount) { KillTimer(1); trace("done"); return; }
  Begin();
}
