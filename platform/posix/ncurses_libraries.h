#pragma once

// ncurses with its form and menu libraries, the same way in every file: the wide-character
// interface (the dialogs' texts are UTF-8), and functions instead of macros, whose short names
// (erase, clear, move, timeout) would clash with the standard library's.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <form.h>
#include <menu.h>
