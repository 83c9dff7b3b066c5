"""What a window asks of the window manager through its Motif hints."""


def motif_hints(desktop, window):
    """(flags, functions, decorations) of a window's Motif hints; flags 1 and 2 say that the
    functions and the decorations fields count."""
    return tuple((desktop.list_property(window, "_MOTIF_WM_HINTS") + [0, 0, 0])[:3])


def asks_for_no_decorations(desktop, window):
    flags, _, decorations = motif_hints(desktop, window)
    return flags & 2 and decorations == 0


def asks_for_no_minimise_or_maximise(desktop, window):
    flags, functions, decorations = motif_hints(desktop, window)
    all_functions, minimise_function, maximise_function = 1, 8, 16
    all_decorations, minimise_box, maximise_box = 1, 32, 64
    return (flags & 1 and not functions & (all_functions | minimise_function | maximise_function)
            and flags & 2 and not decorations & (all_decorations | minimise_box | maximise_box))
