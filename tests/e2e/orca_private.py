"""Runs Debian's orca as /usr/bin/orca does, with the same arguments, but beside any other Orca of
the same user: the one of this test has a D-Bus session of its own, yet /usr/bin/orca would refuse to
start beside an Orca of another session (and, under the name "orca", make that one refuse in turn)."""

import runpy
import sys

orca_main = runpy.run_path("/usr/bin/orca", run_name="orca_private")["main"]
orca_main.__globals__["otherOrcas"] = lambda: []
orca_main.__globals__["setProcessName"] = lambda name: False
sys.argv[0] = "orca"
sys.exit(orca_main())
