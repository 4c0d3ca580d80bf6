"""The grammar of hostile forms: a seed gives a set of forms (a main form,
sub-forms that divs and tab pages load, popups that Open and Dialog show)
whose handlers, on every event they can hear, end things (Destroy, Close,
Url and Contents swaps, DeleteTab, Reload, Go, dataset changes under bound
components), run nested loops (Dialog, Idle, alert, confirm) and then touch
what they ended.

A set is a plain model (dicts, lists and strings) that render.py writes out
and reduce.py shrinks. Every handler counts its runs and stops after a few,
and every popup closes itself from its own timer, so a form that does not
fail ends by itself; a statement marked "keep" is never taken out by the
reducer, so a reduced form still ends the same way.
"""

import random

SUB_FORMS = ["s0", "s1", "s2"]
POPUPS = ["p0", "p1"]
PICTURES = ["a.bmp", "b.bmp"]

# The tags a form may hold and the plug-ins that serve them.
COMPONENT_SERVERS = {
    "Button": "ZeComCtl:ZeButton",
    "Edit": "ZeComCtl:ZeEdit",
    "Static": "ZeComCtl:ZeStatic",
    "Combo": "ZeComCtl:ZeComboEx",
    "Grid": "ZeGrid:PLATFORMCOMPONENT",
    "Tab": "ZeTabDiv:ZeTab",
    "Div": "ZeTabDiv:ZeDiv",
    "Chart": "ZeChart",
    "Image": "ZeImage",
}

# The events each tag hears, besides those every component hears.
EVENTS = {
    "Button": ["OnClick", "OnFocus", "OnKillFocus"],
    "Edit": ["OnChanged", "OnKeyDown", "OnFocus", "OnKillFocus"],
    "Static": ["OnClick"],
    "Combo": ["OnChanged", "OnCloseUp", "OnDropDown"],
    "Grid": ["OnCellClick", "OnCellPosChanged", "OnEnterEdit", "OnKeyDown"],
    "Tab": ["OnChanging", "OnChanged", "OnClick"],
    "Div": ["OnLoadCompleted", "OnClick"],
    "Chart": ["OnLButtonDown"],
    "Image": ["OnLoadCompleted", "OnClick"],
}
FORM_EVENTS = ["OnInit", "OnActivate", "OnDeactivate", "OnUnloadCompleted"]
DATASET_EVENTS = ["OnRowPosChanged", "OnColumnChanged", "OnRowInserted", "OnRowDeleted"]

DATASET_XML = ("<dataset><colinfo id='NAME' size='10' type='STRING'/><colinfo id='QTY' size='6' type='STRING'/>"
               "<record><NAME>Ann</NAME><QTY>1</QTY></record><record><NAME>Bob</NAME><QTY>2</QTY></record>"
               "<record><NAME>Cy</NAME><QTY>3</QTY></record></dataset>")


class Namer:
    """Fresh names within one form."""

    def __init__(self):
        self.count = 0

    def __call__(self, prefix):
        self.count += 1
        return f"{prefix}{self.count}"


def _url(kind, name):
    return f"loop://{kind}/{name}.xml"


