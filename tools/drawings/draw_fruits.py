#!/usr/bin/env python3
"""Writes the SVG drawings of the fruits that no free picture shows well.

The SVG files beside this script are the sources that build_pictures.sh
converts; this generator only saves drawing them by hand (loops of berries,
seeds and scales). Run it again after changing a drawing here."""
import math
import os
import random
OUT = os.path.dirname(os.path.abspath(__file__))
INK = "#3a2a1a"

def svg(name, w, h, body, defs=""):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        if defs:
            f.write(f"<defs>\n{defs}\n</defs>\n")
        f.write(body)
        f.write("</svg>\n")

def leaf(cx, cy, length, width, angle, fill="#4f9a2a", ink=INK):
    # A leaf pointing along angle (degrees) from its base at (cx, cy).
    return (f'<g transform="translate({cx} {cy}) rotate({angle})">'
            f'<path d="M0 0 C {length*0.3} {-width}, {length*0.75} {-width}, {length} 0 '
            f'C {length*0.75} {width}, {length*0.3} {width}, 0 0 Z" fill="{fill}" stroke="{ink}" stroke-width="4"/>'
            f'<path d="M4 0 L {length*0.9} 0" stroke="#2f6a18" stroke-width="3" fill="none"/></g>\n')

def rg(id, inner, outer, fx="35%", fy="30%"):
    return (f'<radialGradient id="{id}" cx="45%" cy="40%" r="65%" fx="{fx}" fy="{fy}">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/></radialGradient>')

# --- Himbeere: a cone of drupelets under a green calyx
def himbeere():
    body = ""
    random.seed(11)
    cells = []
    for row in range(9):
        y = 125 + row * 36
        t = row / 8
        half = 150 * math.sin(math.pi * (0.2 + 0.72 * t)) ** 0.7 * (1.0 - 0.3 * t)
        n = max(2, int(2 * half / 44) + 1)
        for i in range(n):
            x = 250 - half + (2 * half) * (i / (n - 1)) + (22 if row % 2 else 0) * (0.5 if n > 2 else 0)
            cells.append((x + random.uniform(-4, 4), y + random.uniform(-3, 3)))
    for x, y in sorted(cells, key=lambda c: c[1]):
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="29" fill="url(#drupe)" stroke="#8a0a30" stroke-width="3.5"/>\n'
        body += f'<ellipse cx="{x-9:.1f}" cy="{y-10:.1f}" rx="7" ry="5" fill="#ffd0dc" opacity="0.85"/>\n'
    # calyx
    for a in (-160, -125, -90, -55, -20):
        body += leaf(250, 98, 95, 22, a, fill="#5aa532")
    body += f'<path d="M250 95 C 252 70, 262 50, 280 35" stroke="#4c8a22" stroke-width="12" fill="none" stroke-linecap="round"/>\n'
    defs = rg("drupe", "#ff5a7e", "#c8123e")
    svg("himbeere", 500, 500, body, defs)

# --- Johannisbeere: a hanging bunch of red currants
def johannisbeere():
    body = ""
    stem = "M120 60 C 170 90, 230 150, 260 230 C 285 300, 300 380, 310 450"
    body += f'<path d="{stem}" stroke="#5b7a2a" stroke-width="10" fill="none" stroke-linecap="round"/>\n'
    berries = [(170, 150, -1), (225, 205, 1), (205, 270, -1), (290, 280, 1), (245, 340, -1), (325, 360, 1), (270, 420, -1), (330, 455, 1), (300, 510, 0)]
    for x, y, s in berries:
        bx = x + s * 10
        body += f'<path d="M{x - s*25} {y - 45} Q {bx} {y - 40}, {bx} {y - 30}" stroke="#5b7a2a" stroke-width="5" fill="none"/>\n'
    body += leaf(128, 62, 150, 50, 200, fill="#5fa33a")
    for x, y, s in berries:
        bx = x + s * 10
        body += f'<circle cx="{bx}" cy="{y}" r="34" fill="url(#currant)" stroke="#6a0010" stroke-width="4"/>\n'
        body += f'<ellipse cx="{bx-11}" cy="{y-12}" rx="10" ry="7" fill="#ffffff" opacity="0.85"/>\n'
        body += f'<circle cx="{bx+3}" cy="{y+27}" r="4" fill="#3a1a0a"/>\n'
    defs = rg("currant", "#ff4b4b", "#b0001a")
    svg("johannisbeere", 560, 640, f'<g transform="translate(110 60)">\n{body}</g>\n', defs)

