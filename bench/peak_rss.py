#!/usr/bin/env python3
"""Runs a command and tells what it cost: wall and CPU seconds and peak memory.

  peak_rss.py OUT COMMAND [ARGS...]

Appends one line "wall_s user_s sys_s own_peak_kib children_peak_kib" to OUT and exits with
the command's status. The own peak is the command's high-water mark (VmHWM, read from its
exec until it ends); the children's is the largest sum of its descendants' resident sets
seen, sampled every 10 ms (a web engine's helper processes, for example). CPU times include
the descendants; the wall time ends when the command does.
"""
import os
import sys
import threading
import time


def read_status(pid, key):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except (OSError, ValueError):
        pass
    return 0


def descendants(root):
    parents = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            parents[int(name)] = int(fields[1])
        except (OSError, ValueError, IndexError):
            continue
    found, frontier = [], [root]
    while frontier:
        parent = frontier.pop()
        for pid, ppid in parents.items():
            if ppid == parent:
                found.append(pid)
                frontier.append(pid)
    return found


def main():
    out, command = sys.argv[1], sys.argv[2:]
    # Closed in the child by its exec (the descriptor is not inheritable): only then is its
    # memory the command's own, not a copy of this script's.
    exec_seen, exec_done = os.pipe()
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        try:
            os.close(exec_seen)
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    os.close(exec_done)
    os.read(exec_seen, 1)
    os.close(exec_seen)
    # The memory is sampled on a thread of its own, so that the wall time ends the moment the
    # command does (a poll of its end every 10 ms added up to a period to every run).
    peaks = {"own": 0, "children": 0}
    ended = threading.Event()

    def sample():
        while not ended.is_set():
            peaks["own"] = max(peaks["own"], read_status(pid, "VmHWM"))
            peaks["children"] = max(peaks["children"],
                                    sum(read_status(c, "VmRSS") for c in descendants(pid)))
            ended.wait(0.01)

    sampler = threading.Thread(target=sample, daemon=True)
    sampler.start()
    _, status, usage = os.wait4(pid, 0)
    wall = time.monotonic() - start
    ended.set()
    sampler.join()
    own, children = peaks["own"], peaks["children"]
    # ru_maxrss would count this script's memory copied by the fork: the high-water mark read
    # after the exec is the command's own (it misses only growth in its last 10 ms).
    own = own or usage.ru_maxrss
    with open(out, "a") as results:
        results.write("%.3f %.3f %.3f %d %d\n" % (wall, usage.ru_utime, usage.ru_stime, own, children))
    sys.exit(os.waitstatus_to_exitcode(status))


if __name__ == "__main__":
    main()
