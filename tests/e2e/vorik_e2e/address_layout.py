"""Wine's processes start with a fixed address layout.

Debian's Wine 8 ships no preloader: its loader, wine64, is linked at 0x7d000000 and reserves the
low address ranges that Windows programs need only after it has started. The kernel puts the
loader's heap (brk) at a random place up to 1 GiB above its image, so now and then the heap
already lies where Windows' shared user data must go (0x7ffe0000). That process then ends at
once with "failed to map the shared user data: c0000018" and exit code 1, before any of its own
code runs. Without randomisation the heap follows the loader's image directly, far below.

The personality is inherited by every program started from this process, Wine's server
included, so setting it once before the first Wine command covers them all.
"""
import ctypes

ADDR_NO_RANDOMIZE = 0x0040000
_QUERY = 0xFFFFFFFF


def fix_address_layout() -> bool:
    """Turns address randomisation off for the programs this process starts; True when it is."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.personality.restype = ctypes.c_int
    libc.personality.argtypes = [ctypes.c_ulong]
    current = libc.personality(_QUERY)
    if current == -1:
        return False
    if not current & ADDR_NO_RANDOMIZE:
        libc.personality(current | ADDR_NO_RANDOMIZE)
    return bool(libc.personality(_QUERY) & ADDR_NO_RANDOMIZE)
