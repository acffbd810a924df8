"""Reads an iCalendar file as a calendar program would, strictly, and prints what it holds.

Fails (exit 1, reason on stderr) on anything RFC 5545 does not allow that the file's writer
must get right: a line not ended by CRLF, a line over 75 octets, a property the parser could
not read, a missing required property, a time that is not UTC. Prints NAME=value lines.
"""
import sys

import icalendar


def fail(reason):
    print(reason, file=sys.stderr)
    sys.exit(1)


raw = open(sys.argv[1], "rb").read()
if not raw.endswith(b"\r\n"):
    fail("the file does not end with CRLF")
for number, line in enumerate(raw[:-2].split(b"\r\n"), 1):
    if b"\n" in line or b"\r" in line:
        fail("line %d has a bare CR or LF" % number)
    if len(line) > 75:
        fail("line %d has %d octets" % (number, len(line)))
    line.decode("utf-8")  # raises on a character split by a fold

calendar = icalendar.Calendar.from_ical(raw)
for component in calendar.walk():
    if component.errors:
        fail("%s: %s" % (component.name, component.errors))
for name in ("VERSION", "PRODID"):
    if name not in calendar:
        fail("no " + name)
events = calendar.walk("VEVENT")
if len(events) != 1:
    fail("%d events" % len(events))
event = events[0]
for name in ("UID", "DTSTAMP", "DTSTART", "DTEND", "SUMMARY"):
    if name not in event:
        fail("no " + name)
print("VERSION=" + str(calendar["VERSION"]))
for name in ("DTSTAMP", "DTSTART", "DTEND"):
    moment = event.decoded(name)
    if moment.utcoffset() is None or moment.utcoffset().total_seconds() != 0:
        fail(name + " is not in UTC")
    print(name + "=" + moment.strftime("%Y-%m-%d %H:%M:%S"))
for name in ("UID", "SUMMARY", "DESCRIPTION"):
    print(name + "=" + str(event.get(name, "")).replace("\n", "|"))