class FormBuilder:
    def __init__(self, rng, name, kind):
        self.rng = rng
        self.name = name
        self.kind = kind  # "main", "sub" or "popup"
        self.names = Namer()
        self.form = {
            "name": name,
            "kind": kind,
            "form_id": {"main": "main", "sub": "sf_" + name, "popup": "pop_" + name}[kind],
            "datasets": [],
            "components": [],
            "form_events": {},
            "handlers": {},
            "cells": [],
        }

    # ---- components
    def add_dataset(self):
        ds_id = "ds" if self.kind == "main" else self.names("ds")
        self.form["datasets"].append({"id": ds_id, "events": {}})
        return ds_id

    def rect(self, index):
        col, row = index % 2, index // 2
        return {"Left": str(4 + col * 116), "Top": str(4 + row * 52), "Width": "110", "Height": "46"}

    def add_component(self, tag):
        comp_id = self.names(tag.lower())
        attrs = self.rect(len(self.form["components"]))
        contents = ""
        rng = self.rng
        bind = self.bindable_dataset()
        if tag == "Button":
            attrs["Text"] = comp_id
        elif tag == "Edit":
            if bind and rng.random() < 0.5:
                attrs.update({"BindDataset": bind, "Column": "NAME"})
        elif tag == "Static":
            attrs["Text"] = comp_id
            if bind and rng.random() < 0.5:
                cell = self.handler("expr", returns=True)
                attrs.update({"BindDataset": bind, "Column": "NAME", "Expr": f"{cell}(0)"})
        elif tag == "Combo":
            if bind:
                attrs.update({"InnerDataset": bind, "CodeColumn": "NAME", "DataColumn": "NAME"})
                if rng.random() < 0.5:
                    attrs.update({"BindDataset": bind, "Column": "QTY"})
        elif tag == "Grid":
            if bind:
                attrs.update({"BindDataset": bind, "Editable": "TRUE"})
                cell = self.handler("cell", returns=True)
                contents = ("<Contents><columns><col width=\"50\"/><col width=\"50\"/></columns>"
                            "<head><cell col=\"0\" text=\"Name\"/><cell col=\"1\" text=\"Value\"/></head>"
                            f"<body><cell col=\"0\" colid=\"NAME\" edit=\"normal\"/><cell col=\"1\" expr=\"{cell}(currow)\"/>"
                            "</body></Contents>")
        elif tag == "Tab":
            pages = [self.hosted_sub_form() for _ in range(rng.randint(1, 3))]
            contents = "".join(f"<TabPage Id=\"{comp_id}p{i}\" Text=\"P{i}\""
                               + (f" Url=\"{_url('sub', page)}\"" if page else "") + "/>"
                               for i, page in enumerate(pages))
        elif tag == "Div":
            page = self.hosted_sub_form()
            if page and rng.random() < 0.7:
                attrs["Url"] = _url("sub", page)
            else:
                contents = f"<Contents><Button Id=\"{comp_id}b\" Left=\"0\" Top=\"0\" Width=\"40\" Height=\"20\"/></Contents>"
        elif tag == "Chart":
            if bind:
                contents = (f"<Contents><Dataset Value=\"{bind}\"/><Series Column=\"QTY\" Text=\"Q\" Type=\"2\" "
                            "Color=\"#1F6EB2\"/><XLabelCol Column=\"NAME\"/></Contents>")
        elif tag == "Image":
            attrs["ImageID"] = f"loop://pics/{rng.choice(PICTURES)}"
        component = {"tag": tag, "id": comp_id, "attrs": attrs, "contents": contents, "events": {}}
        for event in EVENTS[tag]:
            if rng.random() < 0.5:
                component["events"][event] = self.handler(event[2:].lower())
        self.form["components"].append(component)
        return component

    def hosted_sub_form(self):
        """A sub-form a div or tab page of this form loads as it is built:
        only sub-forms after this one, so that the forms as written nest
        no deeper than their number; script builds deeper chains itself.
        None when there is none."""
        later = SUB_FORMS[SUB_FORMS.index(self.name) + 1:] if self.name in SUB_FORMS else SUB_FORMS
        return self.rng.choice(later) if later else None

    def bindable_dataset(self):
        mine = [d["id"] for d in self.form["datasets"]]
        # A sub-form's components may bind by name to the main form's ds.
        if self.kind != "main" and self.rng.random() < 0.4:
            return "ds"
        return self.rng.choice(mine) if mine else None

    # ---- handlers
    def handler(self, hint, returns=False, budget=None, body=None):
        name = self.names("h" + hint)
        self.form["handlers"][name] = {
            "budget": budget if budget is not None else self.rng.randint(1, 4),
            "returns": returns,
            "body": body if body is not None else [],
        }
        return name

    def fill_handlers(self):
        for handler in self.form["handlers"].values():
            if handler["body"]:
                continue
            for _ in range(self.rng.randint(1, 4)):
                handler["body"].append({"code": statement(self.rng, self.form)})


