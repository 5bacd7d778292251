"""The web page's checker: tests/page/check and its cases (README.md)."""
