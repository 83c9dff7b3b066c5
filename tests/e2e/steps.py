"""The steps of a check, each said on a line of its own as it is made."""


class Stop(Exception):
    """A step failed that later steps depend on."""


class Skip(Exception):
    """The check cannot be made here."""


class Steps:
    def __init__(self):
        self.failed = []

    def expect(self, ok, step, detail=""):
        print(("ok    " if ok else "FAIL  ") + step + ("" if ok or not detail else ": " + detail),
              flush=True)
        if not ok:
            self.failed.append(step)
        return ok

    def require(self, ok, step, detail=""):
        if not self.expect(ok, step, detail):
            raise Stop()
