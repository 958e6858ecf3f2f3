#pragma once

#include <span>

// Menu 4001 and its accelerator table, kept as data. The menu is a flat list in the order
// of a resource script: a popup opens with PopupBegin and closes with PopupEnd; items
// carry their command id, and a tab in an item's text separates the key shown beside it.

// Command ids of menu 4001.
enum CommandId : int {
    CmdStart = 4101,
    CmdPause = 4102,
    CmdSaveGame = 4103,
    CmdResumeGame = 4104,
    CmdEndGame = 4015,
    CmdDemo = 4106,
    CmdOpenRecord = 4110, // a game record (SGF, PSQ) opened for review
    CmdReview = 4111,     // the review of the game on the board, or of the last one
    CmdRecords = 4107,
    CmdExit = 4108,
    CmdSaveRecord = 4109,
    CmdStatistics = 4112,
    CmdOptions = 4201,
    CmdSaveOptions = 4202,
    CmdRestoreOptions = 4203,
    CmdEnlarge = 4204,
    CmdShrink = 4205,
    CmdAutoFit = 4206,
    CmdSound = 4207,
    CmdLevel1 = 4211, // the computer's strengths 1 to 4, in order
    CmdLevel2 = 4212,
    CmdLevel3 = 4213,
    CmdLevel4 = 4214,
    CmdUndo = 4301,
    CmdSkip = 4302,
    CmdHint = 4303,
    CmdHelpContents = 4401,
    CmdHelpOverview = 4402,
    CmdHelpMenu = 4403,
    CmdHelpKeys = 4404,
    CmdHelpPanel = 4405,
    CmdAbout = 4406,
};

// Radio items that follow each other form one group: checking one clears the others.
enum class MenuKind { PopupBegin, PopupEnd, Item, RadioItem, Separator };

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

std::span<const MenuEntry> MainMenu();
std::span<const Accelerator> MainAccelerators();
