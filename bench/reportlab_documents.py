#!/usr/bin/env python3
"""Our two benchmarked documents drawn with ReportLab, from the same data.

    reportlab_documents.py carnet DATA.json   class record books (platypus)
    reportlab_documents.py fise DATA.json     catalogue cards (canvas calls)

DATA.json is what the benchmark feeds our writers: for `carnet` a list of
{"nume", "clasa", "generat", "discipline"} (one record book each, the
subjects as the platform sends them), for `fise` the list of copies.

The layout follows our writers (src/documents/carnet/pdf_carnet_service.cpp
and the library's catalogue-card service): the same page size and margins,
the same texts in the same Roboto faces (regular and bold), sizes and
colours, the same table columns, cell padding, stripes, grid, header fills
and repeated table heads, the summary box, the rounded detail and chart
boxes, the chart's bars and labels, the cards' boxes, rules and dashed cut
line, and the page header and "Pagina i / n" footer. Record books go through
platypus (tables split between pages with their heads repeated, as ours);
the cards are fixed places on the page, so they are plain canvas calls with
the lines wrapped and capped as ours.

Reading the JSON and registering the fonts is not timed; laying out,
drawing and saving are, twice in the same process: cold (the first time,
with what ReportLab sets up on first use) and warm (the same again). Prints
one line: seconds bytes pages cpu-seconds warm-seconds warm-cpu-seconds.
"""
import io
import json
import subprocess
import sys
import time

from reportlab.lib.colors import HexColor, white, black
from reportlab.lib.enums import TA_CENTER, TA_RIGHT
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.utils import simpleSplit
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas
from reportlab.platypus import (BaseDocTemplate, Flowable, Frame, Indenter, KeepTogether, PageTemplate,
                                Paragraph, Spacer, Table, TableStyle)

A4 = (595.28, 841.89)
MM = 72.0 / 25.4
# Roboto's line as Qt reads it (hhea ascent 1900 and descent 500 over 2048
# units): our paragraphs are exactly this tall per line.
ASCENT = 1900 / 2048
LINE = (1900 + 500) / 2048

DARK_BLUE = HexColor("#0D47A1")
BLUE = HexColor("#1565C0")
DARK_RED = HexColor("#B71C1C")
RED = HexColor("#C62828")
GREEN = HexColor("#2E7D32")
GRID = HexColor("#E0E0E0")
STRIPE = HexColor("#FAFAFA")
TOTAL = HexColor("#EEEEEE")
GREY = HexColor("#757575")
LIGHT_GREY = HexColor("#9E9E9E")
SUMMARY_FILL = HexColor("#E3F2FD")
SUMMARY_BORDER = HexColor("#90CAF9")
EXCUSED = HexColor("#388E3C")
UNEXCUSED = HexColor("#E53935")
BAR_PASS = HexColor("#42A5F5")
BAR_FAIL = HexColor("#E57373")


def font_file(pattern):
    out = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True, check=True)
    return out.stdout.strip()


def face(bold):
    return "Roboto-Bold" if bold else "Roboto"


def esc(t):
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


_styles = {}


def pstyle(size, bold=False, color=black, align=0):
    key = (size, bold, color.hexval(), align)
    s = _styles.get(key)
    if s is None:
        s = ParagraphStyle(f"s{len(_styles)}", fontName=face(bold), fontSize=size, leading=size * LINE,
                           textColor=color, alignment=align)
        _styles[key] = s
    return s


def para(t, size, bold=False, color=black, align=0):
    return Paragraph(esc(t), pstyle(size, bold, color, align))


def text_of(v):
    """A value as the platform's lenient readers show it."""
    if v is None:
        return ""
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, float) and v.is_integer():
        return str(int(v))
    return str(v)


def fmt_date(d):
    p = d.split("-")
    return f"{p[2]}.{p[1]}.{p[0]}" if len(p) == 3 else d


def is_excused(a):
    m = a.get("motivat")
    return m is True or (not isinstance(m, bool) and isinstance(m, (int, float)) and m == 1)


# ------------------------------------------------------------ record books

def stripe(position):  # from 1
    return white if position % 2 == 1 else STRIPE


