#!/usr/bin/python3
"""openpyxl reading the workbook of the largest recording (150 steps x 50 cycles),
for comparison with BM_ReadWorkbook_150Steps50Cycles:

    build/dev/bench/exchange/spreadsheet_read_bench --save-workbook /tmp/recording.xlsx
    /usr/bin/python3 bench/exchange/openpyxl_read.py /tmp/recording.xlsx
"""
import sys
import time

import openpyxl


def read_all(path):
    # Values only, every sheet, every row: what the program's reader delivers.
    book = openpyxl.load_workbook(path, read_only=True, data_only=True)
    rows = 0
    for sheet in book.worksheets:
        for row in sheet.iter_rows(values_only=True):
            rows += 1
    book.close()
    return rows


def main():
    path = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    read_all(path)  # warm-up
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        read_all(path)
        times.append(time.perf_counter() - start)
    times.sort()
    print(f"openpyxl read_only, 150 steps x 50 cycles: median {times[len(times) // 2] * 1000:.1f} ms "
          f"(best {times[0] * 1000:.1f} ms, {runs} runs)")


if __name__ == "__main__":
    main()
