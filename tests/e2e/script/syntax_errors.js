function ok() { trace("ok"); }
function f() {
  x = 1 + ;
  y = ;
}
x = 1;