def table(widths, head_fill, heads, rows, row_fills, cell_styles=()):
    """One of the record book's tables: the head in white bold on its fill,
    8 pt cells with 4 pt padding, the grid in 0.5 pt, each row its fill."""
    cmds = [
        ("GRID", (0, 0), (-1, -1), 0.5, GRID),
        ("BACKGROUND", (0, 0), (-1, 0), head_fill),
        ("FONT", (0, 0), (-1, 0), "Roboto-Bold", 8, 8 * LINE),
        ("TEXTCOLOR", (0, 0), (-1, 0), white),
        ("FONT", (0, 1), (-1, -1), "Roboto", 8, 8 * LINE),
        ("VALIGN", (0, 0), (-1, -1), "TOP"),
        ("LEFTPADDING", (0, 0), (-1, -1), 4),
        ("RIGHTPADDING", (0, 0), (-1, -1), 4),
        ("TOPPADDING", (0, 0), (-1, -1), 4),
        ("BOTTOMPADDING", (0, 0), (-1, -1), 4),
    ]
    for i, fill in enumerate(row_fills):
        cmds.append(("BACKGROUND", (0, i + 1), (-1, i + 1), fill))
    cmds.extend(cell_styles)
    t = Table([heads] + rows, colWidths=widths, repeatRows=1, hAlign="LEFT")
    t.setStyle(TableStyle(cmds))
    return t


def bold_cell(col, row, color=None):
    out = [("FONT", (col, row), (col, row), "Roboto-Bold", 8, 8 * LINE)]
    if color is not None:
        out.append(("TEXTCOLOR", (col, row), (col, row), color))
    return out


def title(t, color, gap):
    return KeepTogether([para(t, 13, True, color), Spacer(0, gap)])


def summary_item(label, value, color):
    return [para(label, 7, False, GREY, TA_CENTER), para(value, 16, True, color, TA_CENTER)]


def summary(subjects):
    grades = sum(len(s["note"]) for s in subjects)
    absences = sum(len(s["absente"]) for s in subjects)
    excused = sum(s["motivate"] for s in subjects)
    items = [summary_item("Discipline", str(len(subjects)), BLUE), summary_item("Note", str(grades), BLUE),
             summary_item("Absențe", str(absences), RED), summary_item("Motivate", str(excused), EXCUSED),
             summary_item("Nemotivate", str(absences - excused), UNEXCUSED)]
    t = Table([items], hAlign="CENTER", cornerRadii=[4, 4, 4, 4])
    t.setStyle(TableStyle([("BACKGROUND", (0, 0), (-1, -1), SUMMARY_FILL),
                           ("BOX", (0, 0), (-1, -1), 1, SUMMARY_BORDER),
                           ("ALIGN", (0, 0), (-1, -1), "CENTER"),
                           ("TOPPADDING", (0, 0), (-1, -1), 10), ("BOTTOMPADDING", (0, 0), (-1, -1), 10)]))
    return t


def grades_overview(subjects):
    rows, fills, styles = [], [], []
    for i, s in enumerate(subjects):
        grades = ", ".join("-" if g.get("nota") is None else text_of(g.get("nota")) for g in s["note"]) or "-"
        rows.append([str(i + 1), para(s["nume"], 8, True), para(s["profesor"], 8), para(grades, 8),
                     str(len(s["note"]))])
        fills.append(stripe(i + 1))
        styles += bold_cell(4, i + 1)
    return table([25, 140, 100, 160, 35], BLUE, ["Nr.", "Disciplina", "Profesor", "Note", "Total"], rows, fills,
                 styles)


def absences_overview(subjects):
    rows, fills, styles = [], [], []
    total = excused = unexcused = 0
    for i, s in enumerate(subjects):
        n = len(s["absente"])
        if n == 0:
            continue
        u = n - s["motivate"]
        total, excused, unexcused = total + n, excused + s["motivate"], unexcused + u
        r = len(rows) + 1
        rows.append([str(i + 1), para(s["nume"], 8, True), str(n), str(s["motivate"]), str(u)])
        fills.append(stripe(i + 1))
        styles += bold_cell(2, r) + [("TEXTCOLOR", (4, r), (4, r), RED if u > 0 else black)]
    r = len(rows) + 1
    rows.append(["", "TOTAL", str(total), str(excused), str(unexcused)])
    fills.append(TOTAL)
    styles += [("FONT", (0, r), (-1, r), "Roboto-Bold", 8, 8 * LINE)]
    if unexcused >= 1:
        styles.append(("TEXTCOLOR", (4, r), (4, r), RED))
    return table([25, 160, 45, 55, 65], RED, ["Nr.", "Disciplina", "Total", "Motivate", "Nemotivate"], rows, fills,
                 styles)


