#!/usr/bin/env python3
"""Draws, with ReportLab's canvas, the pages of the PDFs our writer made.

Each argument is the `pdftotext -bbox-layout` page of one of our documents;
one ReportLab document is drawn per argument, with the same page size, the
same number of pages, every text line at its place and size (Roboto, as ours),
a rectangle round every text block and a rule under every line (standing in
for our cells, boxes and rules). Reading the layouts is not timed; drawing and
saving are. Prints one line: seconds bytes pages.
"""
import html
import io
import re
import subprocess
import sys
import time

from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', re.S)
BLOCK = re.compile(r'<block xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</block>', re.S)
LINE = re.compile(r'<line xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</line>', re.S)
WORD = re.compile(r'<word [^>]*>(.*?)</word>', re.S)


def font_file(pattern):
    out = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True, check=True)
    return out.stdout.strip()


def read_layout(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    pages = []
    for w, h, body in PAGE.findall(text):
        blocks = []
        for bx0, by0, bx1, by1, bbody in BLOCK.findall(body):
            lines = []
            for x0, y0, x1, y1, lbody in LINE.findall(bbody):
                words = [html.unescape(wd) for wd in WORD.findall(lbody)]
                lines.append((float(x0), float(y0), float(x1), float(y1), " ".join(words)))
            blocks.append((float(bx0), float(by0), float(bx1), float(by1), lines))
        pages.append((float(w), float(h), blocks))
    return pages


def draw(pages):
    buf = io.BytesIO()
    c = canvas.Canvas(buf, pagesize=(pages[0][0], pages[0][1]) if pages else (595.0, 842.0))
    c.setLineWidth(0.5)
    for w, h, blocks in pages:
        c.setPageSize((w, h))
        for bx0, by0, bx1, by1, lines in blocks:
            c.setStrokeColorRGB(0.62, 0.62, 0.62)
            c.rect(bx0 - 2, h - by1 - 2, bx1 - bx0 + 4, by1 - by0 + 4, stroke=1, fill=0)
            for x0, y0, x1, y1, t in lines:
                size = max(4.0, (y1 - y0) / 1.17)
                c.setFont("Roboto", size)
                c.setFillColorRGB(0.1, 0.1, 0.1)
                c.drawString(x0, h - y1 + 0.24 * size, t)
                c.setStrokeColorRGB(0.88, 0.88, 0.88)
                c.line(x0, h - y1 - 1, x1, h - y1 - 1)
        c.showPage()
    c.save()
    return buf.getvalue()


def main():
    pdfmetrics.registerFont(TTFont("Roboto", font_file("Roboto")))
    layouts = [read_layout(p) for p in sys.argv[1:]]
    start = time.perf_counter()
    size = 0
    for pages in layouts:
        size += len(draw(pages))
    seconds = time.perf_counter() - start
    print(f"{seconds:.6f} {size} {sum(len(p) for p in layouts)}")


if __name__ == "__main__":
    main()