# --- Stachelbeere: three striped green berries
def stachelbeere():
    body = ""
    for x, y, rot in [(165, 300, -12), (335, 300, 12), (250, 200, 0)]:
        g = f'<g transform="translate({x} {y}) rotate({rot})">'
        g += '<path d="M0 -95 C 5 -120, 12 -140, 25 -155" stroke="#6b5a2a" stroke-width="8" fill="none" stroke-linecap="round"/>'
        g += '<ellipse cx="0" cy="0" rx="78" ry="95" fill="url(#goose)" stroke="#3f6a10" stroke-width="5"/>'
        for dx in (-50, -25, 0, 25, 50):
            g += f'<path d="M{dx*0.3} -92 C {dx*1.6} -40, {dx*1.6} 40, {dx*0.3} 92" stroke="#f2ffc8" stroke-width="4" fill="none" opacity="0.8"/>'
        g += '<ellipse cx="-30" cy="-40" rx="14" ry="22" fill="#ffffff" opacity="0.6"/>'
        g += '<path d="M-6 92 L 0 104 L 6 92" stroke="#6b4a1a" stroke-width="5" fill="none"/>'
        g += '</g>\n'
        body += g
    defs = rg("goose", "#d9f27a", "#86b83a")
    svg("stachelbeere", 500, 420, body, defs)

# --- Nektarine: smooth red-yellow stone fruit and a half showing the stone
def nektarine():
    body = '<g transform="translate(-20 -10)">'
    body += leaf(255, 95, 150, 45, -25, fill="#4f9a2a")
    body += '<path d="M250 150 C 170 95, 60 140, 62 260 C 64 370, 160 430, 250 420 C 340 430, 436 370, 438 260 C 440 140, 330 95, 250 150 Z" fill="url(#nect)" stroke="#6a1a10" stroke-width="6"/>\n'
    body += '<path d="M250 152 C 262 230, 262 330, 250 418" stroke="#8a1a12" stroke-width="5" fill="none" opacity="0.7"/>\n'
    body += '<ellipse cx="160" cy="220" rx="30" ry="45" fill="#ffffff" opacity="0.45" transform="rotate(-25 160 220)"/>\n'
    body += '<path d="M250 150 C 248 125, 240 100, 232 80" stroke="#5a3a1a" stroke-width="10" fill="none" stroke-linecap="round"/>\n'
    body += '</g>\n'
    # the cut half: red rim, yellow flesh reddening towards the stone
    body += '<g transform="translate(400 420) rotate(-10)">'
    body += '<ellipse cx="0" cy="0" rx="135" ry="125" fill="#c8202a" stroke="#6a1a10" stroke-width="6"/>'
    body += '<ellipse cx="0" cy="0" rx="122" ry="112" fill="url(#nectflesh)"/>'
    body += '<ellipse cx="0" cy="4" rx="48" ry="62" fill="#8a4a2a" stroke="#4a2210" stroke-width="5"/>'
    for dy in (-38, -18, 2, 22, 42):
        body += f'<path d="M-30 {dy} C -10 {dy-10}, 10 {dy+8}, 30 {dy-2}" stroke="#5a2a12" stroke-width="3" fill="none"/>'
    body += '</g>\n'
    defs = ('<radialGradient id="nect" cx="62%" cy="70%" r="75%"><stop offset="0" stop-color="#ffd23a"/>'
            '<stop offset="0.45" stop-color="#f07a2a"/><stop offset="1" stop-color="#c0182a"/></radialGradient>'
            '<radialGradient id="nectflesh" cx="50%" cy="50%" r="50%"><stop offset="0.3" stop-color="#e8402a"/>'
            '<stop offset="0.55" stop-color="#ffb43a"/><stop offset="1" stop-color="#ffd65a"/></radialGradient>')
    svg("nektarine", 560, 560, body, defs)

