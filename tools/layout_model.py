#!/usr/bin/env python3
"""Rebuilds a generated level's layout outside the game, from the layout settings and a seed.

Written from the published definitions of the shared random stream and the layout rules, not from
the game's code, so the game's tests can compare against it. Prints the "layout" object of the
level dump.

    tools/layout_model.py SETTINGS.json SEED

SETTINGS.json holds the layout settings in the shape of the dump's "settings" (chunkType numbers).
"""
import json
import math
import struct
import sys

M32 = 0xFFFFFFFF


def f32(x):
    """Rounds to binary32 (each single + - * / sqrt rounded once from the exact double result)."""
    return struct.unpack('<f', struct.pack('<f', x))[0]


class Stream:
    def __init__(self, seed):
        x = seed & M32
        self.s = []
        for _ in range(4):
            x = (x + 0x9E3779B9) & M32
            z = x
            z = ((z ^ (z >> 16)) * 0x85EBCA6B) & M32
            z = ((z ^ (z >> 13)) * 0xC2B2AE35) & M32
            self.s.append(z ^ (z >> 16))

    @staticmethod
    def rotl(x, k):
        return ((x << k) | (x >> (32 - k))) & M32

    def next(self):
        s = self.s
        result = (self.rotl((s[1] * 5) & M32, 7) * 9) & M32
        t = (s[1] << 9) & M32
        s[2] ^= s[0]
        s[3] ^= s[1]
        s[1] ^= s[2]
        s[0] ^= s[3]
        s[2] ^= t
        s[3] = self.rotl(s[3], 11)
        return result

    def int(self, lo, hi):
        d = self.next()
        if hi <= lo:
            return lo
        return lo + d % (hi - lo)

    def value(self):
        k = self.next() >> 8
        return f32(float(k) / f32(16777215.0))


UP, RIGHT, DOWN, LEFT, NONE = 0, 1, 2, 3, 4
SIDE_VEC = {UP: (0, 1), RIGHT: (1, 0), DOWN: (0, -1), LEFT: (-1, 0)}
NORMAL, CORRIDOR, LANDING, ZERO, ENTRANCE, EXIT = 1, 2, 4, 8, 16, 32
HORIZONTAL, VERTICAL, DIAGONAL = 0, 1, 2


def x_min(r): return min(r[0], r[0] + r[2])
def x_max(r): return max(r[0], r[0] + r[2])
def y_min(r): return min(r[1], r[1] + r[3])
def y_max(r): return max(r[1], r[1] + r[3])


def overlaps(r, o):
    return o[0] < x_max(r) and x_min(r) < x_max(o) and y_min(o) < y_max(r) and y_min(r) < y_max(o)


def corners(r):
    x, y, w, h = r
    return [(x, y), (x + w, y), (x, y + h), (x + w, y + h)]


def distance(p, q):
    dx = f32(float(p[0]) - float(q[0]))
    dy = f32(float(p[1]) - float(q[1]))
    return f32(math.sqrt(f32(f32(dx * dx) + f32(dy * dy))))


