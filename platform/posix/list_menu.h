#pragma once

#include "platform/posix/ncurses_libraries.h"

#include <string>
#include <vector>

namespace stats::platform {

// A combo box's open list: a menu in a framed window of its own, released together.
class ListMenu {
  public:
    // A list of names, lines of them at a time, in a framed window of columns at line, column of
    // the screen; not open when the screen has no room for it.
    ListMenu(const std::vector<std::string>& names, int lines, int columns, int line, int column);
    ~ListMenu();
    ListMenu(const ListMenu&) = delete;
    ListMenu& operator=(const ListMenu&) = delete;

    bool isOpen() const { return posted_; }
    MENU* menu() const { return menu_; }
    WINDOW* frame() const { return frame_; }

  private:
    std::vector<ITEM*> items_;
    MENU* menu_ = nullptr;
    WINDOW* frame_ = nullptr;
    WINDOW* inside_ = nullptr;
    bool posted_ = false;
};

} // namespace stats::platform
