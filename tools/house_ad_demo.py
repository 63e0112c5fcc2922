#!/usr/bin/env python3
"""Serves a sample house-ad feed and its pictures on 127.0.0.1 and starts the game on it.

    python3 tools/house_ad_demo.py [--game BINARY] [--port 8714] [--serve-only] [-- GAME ARGS]

The shipped settings already point the house-ad loaders at 127.0.0.1:8714, so the game shows the
promotional picture at the bottom edge once the feed and its picture have arrived. Only
the loopback address is served; nothing leaves the machine. The pictures are drawn here.
"""
import argparse
import functools
import http.server
import math
import os
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

W, H = 480, 240


def png(width, height, pixel):
    """A PNG of width x height RGB pixels, pixel(x, y) -> (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def near_segment(px, py, ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) <= width


def promo(top, bottom, figure, pose):
    """A promotional picture: a sky gradient, a ground strip and one stick figure in a pose."""
    cx, hip, head = W * 0.5, H * 0.62, (W * 0.5, H * 0.22)
    limbs = [((cx, H * 0.32), (cx, hip))] + [((cx, hip), leg) for leg in pose["legs"]] + \
            [((cx, H * 0.4), arm) for arm in pose["arms"]]

    def pixel(x, y):
        if y > H * 0.86:
            return (70, 120, 60)
        if math.hypot(x - head[0], y - head[1]) <= 24:
            return figure
        if any(near_segment(x, y, a[0], a[1], b[0], b[1], 7) for a, b in limbs):
            return figure
        t = y / H
        return tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3))

    return png(W, H, pixel)


POSES = [
    {"legs": [(W * 0.42, H * 0.86), (W * 0.58, H * 0.86)],
     "arms": [(W * 0.36, H * 0.2), (W * 0.64, H * 0.2)]},
    {"legs": [(W * 0.38, H * 0.8), (W * 0.6, H * 0.86)],
     "arms": [(W * 0.3, H * 0.45), (W * 0.72, H * 0.3)]},
    {"legs": [(W * 0.45, H * 0.86), (W * 0.55, H * 0.86)],
     "arms": [(W * 0.4, H * 0.6), (W * 0.6, H * 0.6)]},
]


def write_site(root, port):
    base = f"http://127.0.0.1:{port}"
    colours = [((40, 90, 200), (140, 200, 255), (250, 250, 250)),
               ((200, 80, 40), (255, 200, 120), (30, 30, 40)),
               ((60, 30, 110), (200, 120, 220), (255, 240, 120))]
    os.makedirs(os.path.join(root, "pictures"), exist_ok=True)
    os.makedirs(os.path.join(root, "raw"), exist_ok=True)
    for i, (top, bottom, figure) in enumerate(colours, 1):
        with open(os.path.join(root, "pictures", f"slot{i}.png"), "wb") as f:
            f.write(promo(top, bottom, figure, POSES[i - 1]))
    slots = [(f"https://store.example/stickbox-friend-{i}", f"{base}/pictures/slot{i}.png")
             for i in range(1, 6)]
    opening = ["POCETAK!!!", "POCETAK3!!!", "POCETAK5!!!", "POCETAK7!!!", "POCETAK9!!!"]
    picture = ["POCETAK2!!!", "POCETAK4!!!", "POCETAK6!!!", "POCETAK8!!!", "POCETAK10!!!"]
    closing = ["KRAJ!!!", "KRAJ3!!!", "KRAJ5!!!", "KRAJ7!!!", "KRAJ9!!!"]
    closing_pic = ["KRAJ2!!!", "KRAJ4!!!", "KRAJ6!!!", "KRAJ8!!!", "KRAJ10!!!"]
    weights = [40, 30, 30, 0, 0]
    lines = ["Stickbox house ads"]
    for i, (target, pic) in enumerate(slots):
        # Slots 4 and 5 have no picture of their own: they reuse the first ones, weight 0.
        pic = pic if i < 3 else slots[i - 3][1]
        lines.append(f"{opening[i]}{target}{closing[i]}")
        lines.append(f"{picture[i]}{pic}{closing_pic[i]}")
    for i, w in enumerate(weights, 1):
        lines.append(f"START{i}!!! {w} END{i}!!!")
    feed = "\n".join(lines) + "\n"
    for name in ("newAndroidAds.txt", "newIosAds.txt"):
        with open(os.path.join(root, name), "w") as f:
            f.write(feed)
    two = "\n".join(lines[1:5]) + "\n"
    for name in ("picture-feed-android.txt", "picture-feed-ios.txt"):
        with open(os.path.join(root, "raw", name), "w") as f:
            f.write(two)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        sys.stderr.write("house-ad demo: " + (fmt % args) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default="./build/default/stickbox")
    parser.add_argument("--port", type=int, default=8714)
    parser.add_argument("--serve-only", action="store_true")
    parser.add_argument("game_args", nargs="*")
    args = parser.parse_args()

    root = tempfile.mkdtemp(prefix="stickbox-house-ad-")
    write_site(root, args.port)
    handler = functools.partial(QuietHandler, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(f"house-ad demo: serving {root} on http://127.0.0.1:{args.port}/", file=sys.stderr)
    try:
        if args.serve_only:
            threading.Event().wait()
        return subprocess.call([args.game] + args.game_args)
    except KeyboardInterrupt:
        return 0
    finally:
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
