"""The command line shared by the Python test runners that drive quorvax-headless:
--driver, --data, --emulator, --list and the names of the tests to run, one PASS or FAIL line a
test. Only the Python standard library is used."""

import argparse
import os


class Failure(Exception):
    """A test's check that did not hold."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def main(description, tests, start, extra_options=(), after_each=lambda: None):
    """Runs the tests named on the command line (all by default) and returns the exit
    status. tests: {name: function}. start(driver, data, options) gets the absolute
    paths before any test runs and may return a status to stop with instead.
    extra_options: (flag, help) pairs of further switches. after_each runs after every
    test, passed or failed."""
    parser = argparse.ArgumentParser(description=description.splitlines()[0])
    parser.add_argument("--driver", help="the quorvax-headless executable")
    parser.add_argument("--data", help="folder holding image/ and audio/")
    parser.add_argument("--emulator", default="",
                        help="command that runs the driver (a cross build's, under Wine)")
    parser.add_argument("--list", action="store_true", help="print the test names")
    for flag, text in extra_options:
        parser.add_argument(flag, action="store_true", help=text)
    parser.add_argument("names", nargs="*", help="tests to run (default: all)")
    options = parser.parse_args()
    if options.list:
        print("\n".join(tests))
        return 0
    if not options.driver or not options.data:
        parser.error("--driver and --data are needed to run tests")
    unknown = [name for name in options.names if name not in tests]
    if unknown:
        parser.error("unknown test: " + ", ".join(unknown))
    status = start(os.path.abspath(options.driver), os.path.abspath(options.data), options)
    if status is not None:
        return status
    failed = 0
    for name in options.names or list(tests):
        try:
            tests[name]()
            print(f"PASS {name}")
        except Failure as failure:
            failed += 1
            print(f"FAIL {name}: {failure}")
        finally:
            after_each()
    return 1 if failed else 0