# What all forms of a run may do together, counted in the main form's
# variables (which sub-forms and popups reach by name): however the forms
# open each other, the run ends. Chains beyond these are the nesting
# bound's business, not the generator's.
MAX_DIALOGS = 2
MAX_POPUPS = 6
MAX_LOADS = 40
GLOBALS = ["dialogsOpen", "popupsOpened", "loadsStarted"]


def _guarded(counter, most, code, nested=False):
    """code, run only while counter is below most; a nested loop counts
    while it runs."""
    after = f" {counter} = {counter} - 1;" if nested else ""
    return f"if ({counter} < {most}) {{ {counter} = {counter} * 1 + 1; {code}{after} }}"


def statement(rng, form):
    """One hostile statement of the form, over what it may reach."""
    comps = [c for c in form["components"]]
    ids = [c["id"] for c in comps] or ["nothing"]
    divs = [c["id"] for c in comps if c["tag"] == "Div"]
    tabs = [c["id"] for c in comps if c["tag"] == "Tab"]
    images = [c["id"] for c in comps if c["tag"] == "Image"]
    datasets = [d["id"] for d in form["datasets"]] + (["ds"] if form["kind"] != "main" else [])
    popup = rng.choice(POPUPS)
    sub = rng.choice(SUB_FORMS)
    choices = [
        lambda: f'Destroy("{rng.choice(ids)}");',
        lambda: "Close();",
        lambda: _guarded("dialogsOpen", MAX_DIALOGS,
                         f'Dialog("{_url("pop", popup)}", "", 80, 60);', nested=True),
        lambda: _guarded("popupsOpened", MAX_POPUPS, f'Open("{_url("pop", popup)}", "", 80, 60);'),
        lambda: 'Idle();',
        lambda: f'alert("{form["name"]}");',
        lambda: f'confirm("{form["name"]}?");',
        lambda: f'trace("{form["name"]}", {rng.choice(ids)}.Id);',
        lambda: f'{rng.choice(ids)}.Text = "t";',
        lambda: f'trace(isValid({rng.choice(ids)}));',
        lambda: f'{rng.choice(ids)}.SetFocus();',
        lambda: f'trace(isValid(pop_{rng.choice(POPUPS)}));',
        lambda: f'pop_{rng.choice(POPUPS)}.Close();',
        lambda: f'SetTimer({rng.randint(1, 3)}, {rng.choice([5, 15, 30, 60])});',
        lambda: f'KillTimer({rng.randint(1, 3)});',
        lambda: _guarded("loadsStarted", MAX_LOADS,
                         f'Create("Div", "{form["name"]}c{rng.randint(0, 3)}", \'Left="0" Top="0" Width="60" '
                         f'Height="40" Url="{_url("sub", sub)}"\');'),
        lambda: f'Create("Button", "{form["name"]}c{rng.randint(0, 3)}", \'Left="0" Top="0" Width="40" Height="20"\');',
        lambda: _guarded("loadsStarted", MAX_LOADS, 'Reload();'),
        lambda: _guarded("loadsStarted", MAX_LOADS, f'Go("{_url("sub", sub)}");'),
        lambda: f'Transaction("t", "data::echo/t", "srv={rng.choice(datasets or ["ds"])}:A", '
                f'"{rng.choice(datasets or ["ds"])}=srv", "", "{form["name"]}Replied");',
    ]
    if divs:
        choices += [
            lambda: _guarded("loadsStarted", MAX_LOADS, f'{rng.choice(divs)}.Url = "{_url("sub", sub)}";'),
            lambda: f'{rng.choice(divs)}.Contents = "<Contents><Edit Id=\\"e\\" Left=\\"0\\" Top=\\"0\\" Width=\\"40\\" '
                    'Height=\\"20\\"/></Contents>";',
            lambda: f'{rng.choice(divs)}.Contents = "<Contents/>";',
            lambda: f'trace({rng.choice(divs)}.Url);',
        ]
    if tabs:
        choices += [
            lambda: f'{rng.choice(tabs)}.DeleteTab(0);',
            lambda: f'{rng.choice(tabs)}.TabIndex = {rng.randint(0, 2)};',
        ]
    if images:
        choices.append(lambda: f'{rng.choice(images)}.ImageID = "loop://pics/{rng.choice(PICTURES)}";')
    if datasets:
        ds = rng.choice(datasets)
        choices += [
            lambda: f'{ds}.row = {rng.randint(0, 2)};',
            lambda: f'{ds}.SetColumn({rng.randint(0, 2)}, "NAME", "x{rng.randint(0, 9)}");',
            lambda: f'{ds}.DeleteRow(0);',
            lambda: f'{ds}.AddRow();',
            lambda: f'{ds}.DeleteAll();',
            lambda: f'{ds}.LoadXML("{DATASET_XML}");',
            lambda: f'{ds}.Sort("NAME", {rng.randint(0, 1)});',
        ]
    return rng.choice(choices)()


