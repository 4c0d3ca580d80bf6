// The handlers the dropped stages share, beside stage.js: the user's tap
// drops the list or calendar of "t" (at DropX, DropY of it); its OnDropDown
// starts a timer whose handler ends something (Fire, stage.js) while it is
// dropped, with the user's answer to it (Answer) played after the end, so
// that it arrives under the end's nested loop or once that has returned. A
// pick or close-up heard after the end is traced: what ended hears no
// input. (Contents and Url written under a handler wait for its script,
// so under its Dialog the sub-form still runs and hears the user.)
var dropped = 0;
function Dropped(o) {
  if (dropped == 1) return;
  dropped = 1;
  SetTimer(3, 1);
}
function Tick(o, id) {
  if (id == 2) {
    if (dropped == 1) { KillTimer(2); return; }
    if (ReadyToPlay()) replay(Tap(t, DropX, DropY));
    return;
  }
  KillTimer(3);
  replay(Answer());
  Fire(t);
}
function Picked(o) { if (caseFired == 1) trace("late pick", kind, path, endKind); }