def label(t):
    p = para(t, 9, True)
    p.keepWithNext = True
    return p


def details(s):
    if not s["note"] and not s["absente"]:
        return None
    head = [[para(s["nume"], 11, True, DARK_BLUE),
             para("Prof. " + s["profesor"], 8, False, GREY, TA_RIGHT) if s["profesor"] else ""]]
    h = Table(head, colWidths=[None, 160])
    h.setStyle(TableStyle([("VALIGN", (0, 0), (-1, -1), "MIDDLE"), ("LEFTPADDING", (0, 0), (-1, -1), 0),
                           ("RIGHTPADDING", (0, 0), (-1, -1), 0), ("TOPPADDING", (0, 0), (-1, -1), 0),
                           ("BOTTOMPADDING", (0, 0), (-1, -1), 0)]))
    h.keepWithNext = True
    parts = [h, Spacer(0, 6)]
    if s["note"]:
        rows = [[str(i + 1), fmt_date(text_of(g.get("data"))), text_of(g.get("nota"))]
                for i, g in enumerate(s["note"])]
        styles = [c for i in range(len(rows)) for c in bold_cell(2, i + 1)]
        parts += [label("Note:"), Spacer(0, 3),
                  table([25, 80, 80], BLUE, ["Nr.", "Data", "Nota"], rows,
                        [stripe(i + 1) for i in range(len(rows))], styles), Spacer(0, 6)]
    if s["absente"]:
        rows, styles = [], []
        for i, a in enumerate(s["absente"]):
            m = is_excused(a)
            rows.append([str(i + 1), fmt_date(text_of(a.get("data"))), "Motivată" if m else "Nemotivată"])
            styles += bold_cell(2, i + 1, GREEN if m else RED)
        parts += [label("Absențe:"), Spacer(0, 3),
                  table([25, 80, 80], RED, ["Nr.", "Data", "Status"], rows,
                        [stripe(i + 1) for i in range(len(rows))], styles)]
    return Boxed(parts)


class Boxed(Flowable):
    """Our detail box: a 1 pt rounded border and 8 pt padding round its
    children, split between pages where they split, each piece closed."""
    PAD = 8
    EDGE = 1

    def __init__(self, children):
        super().__init__()
        self.children = children

    def _inner(self, aw):
        return aw - 2 * (self.PAD + self.EDGE)

    def wrap(self, aw, ah):
        iw = self._inner(aw)
        self.sizes = [c.wrap(iw, 1e6)[1] for c in self.children]
        self.width = aw
        self.height = sum(self.sizes) + 2 * (self.PAD + self.EDGE)
        return self.width, self.height

    def split(self, aw, ah):
        iw, room = self._inner(aw), ah - 2 * (self.PAD + self.EDGE)
        used = 0
        for i, c in enumerate(self.children):
            h = c.wrap(iw, 1e6)[1]
            if used + h > room:
                parts = c.split(iw, room - used) if not isinstance(c, Spacer) else []
                head = self.children[:i] + parts[:1]
                tail = parts[1:] + self.children[i + 1:] if parts else self.children[i:]
                # A label stays with its table; spacing at the break goes.
                while head and (isinstance(head[-1], Spacer) or getattr(head[-1], "keepWithNext", False)):
                    if not isinstance(head[-1], Spacer):
                        tail.insert(0, head[-1])
                    head.pop()
                return [Boxed(head), Boxed(tail)] if head else []
            used += h
        return [self]

    def draw(self):
        c = self.canv
        c.setStrokeColor(GRID)
        c.setLineWidth(self.EDGE)
        c.roundRect(self.EDGE / 2, self.EDGE / 2, self.width - self.EDGE, self.height - self.EDGE, 4, stroke=1,
                    fill=0)
        y = self.height - self.PAD - self.EDGE
        for child, h in zip(self.children, self.sizes):
            y -= h
            child.drawOn(c, self.PAD + self.EDGE, y)


