// The handlers every stage sub-form shares: Fire is bound to the event of
// its component "t" and ends something (the form's endKind) on the way the
// form's path names: in the handler itself, in a function it calls, or
// followed by a nested loop (Idle, a box, a modal Dialog). It notes that it
// fired, and whether the line after the end and the loop ran. A Dialog
// asked for reads 2 in dialogLoaded until it has loaded and answered.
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
  else if (path == "dialog") {
    dialogLoaded = 2;
    Dialog("loop://sub/dialog_answers.xml", "", 60, 40);
    // A Dialog that could not start answers at once.
    if (dialogLoaded == 2) dialogLoaded = 0;
  }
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
// True once, on the tick when the user's input is to be played: once the
// stage's popup has come, since its arrival brings it to the front, where
// input played earlier would go. Input is played once; the display holds
// each step until the window it is meant for can take it.
var inputPlayed = 0;
function ReadyToPlay() {
  if (inputPlayed == 1 || popupTicks == 0) return false;
  inputPlayed = 1;
  KillTimer(2);
  return true;
}
// The stage opens a popup as it starts, which ends with it, and starts its
// component's event from its own timer.
function StageLoaded(o) { popupTicks = 0; Open("loop://sub/popup_ticks.xml", "", 60, 40); SetTimer(2, 10); }
