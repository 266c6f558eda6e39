# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads both exports of a data file as a spreadsheet or another tracker
would: every date must be an ISO date and every number a plain decimal
(no exponent, no thousands separator).

Usage: check_spreadsheet_exports.py SPREADSHEET.csv TRANSACTIONS.csv RECORDS
"""
import csv
import datetime
import re
import sys

DATES = {"Bought", "Sold", "PriceDate", "Date"}
NUMBERS = {"Record", "Shares", "BuyPrice", "BuyFees", "SellPrice", "SellFees",
           "CurrentPrice", "DividendYieldPercent", "PERatio", "Cost", "Proceeds",
           "ProfitLoss", "ProfitPercent", "DaysHeld", "Fees", "Value"}
PLAIN_DECIMAL = re.compile(r"-?[0-9]+(\.[0-9]+)?")


def check(path):
    with open(path, newline="", encoding="utf-8") as csv_file:
        rows = list(csv.DictReader(csv_file))
    for number, row in enumerate(rows, start=2):
        for name, value in row.items():
            if value == "":
                continue
            if name in DATES:
                datetime.date.fromisoformat(value)
            elif name in NUMBERS:
                if not PLAIN_DECIMAL.fullmatch(value):
                    sys.exit(f"{path} line {number}: {name} '{value}' is not a plain decimal")
                float(value)
    return rows


def main():
    spreadsheet = check(sys.argv[1])
    transactions = check(sys.argv[2])
    records = int(sys.argv[3])
    if len(spreadsheet) != records:
        sys.exit(f"{len(spreadsheet)} spreadsheet lines for {records} records")
    if len(transactions) < records:
        sys.exit(f"only {len(transactions)} transactions for {records} records")
    dates = [row["Date"] for row in transactions if row["Date"]]
    if dates != sorted(dates):
        sys.exit("the transactions are not in date order")
    print(f"{len(spreadsheet)} records and {len(transactions)} transactions read")


if __name__ == "__main__":
    main()
