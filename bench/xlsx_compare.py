#!/usr/bin/env python3
"""The workbook engine next to Python's openpyxl, in one run on the same files.

Runs bench_xlsx (which keeps the workbooks it wrote and read), then times
openpyxl writing the same 100,000 cells with one style and reading the same
50,000-row sheet row by row (read-only mode), and prints both with their
ratio. openpyxl comes from Debian's python3-openpyxl; the test suite does not
use this script.

    /usr/bin/python3 bench/xlsx_compare.py build/bench/bench_xlsx
"""
import json
import os
import resource
import subprocess
import sys
import tempfile
import time

RUNS = 3


def names():
    first = ["Ana", "Ștefan", "Ioana", "Mihai", "Țurcanu", "Elena", "Radu"]
    return [f"{first[i % len(first)]} Popescu-{i}" for i in range(700)]


def openpyxl_write(path):
    # Same rows as bench_xlsx: name, class, CNP, five grades, absences, remark,
    # every cell with a thin border.
    from openpyxl import Workbook
    from openpyxl.styles import Border, Side

    thin = Side(style="thin")
    border = Border(left=thin, right=thin, top=thin, bottom=thin)
    n = names()
    wb = Workbook()
    ws = wb.active
    ws.title = "Elevi"
    for r in range(10_000):
        values = [n[r % len(n)], f"a {5 + r % 8}-a {chr(ord('A') + r % 4)}", 5090915040039 + r]
        values += [4 + ((r * 7 + c * 3) % 61) / 10.0 for c in range(3, 8)]
        values += [r % 37, "promovat" if r % 3 else "corigent la matematică"]
        for c, v in enumerate(values, start=1):
            cell = ws.cell(row=r + 1, column=c, value=v)
            cell.border = border
    wb.save(path)


def openpyxl_read(path):
    from openpyxl import load_workbook

    wb = load_workbook(path, read_only=True)
    ws = wb.worksheets[0]
    cells = 0
    for row in ws.iter_rows(values_only=True):
        cells += sum(1 for v in row if v is not None)
    wb.close()
    if cells != 500_000:
        raise SystemExit(f"openpyxl read {cells} cells")


def child(task, path):
    """Times one task in this process (best of RUNS) and prints ms and peak MB."""
    best = None
    for _ in range(RUNS):
        start = time.perf_counter()
        (openpyxl_write if task == "write" else openpyxl_read)(path)
        elapsed = (time.perf_counter() - start) * 1000
        best = elapsed if best is None else min(best, elapsed)
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024
    print(json.dumps({"ms": best, "peak_mb": peak}))


def run_child(task, path):
    out = subprocess.run([sys.executable, __file__, "--child", task, path], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "--child":
        child(sys.argv[2], sys.argv[3])
        return
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    bench = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, VELATRO_BENCH_XLSX_OUT=folder)
        out = subprocess.run([bench, "--benchmark_format=json"], env=env, check=True, capture_output=True, text=True)
        ours = {b["name"].split("/")[0]: b for b in json.loads(out.stdout)["benchmarks"]}
        write = run_child("write", os.path.join(folder, "openpyxl_100k.xlsx"))
        read = run_child("read", os.path.join(folder, "citire_50k.xlsx"))

    rows = [
        ("write 100,000 cells", ours["BM_Write100kCells"], write),
        ("read 50,000 rows", ours["BM_Read50kRows"], read),
        ("read 50,000 rows + value texts", ours["BM_Read50kRowsValueTexts"], read),
    ]
    print(f"{'':32} {'engine ms':>10} {'MB':>6} {'openpyxl ms':>12} {'MB':>6} {'speed-up':>9}")
    for label, a, b in rows:
        ms = a["real_time"]
        print(f"{label:32} {ms:10.0f} {a['peak_rss_mb']:6.0f} {b['ms']:12.0f} {b['peak_mb']:6.0f} {b['ms'] / ms:8.1f}x")


if __name__ == "__main__":
    main()
