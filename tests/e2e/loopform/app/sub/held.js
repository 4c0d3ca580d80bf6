// The handlers the held-mouse stages share, beside stage.js: the stage's
// timer presses the mouse on its component "t" (at HoldX, HoldY of it)
// and moves it with the button held; the first move the sub-form hears
// starts a timer whose handler ends something (Fire, stage.js) with the
// rest of the drag and the release played after the end, so that they
// arrive under its nested loop or once it has returned. A move heard after
// the end is traced: input of a component or form that ended reaches no
// script. A stage whose component hands no move to its form tells the
// hold by HeldBy.
var held = 0;
var pressed = 0;
function HeldBy() { return false; }
function At(word, x, y) { return word + " " + ClientToScreenX(t, x) + " " + ClientToScreenY(t, y); }
function Tick(o, id) {
  if (id == 2) {
    // The press is played once, when the stage is ready for input
    // (stage.js); the timer then looks for the hold until it is heard.
    if (held == 1) { KillTimer(2); return; }
    if (HeldBy()) { Moved(t, t, 0, 0); return; }
    if (pressed == 1 || popupTicks == 0) return;
    pressed = 1;
    replay(At("down", HoldX, HoldY), At("move", HoldX + 4, HoldY + 1));
    return;
  }
  if (id == 3) {
    KillTimer(3);
    replay(At("move", HoldX + 8, HoldY + 2), At("move", HoldX + 12, HoldY + 2), At("up", HoldX + 12, HoldY + 2));
    Fire(t);
  }
}
function Moved(o, sender, x, y) {
  // The form's own moves (over where the component was) come with a point
  // only; one handed on from a component comes with its sender first.
  if (caseFired == 1) {
    if (("" + y) != "") trace("late move handed on", kind, path, endKind);
    return;
  }
  if (held == 1) return;
  held = 1;
  SetTimer(3, 1);
}
