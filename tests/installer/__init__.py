"""The Windows installer's checker: tests/installer/check and its cases (README.md)."""
