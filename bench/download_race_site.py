#!/usr/bin/env python3
"""A deterministic site for the download race, served on loopback with a fixed latency.

  download_race_site.py manifest ROOT      writes the site into ROOT and prints its manifest
  download_race_site.py serve ROOT PORT    serves ROOT on 127.0.0.1:PORT, threaded, every
                                           request delayed by 20 ms

RACE_PAGES sets the number of pages (60), RACE_LATENCY_MS the delay (20), RACE_MAX_SIZE the
largest file (400000). The server speaks HTTP/1.1 and keeps connections open between requests,
as web servers do (RACE_KEEPALIVE=0: HTTP/1.0, one connection per request). It keeps a
listen backlog of 128, so that fifteen clients connecting at once lose no SYN (Python's
default of 5 made some wait a second for the retry), and sends with TCP_NODELAY, so that no
answer waits for a delayed ACK; bodies go out with sendfile.

The manifest is one line per linked file: "sha256 size name wanted" where wanted is 1 for a
file of a type zarn collects by default at or above its minimum size, and "dead" for a link
that answers 404.
"""
import hashlib
import http.server
import os
import random
import sys
import threading
import time

PAGES = int(os.environ.get("RACE_PAGES", "60"))
MIN_SIZE = 10000  # every collected type's default minimum
MAX_SIZE = int(os.environ.get("RACE_MAX_SIZE", "400000"))
COLLECTED = ["jpg", "mid", "mpg"]
OTHER = ["zip"]  # a type zarn does not collect by default
LATENCY = int(os.environ.get("RACE_LATENCY_MS", "20")) / 1000.0


def build(root):
    rng = random.Random(12)
    os.makedirs(os.path.join(root, "f"), exist_ok=True)
    manifest = []
    index = ["<html><head><title>race</title></head><body>"]
    for p in range(PAGES):
        links = []
        for k in range(rng.choice([3, 4])):
            ext = rng.choice(COLLECTED + COLLECTED + OTHER)
            name = "p%02d_%d.%s" % (p, k, ext)
            if k == 3 and p % 10 == 0:
                links.append("f/gone_%02d.jpg" % p)  # a dead link
                manifest.append("- 0 gone_%02d.jpg dead" % p)
                continue
            decoy = k == 2 and p % 3 == 0
            size = rng.randint(1000, MIN_SIZE - 1) if decoy else rng.randint(MIN_SIZE, MAX_SIZE)
            body = rng.randbytes(size)
            with open(os.path.join(root, "f", name), "wb") as out:
                out.write(body)
            wanted = int(ext in COLLECTED and size >= MIN_SIZE)
            manifest.append("%s %d %s %d" % (hashlib.sha256(body).hexdigest(), size, name, wanted))
            links.append("f/" + name)
        page = "<html><head><title>page %d</title></head><body>" % p
        page += " ".join('<a href="%s">file %d</a>' % (l, i) for i, l in enumerate(links))
        page += "</body></html>"
        with open(os.path.join(root, "page%02d.html" % p), "w") as out:
            out.write(page)
        index.append('<a href="page%02d.html">page %d</a>' % (p, p))
    index.append("</body></html>")
    with open(os.path.join(root, "index.html"), "w") as out:
        out.write("\n".join(index))
    return manifest


class Server(http.server.ThreadingHTTPServer):
    request_queue_size = 128  # the listen backlog
    daemon_threads = True


class Slow(http.server.SimpleHTTPRequestHandler):
    disable_nagle_algorithm = True  # TCP_NODELAY on every answer
    if os.environ.get("RACE_KEEPALIVE", "1") != "0":
        protocol_version = "HTTP/1.1"
    # RACE_LOG=FILE writes "start end method path client_port" per request, for looking at idle
    # gaps (end: the headers are sent, the body follows), and
    # "time connect" per accepted connection, so that requests and connections can be counted.
    log = open(os.environ["RACE_LOG"], "a", buffering=1) if os.environ.get("RACE_LOG") else None
    log_lock = threading.Lock()

    def log_message(self, *args):
        pass

    def log_line(self, line):
        if self.log:
            with self.log_lock:
                self.log.write(line + "\n")

    def setup(self):
        super().setup()
        self.log_line("%.4f connect" % time.time())

    def copyfile(self, source, outputfile):
        outputfile.flush()
        self.connection.sendfile(source)

    def send_head(self):
        start = time.time()
        time.sleep(LATENCY)
        head = super().send_head()
        self.log_line("%.4f %.4f %s %s %d" % (start, time.time(), self.command, self.path,
                                               self.client_address[1]))
        return head


def main():
    if sys.argv[1] == "manifest":
        print("\n".join(build(sys.argv[2])))
    else:
        os.chdir(sys.argv[2])
        Server(("127.0.0.1", int(sys.argv[3])), Slow).serve_forever()


if __name__ == "__main__":
    main()
