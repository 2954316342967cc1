#!/usr/bin/python3
"""openpyxl writing the cells of the largest recording's workbook (150 steps x 50
cycles) with its column widths, for comparison with BM_WorkbookExport_150Steps50Cycles
(xlsx_export_bench):

    build/dev/bench/exchange/spreadsheet_read_bench --save-workbook /tmp/recording.xlsx
    /usr/bin/python3 bench/exchange/openpyxl_write.py /tmp/recording.xlsx
"""
import io
import sys
import time

import openpyxl


def cells_of(path):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    widths = {k: d.width for k, d in sheet.column_dimensions.items() if d.width}
    return sheet.title, [list(r) for r in sheet.iter_rows(values_only=True)], widths


def write(title, rows, widths, write_only):
    # Both ways a script writes: the streaming mode and the ordinary workbook.
    book = openpyxl.Workbook(write_only=write_only)
    sheet = book.create_sheet(title) if write_only else book.active
    if not write_only:
        sheet.title = title
    for letter, width in widths.items():
        sheet.column_dimensions[letter].width = width
    for row in rows:
        sheet.append(row)
    out = io.BytesIO()
    book.save(out)
    return len(out.getvalue())


def main():
    title, rows, widths = cells_of(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    for write_only in (True, False):
        write(title, rows, widths, write_only)  # warm-up
        times = []
        for _ in range(runs):
            start = time.perf_counter()
            write(title, rows, widths, write_only)
            times.append(time.perf_counter() - start)
        times.sort()
        mode = "write_only" if write_only else "workbook"
        print(f"openpyxl {mode}, 150 steps x 50 cycles ({len(rows)} rows): "
              f"median {times[len(times) // 2] * 1000:.1f} ms (best {times[0] * 1000:.1f} ms, {runs} runs)")


if __name__ == "__main__":
    main()