class BarChart(Flowable):
    """Our progress chart: columns spread evenly, a rounded bar on a common
    base line, the grade above in 6 pt bold and the date below in 4 pt."""

    def __init__(self, bars):
        super().__init__()
        self.bars = bars
        n = len(bars)
        self.col = max(16.0, 380.0 / n - 4)
        self.bar = max(10.0, 380.0 / n - 10)

    def wrap(self, aw, ah):
        n = len(self.bars)
        if n * self.col > aw:
            f = aw / (n * self.col)
            self.col, self.bar = self.col * f, self.bar * f
        self.width = aw
        self.height = 6 * LINE + 1 + max(b[2] for b in self.bars) + 1 + 4 * LINE
        return self.width, self.height

    def draw(self):
        c = self.canv
        n = len(self.bars)
        gap = (self.width - n * self.col) / (n + 1)
        base = 4 * LINE + 1  # from the bottom
        for i, (top, bottom, h, color) in enumerate(self.bars):
            x = gap + i * (self.col + gap)
            c.setFillColor(color)
            c.roundRect(x + (self.col - self.bar) / 2, base, self.bar, h, min(2, self.bar / 2, h / 2), stroke=0,
                        fill=1)
            c.setFillColor(black)
            c.setFont("Roboto-Bold", 6)
            c.drawCentredString(x + self.col / 2, base + h + 1 + (LINE - ASCENT) * 6, top)
            c.setFont("Roboto", 4)
            c.drawCentredString(x + self.col / 2, (LINE - ASCENT) * 4, bottom)


def chart_value(g):
    v = g.get("nota")
    try:
        return float(text_of(v).strip()) if v is not None else 5.0
    except ValueError:
        return 5.0


def progress(s):
    if len(s["note"]) < 2:
        return None
    bars = []
    for g in s["note"]:
        v = chart_value(g)
        bars.append((text_of(g.get("nota")), fmt_date(text_of(g.get("data"))), max(6.0, v / 10.0 * 60.0),
                     BAR_PASS if v >= 5 else BAR_FAIL))
    box = Table([[[para("Evoluție — " + s["nume"], 10, True, DARK_BLUE), Spacer(0, 6), BarChart(bars)]]],
                cornerRadii=[4, 4, 4, 4])
    box.setStyle(TableStyle([("BOX", (0, 0), (-1, -1), 1, GRID)] +
                            [(p, (0, 0), (-1, -1), 8) for p in
                             ("LEFTPADDING", "RIGHTPADDING", "TOPPADDING", "BOTTOMPADDING")]))
    return box


def read_subjects(raw):
    out = []
    for o in raw:
        s = {"nume": text_of(o.get("disciplina")), "profesor": text_of(o.get("profesor")),
             "note": o.get("note") or [], "absente": o.get("absente") or []}
        s["motivate"] = sum(1 for a in s["absente"] if is_excused(a))
        out.append(s)
    return out


class NumberedCanvas(canvas.Canvas):
    """Pages are kept until the end, so that each footer can say how many there are."""

    def __init__(self, *a, **k):
        super().__init__(*a, **k)
        self._pages = []

    def showPage(self):
        self._pages.append(dict(self.__dict__))
        self._startPage()

    def save(self):
        n = len(self._pages)
        for state in self._pages:
            self.__dict__.update(state)
            self.setFont("Roboto", 8)
            self.setFillColor(LIGHT_GREY)
            self.drawRightString(A4[0] - 32, 32 + (LINE - ASCENT) * 8, f"Pagina {self._pageNumber} / {n}")
            super().showPage()
        super().save()


HEADER_H = 16 * LINE + 2 + 11 * LINE + 10 * LINE + 6 + 2 + 10
FOOTER_H = 8 + 8 * LINE


