/*
 * Builds the frame window, its inner subwindow, the items and the menu in that order; a failure at
 * any step returns early with the menu unposted, and the destructor releases whatever was made.
 */
#include "platform/posix/list_menu.h"

namespace stats::platform {

ListMenu::ListMenu(const std::vector<std::string>& names, int lines, int columns, int line,
                   int column) {
    // Two extra lines for the box border; the inner window sits at 1,1 and is two columns
    // narrower.
    frame_ = newwin(lines + 2, columns, line, column);
    inside_ = frame_ != nullptr ? derwin(frame_, lines, columns - 2, 1, 1) : nullptr;
    if (inside_ == nullptr) {
        return;
    }
    for (const std::string& name : names) {
        items_.push_back(new_item(name.c_str(), ""));
    }
    // new_menu takes a null-terminated item array.
    items_.push_back(nullptr);
    menu_ = new_menu(items_.data());
    if (menu_ == nullptr) {
        return;
    }
    keypad(frame_, TRUE);
    // Reads on the frame never block; the caller waits for input itself.
    nodelay(frame_, TRUE);
    set_menu_win(menu_, frame_);
    set_menu_sub(menu_, inside_);
    set_menu_mark(menu_, "");
    set_menu_format(menu_, lines, 1);
    ::box(frame_, 0, 0);
    posted_ = post_menu(menu_) == E_OK;
}

// Released in reverse: the menu is unposted before freed and freed before its items, the subwindow
// deleted before its parent.
ListMenu::~ListMenu() {
    if (posted_) {
        unpost_menu(menu_);
    }
    if (menu_ != nullptr) {
        free_menu(menu_);
    }
    for (ITEM* item : items_) {
        if (item != nullptr) {
            free_item(item);
        }
    }
    if (inside_ != nullptr) {
        delwin(inside_);
    }
    if (frame_ != nullptr) {
        delwin(frame_);
    }
}

} // namespace stats::platform