# --- Sternfrucht: a whole ribbed carambola and a star-shaped slice
def sternfrucht():
    body = '<g transform="translate(230 250) rotate(-35)">'
    # silhouette with the two outer wings; three ribs show on the near side
    body += ('<path d="M-210 0 C -190 -60, -120 -118, 0 -120 C 120 -118, 190 -60, 215 0 '
             'C 190 60, 120 118, 0 120 C -120 118, -190 60, -210 0 Z" fill="url(#star)" stroke="#7a5a00" stroke-width="6"/>')
    body += '<path d="M-205 0 C -120 -62, 120 -62, 210 0" stroke="#b88a00" stroke-width="6" fill="none"/>'
    body += '<path d="M-205 0 C -120 62, 120 62, 210 0" stroke="#b88a00" stroke-width="6" fill="none"/>'
    body += '<path d="M-150 -70 C -60 -100, 60 -100, 150 -70" stroke="#fff6b0" stroke-width="9" fill="none" opacity="0.7"/>'
    body += '<path d="M-150 10 C -60 -12, 60 -12, 150 10" stroke="#fff6b0" stroke-width="7" fill="none" opacity="0.6"/>'
    body += '<path d="M-208 0 C -225 -4, -240 -12, -252 -26" stroke="#6a5a20" stroke-width="9" fill="none" stroke-linecap="round"/>'
    body += '<path d="M213 0 L 228 2" stroke="#6a5a20" stroke-width="8" stroke-linecap="round"/>'
    body += '</g>\n'
    pts, pts_in = [], []
    cx, cy = 330, 430
    for k in range(10):
        a = math.radians(-90 + k * 36)
        r = 125 if k % 2 == 0 else 62
        pts.append(f"{cx + r*math.cos(a):.1f},{cy + r*math.sin(a):.1f}")
        r2 = 106 if k % 2 == 0 else 50
        pts_in.append(f"{cx + r2*math.cos(a):.1f},{cy + r2*math.sin(a):.1f}")
    body += f'<polygon points="{" ".join(pts)}" fill="#f2b800" stroke="#7a5a00" stroke-width="6" stroke-linejoin="round"/>\n'
    body += f'<polygon points="{" ".join(pts_in)}" fill="#fff0a0" stroke="none" stroke-linejoin="round"/>\n'
    for k in range(5):
        a = math.radians(-90 + k * 72)
        ex, ey = cx + 40*math.cos(a), cy + 40*math.sin(a)
        body += f'<line x1="{cx}" y1="{cy}" x2="{cx + 80*math.cos(a):.1f}" y2="{cy + 80*math.sin(a):.1f}" stroke="#e8b800" stroke-width="4"/>\n'
        body += f'<ellipse cx="{ex:.1f}" cy="{ey:.1f}" rx="6" ry="12" fill="#8a5a20" transform="rotate({k*72} {ex:.1f} {ey:.1f})"/>\n'
    defs = ('<linearGradient id="star" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe65a"/>'
            '<stop offset="1" stop-color="#e2a400"/></linearGradient>')
    svg("sternfrucht", 480, 580, body, defs)