def record_book(book):
    subjects = read_subjects(book["discipline"])
    nume, clasa, generat = book["nume"], book["clasa"], book["generat"]
    clasa_line = "Clasa: " + clasa if clasa else "Clasa:"

    def header(c, doc):
        top = A4[1] - 32
        c.setFillColor(DARK_BLUE)
        c.setFont("Roboto-Bold", 16)
        c.drawString(32, top - 16 * ASCENT, "CARNET ELEV")
        y = top - 16 * LINE - 2
        c.setFillColor(black)
        c.setFont("Roboto-Bold", 11)
        c.drawString(32, y - 11 * ASCENT, "Elev: " + nume)
        y -= 11 * LINE
        c.setFont("Roboto", 10)
        c.drawString(32, y - 10 * ASCENT, clasa_line)
        c.setFillColor(BLUE)
        c.setFont("Roboto-Bold", 9)
        c.drawRightString(A4[0] - 32, top - 9 * ASCENT, "VELATRO — Catalog online")
        c.setFillColor(GREY)
        c.setFont("Roboto", 8)
        c.drawRightString(A4[0] - 32, top - 9 * LINE - 8 * ASCENT, "Generat: " + generat)
        c.setFillColor(BLUE)
        c.rect(32, top - HEADER_H + 10, A4[0] - 64, 2, stroke=0, fill=1)

    buf = io.BytesIO()
    doc = BaseDocTemplate(buf, pagesize=A4, title="Carnet Elev — " + nume, leftMargin=32, rightMargin=32,
                          topMargin=32, bottomMargin=32)
    frame = Frame(32, 32 + FOOTER_H, A4[0] - 64, A4[1] - 64 - HEADER_H - FOOTER_H, leftPadding=0, rightPadding=0,
                  topPadding=0, bottomPadding=0)
    doc.addPageTemplates([PageTemplate(frames=[frame], onPage=header)])
    story = [summary(subjects), Spacer(0, 16), title("CENTRALIZATOR NOTE", DARK_BLUE, 6), grades_overview(subjects),
             Spacer(0, 16), title("CENTRALIZATOR ABSENȚE", DARK_RED, 6), absences_overview(subjects),
             Spacer(0, 20), title("DETALII PER DISCIPLINĂ", DARK_BLUE, 8)]
    for s in subjects:
        b = details(s)
        if b is not None:
            story += [b, Spacer(0, 12)]
    story += [Spacer(0, 12), title("FIȘE DE PROGRES", DARK_BLUE, 8)]
    for s in subjects:
        b = progress(s)
        if b is not None:
            story += [b, Spacer(0, 12)]
    doc.build(story, canvasmaker=NumberedCanvas)
    return buf.getvalue(), doc.page


def record_books(data):
    size = pages = 0
    for book in data:
        pdf, n = record_book(book)
        size += len(pdf)
        pages += n
    return size, pages


# ------------------------------------------------------------ catalogue cards

BORDER = HexColor("#9E9E9E")
BOX_BORDER = HexColor("#757575")
LABEL = HexColor("#616161")
DARK = HexColor("#424242")
CUT = HexColor("#BDBDBD")
FOOT_RULE = HexColor("#E0E0E0")


def val(r, k):
    return text_of(r.get(k)).strip()


def joined(parts, sep):
    return sep.join(p for p in parts if p)


def card_lines(r):
    isbn, issn, limba, colectie = val(r, "isbn"), val(r, "issn"), val(r, "limba"), val(r, "colectie")
    ids = joined(["ISBN " + isbn if isbn else "", "ISSN " + issn if issn else "",
                  "Limba: " + limba if limba else "", "(" + colectie + ")" if colectie else ""], "   ·   ")
    subiecte = val(r, "subiecte")
    return [
        (val(r, "autorul"), 12, True, black, 2),
        (val(r, "titlu"), 11, False, black, 3),
        (joined([val(r, "responsabilitate"), val(r, "editie")], ". "), 8.5, False, DARK, 2),
        (joined([joined([val(r, "locul_aparitiei"), val(r, "editura")], " : "), val(r, "anul_aparitiei")], ", "),
         9, False, black, 1),
        (val(r, "descriere_fizica"), 8.5, False, DARK, 1),
        (ids, 8, False, LABEL, 1),
        ("Subiecte: " + subiecte if subiecte else "", 8, False, LABEL, 2),
    ]


def card_footer(r):
    gestiune, locatie, regim, pret = val(r, "gestiune"), val(r, "locatie"), val(r, "regim"), val(r, "pret")
    regim_text = "Sala de lectură" if regim == "sala_lectura" else ("Împrumut-retur" if regim else "")
    return joined(["Gestiune: " + gestiune if gestiune else "", "Raft: " + locatie if locatie else "", regim_text,
                   "Preț: " + pret + " lei" if pret else ""], "    ·    ")


def lines(c, t, x, y, width, size, bold, color, most):
    """`t` wrapped to `width` and cut after `most` lines, from `y` (the top) down; the y under it."""
    f = face(bold)
    c.setFont(f, size)
    c.setFillColor(color)
    # A line that fits is drawn as it is (simpleSplit would fold its runs of spaces).
    fits = pdfmetrics.stringWidth(t, f, size) <= width
    for line in ([t] if fits else simpleSplit(t, f, size, width)[:most]):
        c.drawString(x, y - size * ASCENT, line)
        y -= size * LINE
    return y