class Layout:
    def __init__(self, settings, rnd):
        self.st = settings
        self.rnd = rnd
        self.cells = {}      # (x, y) -> chunk
        self.order = []      # chunks in creation order
        self.links = []      # connections in creation order
        self.start = None
        self.end = None

    def weights_for(self, d):
        def w(v):
            dot = f32(f32(d[0] * v[0]) + f32(d[1] * v[1]))
            return f32(f32(dot + 1.0) * 0.5)
        return [w(SIDE_VEC[s]) for s in (UP, RIGHT, DOWN, LEFT)]

    def random_side(self, weights, ignore):
        remaining = [(s, weights[s]) for s in (UP, RIGHT, DOWN, LEFT) if s not in ignore]
        v = self.rnd.value()
        total = 0.0
        for _, w in remaining:
            total = f32(total + w)
        for s, w in remaining:
            share = f32(w / total) if total != 0 else float('nan')
            if v <= share:
                return s
            v = f32(v - share)
        return NONE

    def chunk_type(self):
        table = self.st['chunkTypeProbabilities']
        v = self.rnd.value()
        total = 0.0
        for e in table:
            total = f32(total + e['probability'])
        for e in table:
            share = f32(e['probability'] / total) if total != 0 else float('nan')
            if v <= share:
                return e['chunkType']
            v = f32(v - share)
        return table[-1]['chunkType']

    def add(self, x, y, line, kind):
        c = {'x': x, 'y': y, 'id': line, 'chunkType': kind, 'room': None, 'wire': None}
        self.cells[(x, y)] = c
        self.order.append(c)
        return c

    def near(self, c):
        found = []
        for s in (UP, RIGHT, DOWN, LEFT):
            dx, dy = SIDE_VEC[s]
            n = self.cells.get((c['x'] + dx, c['y'] + dy))
            if n is not None:
                found.append((s, n))
        return found

    def linked(self, a, b):
        return any((l['a'] is a and l['b'] is b) or (l['a'] is b and l['b'] is a) for l in self.links)

    def try_connect(self, c, p, line):
        for _, n in self.near(c):
            if n['chunkType'] == ENTRANCE and self.start['x'] == c['x']:
                continue
            if n['chunkType'] == EXIT and self.end is not None and self.end['x'] == c['x']:
                continue
            if self.linked(c, n):
                continue
            if not (p > self.rnd.value()):
                continue
            self.links.append({'a': c, 'b': n, 'id': line, 'full': False})

    def line(self, first, length, line, mid_p, end_p, full_p, weights, main):
        if length <= 1:
            return first
        cur = first
        last = length - 1
        vertical = 0
        for i in range(1, last + 1):
            ignore = [s for s, _ in self.near(cur)]
            if main and (i == 1 or i == last):
                ignore += [DOWN, UP]
            while True:
                side = self.random_side(weights, ignore)
                if side == NONE:
                    return cur
                if side in (UP, DOWN):
                    vertical += 1
                if vertical > self.st['maxVerticalChunks']:
                    ignore += [DOWN, UP]
                    vertical = 0
                    continue
                break
            dx, dy = SIDE_VEC[side]
            c = self.add(cur['x'] + dx, cur['y'] + dy, line, self.chunk_type())
            self.links.append({'a': c, 'b': cur, 'id': line, 'full': self.rnd.value() < full_p})
            self.try_connect(c, end_p if i == last else mid_p, line)
            cur = c
        return cur

    def room(self, c, rw, rh, conn):
        W, H = self.st['chunkWidth'], self.st['chunkHeight']
        t = c['chunkType']
        if t == NORMAL:
            rx = self.rnd.int(1, W - rw + 1)
            ry = self.rnd.int(1, H - rh + 1)
            r = (rx, ry, rw, rh)
        elif t == CORRIDOR:
            rx = self.rnd.int(0, W - rw + 1)
            ry = self.rnd.int(0, H - rh + 1)
            r = (rx, ry, conn, conn)
        elif t == LANDING:
            r = (0, 1, W, H - 1)
        elif t == ZERO:
            r = (0, 0, W, H)
        elif t in (ENTRANCE, EXIT):
            r = (2, H // 3, W - 2 - 2, H - 1 - H // 3)
        else:
            raise ValueError(t)
        c['room'] = r
        bx, by = r[0] + c['x'] * W, r[1] + c['y'] * H
        wx = self.rnd.int(0, r[2])
        wy = self.rnd.int(0, r[3])
        c['wire'] = (min(bx, bx + r[2]) + wx, min(by, by + r[3]) + wy)

    def prepare_connection(self, l):
        W, H = self.st['chunkWidth'], self.st['chunkHeight']
        a, b = l['a'], l['b']
        if a['x'] == b['x']:
            l['start'], l['end'] = (a, b) if a['y'] < b['y'] else (b, a)
            l['type'] = VERTICAL
            off = (0, H)
        else:
            l['start'], l['end'] = (a, b) if a['x'] < b['x'] else (b, a)
            l['type'] = HORIZONTAL
            off = (W, 0)
        ra, rb = a['room'], b['room']
        if overlaps(ra, rb):
            x0 = max(x_min(ra), x_min(rb))
            y0 = max(y_min(ra), y_min(rb))
            w = min(x_max(ra), x_max(rb)) - x0 + off[0]
            h = min(y_max(ra), y_max(rb)) - y0 + off[1]
            l['rect'] = [x0, y0, w, h]
            return
        rs = l['start']['room']
        re = l['end']['room']
        shifted = (re[0] + off[0], re[1] + off[1], re[2], re[3])
        best = None
        for p in corners(rs):
            for q in corners(shifted):
                d = distance(p, q)
                if best is None or d < best[0]:
                    best = (d, p, q)
        _, p, q = best
        x0, y0 = min(p[0], q[0]) - 1, min(p[1], q[1]) - 1
        x1, y1 = max(p[0], q[0]) + 1, max(p[1], q[1]) + 1
        l['rect'] = [x0, y0, x1 - x0, y1 - y0]
        l['type'] = DIAGONAL

    def cut(self, l, c):
        if l['type'] == DIAGONAL:
            return
        r = l['rect']
        r[2] = max(r[2], c)
        r[3] = max(r[3], c)
        if l['full']:
            return
        if l['type'] == VERTICAL:
            lo, hi = min(r[0], r[0] + r[2]), max(r[0], r[0] + r[2])
            frm = self.rnd.int(lo, hi - c + 1)
            to = self.rnd.int(frm + c, hi + 1)
            r[0], r[2] = frm, to - frm
        else:
            lo, hi = min(r[1], r[1] + r[3]), max(r[1], r[1] + r[3])
            frm = self.rnd.int(lo, hi - c + 1)
            to = self.rnd.int(frm + c, hi + 1)
            r[1], r[3] = frm, to - frm

    def generate(self):
        st = self.st
        self.start = self.add(0, 0, 0, ENTRANCE)
        ml, sl = st['mainLine'], st['subLine']
        n = self.rnd.int(*ml['lengthRange'])
        d = tuple(st['lineDir'])
        self.end = self.line(self.start, n, 0, ml['middleConnectionProbability'], ml['endConnectionProbability'],
                             ml['fullConnectionProbability'], self.weights_for(d), True)
        self.end['chunkType'] = EXIT
        seeds = []
        for c in list(self.order):
            v = self.rnd.value()
            if v < ml['seedProbability'] and c['chunkType'] not in (ENTRANCE, EXIT):
                seeds.append(c)
        for k, seed in enumerate(seeds, start=1):
            m = self.rnd.int(*sl['lengthRange'])
            self.line(seed, m, k, sl['middleConnectionProbability'], sl['endConnectionProbability'],
                      sl['fullConnectionProbability'], self.weights_for((d[1], d[0])), False)
        for c in self.order:
            w = self.rnd.int(*st['roomWidth'])
            h = self.rnd.int(*st['roomHeight'])
            cc = self.rnd.int(*st['connectionHeight'])
            self.room(c, w, h, cc)
        for l in self.links:
            self.prepare_connection(l)
            self.cut(l, self.rnd.int(*st['connectionHeight']))

    def dump(self):
        cell = lambda c: [c['x'], c['y']]
        return {
            'chunks': [{'x': c['x'], 'y': c['y'], 'id': c['id'], 'chunkType': c['chunkType'],
                        'room': list(c['room']), 'wireConnection': list(c['wire'])} for c in self.order],
            'connections': [{'a': cell(l['a']), 'b': cell(l['b']), 'id': l['id'], 'connectionType': l['type'],
                             'fullConnection': l['full'], 'start': cell(l['start']), 'end': cell(l['end']),
                             'boundsRect': l['rect']} for l in self.links],
            'startChunk': cell(self.start),
            'endChunk': cell(self.end),
        }


def to_f32_settings(st):
    st = dict(st)
    st['lineDir'] = [f32(v) for v in st['lineDir']]
    st['chunkTypeProbabilities'] = [{'chunkType': e['chunkType'], 'probability': f32(e['probability'])}
                                    for e in st['chunkTypeProbabilities']]
    for key in ('mainLine', 'subLine'):
        st[key] = {k: (v if k == 'lengthRange' else f32(v)) for k, v in st[key].items()}
    return st


def main():
    with open(sys.argv[1]) as f:
        settings = to_f32_settings(json.load(f))
    layout = Layout(settings, Stream(int(sys.argv[2])))
    layout.generate()
    print(json.dumps(layout.dump(), separators=(',', ':')))


if __name__ == '__main__':
    main()