# --- Litschi: a bumpy red lychee and a peeled one
def litschi():
    random.seed(7)
    body = ""
    def bumpy(cx, cy, r):
        s = f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#lychee)" stroke="#6a0a14" stroke-width="5"/>\n'
        for ring in range(0, r - 10, 22):
            n = max(1, int(2 * math.pi * ring / 26))
            for k in range(n):
                a = 2 * math.pi * k / n + ring
                x, y = cx + ring * math.cos(a), cy + ring * math.sin(a)
                s += f'<path d="M{x-9:.1f} {y+5:.1f} L {x:.1f} {y-9:.1f} L {x+9:.1f} {y+5:.1f}" stroke="#7a0e1e" stroke-width="3" fill="none" opacity="0.8"/>\n'
        s += f'<ellipse cx="{cx - r*0.4:.1f}" cy="{cy - r*0.4:.1f}" rx="{r*0.18:.1f}" ry="{r*0.12:.1f}" fill="#ffffff" opacity="0.5"/>\n'
        return s
    body += '<path d="M200 95 C 205 70, 215 50, 232 35" stroke="#6a4a1a" stroke-width="10" fill="none" stroke-linecap="round"/>\n'
    body += bumpy(200, 210, 120)
    # peeled lychee: white flesh in a broken red shell cup
    body += '<ellipse cx="370" cy="330" rx="92" ry="100" fill="url(#flesh)" stroke="#b8b0a0" stroke-width="5"/>\n'
    body += '<ellipse cx="340" cy="295" rx="22" ry="30" fill="#ffffff" opacity="0.8"/>\n'
    body += '<path d="M270 360 C 280 440, 460 440, 470 360 L 450 380 L 430 360 L 410 385 L 390 362 L 370 388 L 350 362 L 330 386 L 310 362 L 290 384 Z" fill="#d42a3a" stroke="#6a0a14" stroke-width="5" stroke-linejoin="round"/>\n'
    defs = rg("lychee", "#ff6a6a", "#c41a30") + '<radialGradient id="flesh" cx="45%" cy="40%" r="65%"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e6e0cc"/></radialGradient>'
    svg("litschi", 490, 450, body, defs)

# --- Dattel: three wrinkled brown dates
def dattel():
    body = ""
    for x, y, rot in [(180, 230, -35), (300, 220, 25), (245, 340, 80)]:
        g = f'<g transform="translate({x} {y}) rotate({rot})">'
        g += '<ellipse cx="0" cy="0" rx="55" ry="120" fill="url(#date)" stroke="#2a1206" stroke-width="5"/>'
        for dy, dx in [(-70, 12), (-30, -15), (10, 18), (50, -10), (85, 8)]:
            g += f'<path d="M{-40+dx} {dy} C {-15+dx} {dy-14}, {15+dx} {dy+12}, {35+dx} {dy-4}" stroke="#3a1a08" stroke-width="3" fill="none" opacity="0.8"/>'
        g += '<ellipse cx="-22" cy="-40" rx="10" ry="38" fill="#f0c090" opacity="0.45"/>'
        g += '<ellipse cx="0" cy="-118" rx="14" ry="7" fill="#c8a060" stroke="#2a1206" stroke-width="3"/>'
        g += '</g>\n'
        body += g
    defs = rg("date", "#9a4416", "#3e1404")
    svg("dattel", 480, 480, body, defs)

# --- Physalis: orange berry in an opened papery husk
def physalis():
    body = ""
    cx, cy = 250, 300
    for a in (200, 250, 290, 340, 20):
        body += f'<g transform="translate({cx} {cy-20}) rotate({a})">'
        body += '<path d="M0 0 C 40 -60, 150 -70, 200 0 C 150 70, 40 60, 0 0 Z" fill="url(#husk)" stroke="#8a6a2a" stroke-width="4"/>'
        body += '<path d="M10 0 L 190 0 M40 -10 C 90 -30, 140 -25, 180 -5 M40 10 C 90 30, 140 25, 180 5" stroke="#a88a40" stroke-width="2.5" fill="none"/>'
        body += '</g>\n'
    body += f'<circle cx="{cx}" cy="{cy}" r="88" fill="url(#phys)" stroke="#9a4a00" stroke-width="5"/>\n'
    body += f'<ellipse cx="{cx-30}" cy="{cy-32}" rx="22" ry="15" fill="#ffffff" opacity="0.6"/>\n'
    body += f'<path d="M{cx} {cy-88} C {cx+5} {cy-150}, {cx+20} {cy-200}, {cx+40} {cy-230}" stroke="#8a6a2a" stroke-width="8" fill="none" stroke-linecap="round"/>\n'
    defs = rg("phys", "#ffc43a", "#f07800") + rg("husk", "#f6e6b8", "#d8b870")
    svg("physalis", 500, 520, body, defs)

