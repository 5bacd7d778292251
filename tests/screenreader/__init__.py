"""The screen reader's checker: tests/screenreader/check and its cases (README.md)."""
