"""Writes a form set's model out as the files ze_formrun runs: the
application definition (the "loop" adapter serving the folder), the main
form with its component list and replayed input, the sub-forms, popups
and pictures."""

import json
import os
import struct
from xml.sax.saxutils import quoteattr

from grammar import COMPONENT_SERVERS, GLOBALS, PICTURES

DEFINITION = """<?xml version="1.0" encoding="utf-8"?>
<ConnectGroup Prefix="main">
  <AppGroups>
    <AppGroup Prefix="main" URL="loop://"/>
    <DataGroup Prefix="data" URL="loop://"/>
  </AppGroups>
  <Protocols>
    <Protocol Id="loop" Name="ZeLoopAdp" Root="." UseCache="0"/>
  </Protocols>
</ConnectGroup>
"""

DATASET_CONTENTS = ("<Contents><colinfo id=\"NAME\" size=\"10\" type=\"STRING\"/>"
                    "<colinfo id=\"QTY\" size=\"6\" type=\"STRING\"/>"
                    "<record><NAME>Ann</NAME><QTY>1</QTY></record><record><NAME>Bob</NAME><QTY>2</QTY></record>"
                    "<record><NAME>Cy</NAME><QTY>3</QTY></record></Contents>")


def bitmap(colour):
    """A 2x2 24-bit BMP of one colour (0xRRGGBB)."""
    row = bytes([colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF]) * 2 + b"\0\0"
    pixels = row * 2
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def runs_counter(form, handler):
    """The main form's variable that counts the runs of a handler in every
    instance of its form: a form made again and again (a tab page shown
    anew, a div swapped back) shares the handler's few runs."""
    return f"{form['name']}_{handler}Runs"


def script_of(form):
    lines = []
    closer = form.get("closer")
    if closer:
        lines.append("var closerTicks = 0;")
    for name, handler in form["handlers"].items():
        done = 'return "";' if handler["returns"] else "return;"
        if handler.get("ticker"):
            done = "{ KillTimer(a); return; }"
        runs = runs_counter(form, name)
        # The main form's variables hold text: "* 1" makes the count a number.
        body = [f"  if ({runs} >= {handler['budget']}) {done}", f"  {runs} = {runs} * 1 + 1;"]
        if closer and name == form["form_events"].get("OnTimer"):
            # Before the handler's own statements: a statement that stops
            # the handler (Close, a destroyed name) cannot keep it open.
            body.insert(0, f"  closerTicks = closerTicks + 1; if (closerTicks > {closer['after']}) Close();")
        # What keeps the run ending (a popup's timer) runs in every instance,
        # whatever the handler's count.
        body[0:0] = ["  " + s["code"] for s in handler["body"] if s.get("keep")]
        body += ["  " + s["code"] for s in handler["body"] if not s.get("keep")]
        if handler["returns"]:
            body.append('  return "";')
        lines.append(f"function {name}(o, a, b, c, d) {{\n" + "\n".join(body) + "\n}")
    return "\n".join(lines)


def attributes(pairs):
    return " ".join(f"{key}={quoteattr(value)}" for key, value in pairs.items())


def form_xml(form, model):
    parts = ['<?xml version="1.0" encoding="utf-8"?>', "<Window>"]
    if form["kind"] == "main":
        counters = GLOBALS + [runs_counter(f, h) for f in model["forms"].values() for h in f["handlers"]]
        parts.append("  <Variables>" + "".join(f'<Var Id="{name}" Value="0"/>' for name in counters) + "</Variables>")
    parts += ["  <Script><![CDATA[", script_of(form), "]]></Script>"]
    events = dict(form["form_events"])
    parts.append(f'  <Form Id="{form["form_id"]}" Width="240" Height="300" {attributes(events)}>')
    if form["datasets"]:
        parts.append("    <Datasets>")
        for ds in form["datasets"]:
            parts.append(f'      <Dataset Id="{ds["id"]}" {attributes(ds["events"])}>{DATASET_CONTENTS}</Dataset>')
        parts.append("    </Datasets>")
    for comp in form["components"]:
        attrs = {"Id": comp["id"], **comp["attrs"], **comp["events"]}
        inner = comp["contents"]
        if inner:
            parts.append(f'    <{comp["tag"]} {attributes(attrs)}>{inner}</{comp["tag"]}>')
        else:
            parts.append(f'    <{comp["tag"]} {attributes(attrs)}/>')
    parts += ["  </Form>", "</Window>", ""]
    return "\n".join(parts)


def write(model, folder):
    """Writes the set's files into folder (made when missing); the main
    form is folder/main.xml, the definition folder/definition.xml."""
    os.makedirs(os.path.join(folder, "sub"), exist_ok=True)
    os.makedirs(os.path.join(folder, "pop"), exist_ok=True)
    os.makedirs(os.path.join(folder, "pics"), exist_ok=True)
    with open(os.path.join(folder, "definition.xml"), "w", encoding="utf-8") as out:
        out.write(DEFINITION)
    for picture, colour in zip(PICTURES, (0x00FF00, 0xFF0000)):
        with open(os.path.join(folder, "pics", picture), "wb") as out:
            out.write(bitmap(colour))
    for name, form in model["forms"].items():
        where = {"main": "main.xml", "sub": f"sub/{name}.xml", "popup": f"pop/{name}.xml"}[form["kind"]]
        with open(os.path.join(folder, where), "w", encoding="utf-8") as out:
            out.write(form_xml(form, model))
    with open(os.path.join(folder, "main.xml.components"), "w", encoding="utf-8") as out:
        out.write("".join(f"{tag}={server}\n" for tag, server in COMPONENT_SERVERS.items()))
    with open(os.path.join(folder, "main.input"), "w", encoding="utf-8") as out:
        out.write("\n".join(model["input"]) + "\n")
    with open(os.path.join(folder, "model.json"), "w", encoding="utf-8") as out:
        json.dump(model, out, indent=1)