# --- Kaki: flattened orange fruit under a big four-leaf calyx
def kaki():
    body = ""
    body += '<path d="M250 140 C 130 135, 55 200, 60 290 C 65 390, 160 430, 250 428 C 340 430, 435 390, 440 290 C 445 200, 370 135, 250 140 Z" fill="url(#kaki)" stroke="#8a3a00" stroke-width="6"/>\n'
    body += '<ellipse cx="160" cy="230" rx="28" ry="50" fill="#ffffff" opacity="0.45" transform="rotate(-30 160 230)"/>\n'
    for a in (0, 90, 180, 270):
        body += f'<g transform="translate(250 150) scale(1 0.5) rotate({a + 45})">'
        body += '<path d="M0 0 C 30 -30, 90 -40, 110 0 C 90 40, 30 30, 0 0 Z" fill="#6a7a2a" stroke="#3a3a10" stroke-width="6"/></g>\n'
    body += '<rect x="238" y="110" width="24" height="40" rx="8" fill="#5a4a1a" stroke="#3a3a10" stroke-width="4"/>\n'
    defs = rg("kaki", "#ffae3a", "#e85a00")
    svg("kaki", 500, 470, body, defs)

# --- Drachenfrucht: pink scaly fruit and a white half with black seeds
def drachenfrucht():
    random.seed(3)
    body = ""
    body += '<g transform="translate(190 250) rotate(-15)">'
    body += '<ellipse cx="0" cy="0" rx="120" ry="170" fill="url(#dragon)" stroke="#8a0a4a" stroke-width="6"/>'
    for y, xs, ang in [(-150, [0], 0), (-90, [-80, 80], 0), (-30, [-110, 0, 110], 0), (40, [-100, 100], 0), (100, [-60, 60], 0), (150, [0], 0)]:
        for x in xs:
            a = -90 + (x / 120) * 60 if x else -90
            g = f'<g transform="translate({x} {y}) rotate({a})">'
            g += '<path d="M-10 0 C -20 -30, -10 -60, 30 -80 C 10 -50, 20 -25, 12 0 Z" fill="#e0357a" stroke="#8a0a4a" stroke-width="4"/>'
            g += '<path d="M18 -55 C 24 -65, 28 -72, 30 -80" stroke="#6ab42a" stroke-width="9" fill="none" stroke-linecap="round"/>'
            g += '</g>'
            body += g
    body += '</g>\n'
    # cut half
    body += '<g transform="translate(360 420) rotate(20)">'
    body += '<ellipse cx="0" cy="0" rx="95" ry="125" fill="#e0357a" stroke="#8a0a4a" stroke-width="6"/>'
    body += '<ellipse cx="0" cy="0" rx="80" ry="110" fill="#fbf8f2"/>'
    for _ in range(90):
        a, r = random.uniform(0, 2*math.pi), math.sqrt(random.uniform(0, 1))
        body += f'<ellipse cx="{70*r*math.cos(a):.1f}" cy="{98*r*math.sin(a):.1f}" rx="3.5" ry="2.5" fill="#111"/>'
    body += '</g>\n'
    defs = rg("dragon", "#ff6aa6", "#d01a66")
    svg("drachenfrucht", 480, 560, body, defs)

# --- Maracuja: wrinkled purple fruit and a half with yellow seed pulp
def maracuja():
    random.seed(5)
    body = ""
    body += '<circle cx="190" cy="200" r="135" fill="url(#passion)" stroke="#2a0a2a" stroke-width="6"/>\n'
    for _ in range(14):
        x, y = random.uniform(100, 280), random.uniform(110, 290)
        if (x-190)**2 + (y-200)**2 < 110**2:
            body += f'<path d="M{x:.0f} {y:.0f} c 10 -6, 20 4, 28 -2" stroke="#2a0a2a" stroke-width="3" fill="none" opacity="0.6"/>\n'
    body += '<ellipse cx="140" cy="140" rx="30" ry="20" fill="#ffffff" opacity="0.35" transform="rotate(-35 140 140)"/>\n'
    body += '<path d="M190 66 C 192 45, 200 30, 215 18" stroke="#5a6a2a" stroke-width="10" fill="none" stroke-linecap="round"/>\n'
    # half
    body += '<circle cx="340" cy="360" r="115" fill="#5a1a5a" stroke="#2a0a2a" stroke-width="6"/>\n'
    body += '<circle cx="340" cy="360" r="100" fill="#f6f0d8"/>\n'
    body += '<circle cx="340" cy="360" r="86" fill="#f2b400"/>\n'
    for _ in range(45):
        a, r = random.uniform(0, 2*math.pi), 80 * math.sqrt(random.uniform(0.02, 1))
        x, y = 340 + r*math.cos(a), 360 + r*math.sin(a)
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="9" fill="#f8d040" stroke="#c88a00" stroke-width="2"/><circle cx="{x:.1f}" cy="{y:.1f}" r="4.5" fill="#1a1208"/>\n'
    defs = rg("passion", "#8a3a8a", "#3a0a3a")
    svg("maracuja", 480, 500, body, defs)

