// The handlers the modal stages share, beside stage.js: the user's tap on
// the component "t" runs Opens, which starts a timer and waits in a nested
// loop (a modal Dialog that stays up until the main form's ended is set,
// or Idle in a loop) while that timer's handler ends something (End,
// stage.js). The loop then returns into the handler, and into the
// component's code under it, with its owner ended.
function Opens(o) {
  if (caseFired == 1) return;
  caseFired = 1;
  ended = 0;
  SetTimer(3, 1);
  if (path == "dialog") Dialog("loop://sub/dialog_until_ended.xml", "", 60, 40);
  else while (ended == 0) Idle();
  caseAfter = 1;
}
function Tick(o, id) {
  if (id == 2) { if (ReadyToPlay()) replay(Tap(t, TapX, TapY)); return; }
  KillTimer(3);
  ended = 1;
  End();
}
