"""Shrinks a failing form set while it still fails the same way (the same
signature), by delta debugging over its parts: the sub-forms and popups
as a whole, components, datasets, handlers, the events that call them,
statements and input lines. Chunks of parts go first, then ever smaller
ones, down to one part at a time, until nothing more can go or the budget
of runs is spent. A statement marked "keep" stays (the popups' own ends),
and so does the last line of the input (the wait that lets timers run)."""

import copy


def parts(model):
    """Every part that can go, as a key without() understands."""
    found = []
    for name, form in model["forms"].items():
        if form["kind"] != "main" and (form["components"] or form["datasets"] or _removable_handlers(form)):
            found.append(("form", name))
    for name, form in model["forms"].items():
        found += [("component", name, c["id"]) for c in form["components"]]
        found += [("dataset", name, d["id"]) for d in form["datasets"]]
        found += [("handler", name, h) for h in _removable_handlers(form)]
    for name, form in model["forms"].items():
        for handler, body in form["handlers"].items():
            found += [("statement", name, handler, i) for i, s in enumerate(body["body"]) if not s.get("keep")]
        for component in form["components"]:
            found += [("event", name, component["id"], event) for event in component["events"]]
    found += [("input", i) for i in range(len(model["input"]) - 1)]
    return found


def _keeps(handler):
    """A handler the run needs to end: the timer handler, which kills its
    timers, and one holding a statement marked "keep"."""
    return handler.get("ticker") or any(statement.get("keep") for statement in handler["body"])


def _removable_handlers(form):
    return [name for name, handler in form["handlers"].items() if not _keeps(handler)]


def without(model, gone):
    """A copy of model without the parts in gone."""
    gone = set(gone)
    smaller = copy.deepcopy(model)
    for name, form in smaller["forms"].items():
        if ("form", name) in gone:
            form["components"], form["datasets"] = [], []
            for handler in _removable_handlers(form):
                _drop_handler(form, handler)
            continue
        form["components"] = [c for c in form["components"] if ("component", name, c["id"]) not in gone]
        form["datasets"] = [d for d in form["datasets"] if ("dataset", name, d["id"]) not in gone]
        for handler in list(form["handlers"]):
            if ("handler", name, handler) in gone:
                _drop_handler(form, handler)
        for handler, body in form["handlers"].items():
            body["body"] = [s for i, s in enumerate(body["body"]) if ("statement", name, handler, i) not in gone]
        for component in form["components"]:
            component["events"] = {event: handler for event, handler in component["events"].items()
                                   if ("event", name, component["id"], event) not in gone}
    smaller["input"] = [line for i, line in enumerate(smaller["input"]) if ("input", i) not in gone]
    return smaller


def _drop_handler(form, handler):
    del form["handlers"][handler]
    form["form_events"] = {k: v for k, v in form["form_events"].items() if v != handler}
    for component in form["components"]:
        component["events"] = {k: v for k, v in component["events"].items() if v != handler}
    for ds in form["datasets"]:
        ds["events"] = {k: v for k, v in ds["events"].items() if v != handler}


def size(model):
    return len(parts(model))


def reduce(model, still_fails, budget):
    """The smallest model found for which still_fails(model) holds, trying
    at most budget candidates; still_fails(model) is known to hold."""
    tried = 0
    chunks = 2
    while tried < budget:
        removable = parts(model)
        if not removable:
            break
        chunks = min(chunks, len(removable))
        step = -(-len(removable) // chunks)
        shrunk = False
        for start in range(0, len(removable), step):
            if tried >= budget:
                break
            tried += 1
            candidate = without(model, removable[start:start + step])
            if still_fails(candidate):
                model = candidate
                chunks = max(chunks - 1, 2)
                shrunk = True
                break
        if shrunk:
            continue
        if chunks >= len(removable):
            break
        chunks = min(chunks * 2, len(removable))
    return model, tried
