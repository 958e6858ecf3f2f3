#pragma once

#include <span>

// Menu 4001 and its accelerator table, kept as data. The menu is a flat list in the order
// of a resource script: a popup opens with PopupBegin and closes with PopupEnd; items
// carry their command id, and a tab in an item's text separates the key shown beside it.

enum class MenuKind { PopupBegin, PopupEnd, Item, Separator };

struct MenuEntry {
    MenuKind kind;
    int id;           // command id of an item, 0 otherwise
    const char* text; // UTF-8; "&" marks the mnemonic
    bool checked;     // an item that starts with its check mark
};

struct Accelerator {
    const char* keys; // a QKeySequence in portable text form
    int id;           // the command it triggers
};

constexpr int MainMenuId = 4001;

std::span<const MenuEntry> MainMenu();
std::span<const Accelerator> MainAccelerators();