def build_form(rng, name, kind):
    builder = FormBuilder(rng, name, kind)
    form = builder.form
    if kind == "main" or rng.random() < 0.6:
        ds_id = builder.add_dataset()
        for event in DATASET_EVENTS:
            if rng.random() < 0.4:
                form["datasets"][-1]["events"][event] = builder.handler(event[2:].lower())
    if kind == "main":
        tags = ["Button", "Edit", "Static", "Combo", "Grid", "Tab", "Chart", "Div"]
        tags += rng.sample(["Div", "Image", "Button", "Grid"], rng.randint(0, 2))
    else:
        pool = ["Button", "Edit", "Static", "Combo", "Grid", "Div", "Image", "Tab", "Chart"]
        tags = rng.sample(pool, rng.randint(1, 4))
    for tag in tags:
        builder.add_component(tag)
    for event in FORM_EVENTS:
        if rng.random() < 0.35:
            form["form_events"][event] = builder.handler(event[2:].lower())
    # The form's load starts its timers; its timer handler works a while.
    loaded = builder.handler("loaded", budget=1)
    form["form_events"]["OnLoadCompleted"] = loaded
    ticks = builder.handler("tick", budget=rng.randint(3, 12))
    # Past its runs the timer handler kills the timer that ticked: a form
    # with a timer still running is never idle, and the run would not end.
    form["handlers"][ticks]["ticker"] = True
    form["form_events"]["OnTimer"] = ticks
    form["handlers"][loaded]["body"].append(
        {"code": f"SetTimer(1, {rng.choice([10, 20, 40])});", "keep": kind == "popup"})
    builder.fill_handlers()
    # A transaction's callback may run in any form.
    form["handlers"][f"{name}Replied"] = {"budget": 3, "returns": False,
                                         "body": [{"code": statement(rng, form)}]}
    if kind == "popup":
        # The popup ends itself, however its handlers went: its own timer
        # closes it (a handler of its that ran out of runs still ticks).
        form["closer"] = {"after": rng.randint(2, 8)}
    return form


def input_lines(rng, main):
    """The replayed taps and keys on the main form, then a wait that lets
    the timers run."""
    lines = []
    for _ in range(rng.randint(2, 10)):
        pick = rng.random()
        if pick < 0.5 and main["components"]:
            comp = rng.choice(main["components"])
            x = int(comp["attrs"]["Left"]) + int(comp["attrs"]["Width"]) // 2
            y = int(comp["attrs"]["Top"]) + int(comp["attrs"]["Height"]) // 2
            lines.append(f"click {x} {y}")
        elif pick < 0.85:
            lines.append("key " + rng.choice(["down", "up", "tab", "return", "escape", "space", "f5", "right"]))
        else:
            lines.append("text ab")
        if rng.random() < 0.3:
            lines.append(f"wait {rng.choice([10, 50, 120])}")
    lines.append("wait 1200")
    return lines


def generate(seed):
    """The model of the form set of seed."""
    rng = random.Random(seed)
    forms = {"main": build_form(rng, "main", "main")}
    for name in SUB_FORMS:
        forms[name] = build_form(rng, name, "sub")
    for name in POPUPS:
        forms[name] = build_form(rng, name, "popup")
    return {"seed": seed, "forms": forms, "input": input_lines(rng, forms["main"])}