# --- Quitte: a lumpy golden quince with a leaf and a dried calyx
def quitte():
    body = leaf(262, 92, 150, 48, -30, fill="#5a9a30")
    body += ('<path d="M250 90 C 205 88, 180 130, 170 175 C 110 200, 70 260, 78 330 C 86 410, 160 455, 250 452 '
             'C 340 455, 420 405, 425 325 C 432 255, 385 200, 330 178 C 320 130, 295 88, 250 90 Z" '
             'fill="url(#quince)" stroke="#7a5a00" stroke-width="6"/>\n')
    body += '<ellipse cx="165" cy="290" rx="30" ry="55" fill="#ffffff" opacity="0.4" transform="rotate(-15 165 290)"/>\n'
    for x, y, r in [(300, 260, 26), (340, 350, 20), (220, 390, 18)]:
        body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#c8c0a8" opacity="0.45"/>\n'
    body += '<path d="M250 92 C 249 70, 244 55, 236 40" stroke="#5a3a1a" stroke-width="10" fill="none" stroke-linecap="round"/>\n'
    body += '<g transform="translate(250 448)">' + "".join(
        f'<path d="M0 0 L {14*math.cos(math.radians(a)):.1f} {8*math.sin(math.radians(a)):.1f}" stroke="#5a3a1a" stroke-width="4"/>'
        for a in range(0, 360, 72)) + '</g>\n'
    defs = rg("quince", "#fff07a", "#e0b010")
    svg("quitte", 500, 480, body, defs)

# --- Mirabelle: small golden plums with red freckles on a twig
def mirabelle():
    random.seed(9)
    body = '<path d="M60 70 C 150 60, 260 80, 420 60" stroke="#6a4a2a" stroke-width="12" fill="none" stroke-linecap="round"/>\n'
    body += leaf(300, 72, 150, 45, -20, fill="#5a9a30")
    plums = [(150, 230), (270, 215), (380, 240), (205, 345), (325, 350)]
    for x, y in plums:
        body += f'<path d="M{x} {y-62} C {x+2} {y-100}, {x-5} {y-130}, {x + (20 if x < 260 else -20)} {y-150}" stroke="#6a5a2a" stroke-width="6" fill="none"/>\n'
    for x, y in plums:
        body += f'<ellipse cx="{x}" cy="{y}" rx="62" ry="64" fill="url(#mira)" stroke="#9a6a00" stroke-width="5"/>\n'
        body += f'<path d="M{x-8} {y-60} C {x-18} {y-20}, {x-18} {y+20}, {x-8} {y+62}" stroke="#d8a020" stroke-width="3" fill="none"/>\n'
        for _ in range(10):
            a, r = random.uniform(0, 2*math.pi), 50 * math.sqrt(random.uniform(0.1, 1))
            body += f'<circle cx="{x + r*math.cos(a):.1f}" cy="{y + r*math.sin(a):.1f}" r="{random.uniform(2.5, 5):.1f}" fill="#e0502a" opacity="0.75"/>\n'
        body += f'<ellipse cx="{x-25}" cy="{y-25}" rx="12" ry="9" fill="#ffffff" opacity="0.6"/>\n'
    defs = rg("mira", "#fff06a", "#f0b400")
    svg("mirabelle", 480, 440, body, defs)

for f in (quitte, mirabelle, himbeere, johannisbeere, stachelbeere, nektarine, sternfrucht, litschi, dattel, physalis, kaki, drachenfrucht, maracuja):
    f()
