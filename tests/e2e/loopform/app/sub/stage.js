// The handlers every stage sub-form shares: Fire is bound to the event of
// its component "t" and ends something (the form's endKind) on the way the
// form's path names: in the handler itself, in a function it calls, or
// followed by a nested loop (Idle, a box, a modal Dialog). It notes that it
// fired, and whether the line after the end and the loop ran.
function End() {
  if (endKind == "Destroy") Destroy("t");
  else if (endKind == "Contents") stage.Contents = "<Contents/>";
  else if (endKind == "Url") stage.Url = "loop://sub/quiet.xml";
  else if (endKind == "DestroyDiv") DestroyStage();
  else Close();
}
function EndInCall() { End(); }
function Pump() {
  if (path == "idle") Idle();
  else if (path == "alert") alert("pumped");
  else if (path == "dialog") Dialog("loop://sub/dialog_answers.xml", "", 60, 40);
}
function Fire(o) {
  if (caseFired == 1) return;
  caseFired = 1;
  if (path == "call") EndInCall(); else End();
  Pump();
  caseAfter = 1;
}
// A replayed tap on the point (x, y) of component c (see the runner's
// replay), as a user's.
function Tap(c, x, y) { return "click " + ClientToScreenX(c, x) + " " + ClientToScreenY(c, y); }
// True while the user's input is still to be played, on every tick until
// the event came, since input played before the component shows is lost.
function PlayAgain() {
  if (caseFired == 1) { KillTimer(2); return false; }
  SetTimer(2, 250);
  return true;
}
// The stage opens a popup as it starts, which ends with it, and starts its
// component's event from its own timer.
function StageLoaded(o) { Open("loop://sub/popup_ticks.xml", "", 60, 40); SetTimer(2, 10); }
