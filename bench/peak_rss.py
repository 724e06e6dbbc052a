#!/usr/bin/env python3
"""Runs a command and tells what it cost: wall and CPU seconds and peak memory.

  peak_rss.py OUT COMMAND [ARGS...]

Appends one line "wall_s user_s sys_s own_peak_kib children_peak_kib" to OUT and exits with
the command's status. The own peak is the command's high-water mark (VmHWM, read until it
ends); the children's is the largest sum of its descendants' resident sets seen, sampled every
10 ms (a web engine's helper processes, for example). CPU times include the descendants.
"""
import os
import sys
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
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    own = children = 0
    while True:
        done, status, usage = os.wait4(pid, os.WNOHANG)
        if done:
            break
        own = max(own, read_status(pid, "VmHWM"))
        children = max(children, sum(read_status(c, "VmRSS") for c in descendants(pid)))
        time.sleep(0.01)
    wall = time.monotonic() - start
    own = max(own, usage.ru_maxrss if not children else own)
    with open(out, "a") as results:
        results.write("%.3f %.3f %.3f %d %d\n" % (wall, usage.ru_utime, usage.ru_stime, own, children))
    sys.exit(os.waitstatus_to_exitcode(status))


if __name__ == "__main__":
    main()