def card(c, r, x, top, w):
    h = 138 * MM
    inside = 6 * MM
    c.setStrokeColor(BORDER)
    c.setLineWidth(0.6)
    c.rect(x + 0.3, top - h + 0.3, w - 0.6, h - 0.6, stroke=1, fill=0)
    ix, iw, y = x + 0.6 + inside, w - 1.2 - 2 * inside, top - 0.6 - inside
    # The classification box (as wide as its text) and the inventory number at the right.
    cota = val(r, "cota") or "—"
    cw = pdfmetrics.stringWidth(cota, "Roboto-Bold", 12)
    bh = 12 * LINE + 6 + 1.2
    c.setStrokeColor(BOX_BORDER)
    c.rect(ix + 0.3, y - bh + 0.3, cw + 12 + 0.6, bh - 0.6, stroke=1, fill=0)
    c.setFillColor(black)
    c.setFont("Roboto-Bold", 12)
    c.drawString(ix + 6.6, y - 3.6 - 12 * ASCENT, cota)
    c.setFillColor(LABEL)
    c.setFont("Roboto", 7)
    c.drawRightString(ix + iw, y - 7 * ASCENT, "Nr. inventar")
    c.setFillColor(black)
    c.setFont("Roboto-Bold", 14)
    c.drawRightString(ix + iw, y - 7 * LINE - 14 * ASCENT, val(r, "inventar") or "—")
    y -= max(bh, 7 * LINE + 14 * LINE)
    denumire, master = val(r, "cota_denumire"), val(r, "cota_master")
    if denumire or master:
        y -= 4
        if denumire:
            y = lines(c, denumire, ix, y, iw, 9, True, DARK, 2)
        if master and master != denumire:
            y = lines(c, master, ix, y, iw, 7.5, False, BOX_BORDER, 1)
    y -= 6
    for t, size, bold, color, most in card_lines(r):
        if t:
            y = lines(c, t, ix, y, iw, size, bold, color, most) - 2
    # The foot: a rule in its band and the shelf line, pinned to the bottom.
    bottom = top - 0.6 - inside - (138 * MM - 2 * inside - 1.2)
    c.setFillColor(FOOT_RULE)
    c.rect(ix, bottom + 8 * LINE + 1.5, iw, 1, stroke=0, fill=1)
    lines(c, card_footer(r), ix, bottom + 8 * LINE, iw, 8, False, DARK, 1)


def catalogue_cards(rows):
    buf = io.BytesIO()
    c = canvas.Canvas(buf, pagesize=A4)
    c.setTitle("Fișe de catalog")
    margin, w = 7 * MM, A4[0] - 14 * MM
    pages = 0
    for i in range(0, max(1, len(rows)), 2):
        top = A4[1] - margin
        if i < len(rows):
            card(c, rows[i] if isinstance(rows[i], dict) else {}, margin, top, w)
        if i + 1 < len(rows):
            cut = top - 138 * MM - 2 * MM - 0.5
            c.setStrokeColor(CUT)
            c.setLineWidth(1)
            c.setDash(3, 3)
            c.line(margin, cut, margin + w, cut)
            c.setDash()
            card(c, rows[i + 1] if isinstance(rows[i + 1], dict) else {}, margin, cut - 0.5 - 2 * MM, w)
        c.showPage()
        pages += 1
    c.save()
    return len(buf.getvalue()), pages


def main():
    pdfmetrics.registerFont(TTFont("Roboto", font_file("Roboto")))
    pdfmetrics.registerFont(TTFont("Roboto-Bold", font_file("Roboto:bold")))
    kind, path = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    draw = record_books if kind == "carnet" else catalogue_cards
    figures = []
    for _ in range(2):
        start, cpu = time.perf_counter(), time.process_time()
        size, pages = draw(data)
        figures.append((time.perf_counter() - start, time.process_time() - cpu))
    (cold, cold_cpu), (warm, warm_cpu) = figures
    print(f"{cold:.6f} {size} {pages} {cold_cpu:.6f} {warm:.6f} {warm_cpu:.6f}")


if __name__ == "__main__":
    main()
