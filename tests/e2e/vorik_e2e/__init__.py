"""End-to-end test harness for vorik (Wine on a private Xvfb display)."""

from .harness import (Desktop, ProbeError, ProgramExited, descendants, expected_pattern,
                      processes_with_prefix, wait_until)

__all__ = ["Desktop", "ProbeError", "ProgramExited", "descendants", "expected_pattern",
           "processes_with_prefix", "wait_until"]
