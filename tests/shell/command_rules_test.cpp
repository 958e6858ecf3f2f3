/*
 * Checks the rules behind the menu as plain function calls, without starting the application. A
 * table pairs each command and option setting with the raw states that must allow it. One test
 * runs each row through five states, and another demands that the table has a row for each command
 * in the main menu, so a new menu command needs a row here. The last two tests check the lookups
 * beside the rule: which commands have an enabler, and which choose a strength.
 */
#include "command_rules.h"
#include "game_host.h"
#include "menu_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// The states the first test loops over. A new state has to go in here as well as in the sets
// below, because a state named only in a set is never tried.
constexpr int AllStates[] = {gsDemo, gsPlaying, gsPaused, gsStopped, gsTransition};
const std::set<int> Every = {gsDemo, gsPlaying, gsPaused, gsStopped, gsTransition};
const std::set<int> DemoOrStopped = {gsDemo, gsStopped, gsTransition};
const std::set<int> InAGame = {gsPlaying, gsPaused, gsTransition};
// What a row expects when an option forbids the command or the id has no rule. The transition
// state still answers yes, even for ids such as 9999 and 0, which is why it belongs to each
// expected set in this file.
const std::set<int> OnlyTransition = {gsTransition};

// A context in which every option allows its command: undo possible, skip and hints
// allowed, the factor between its limits.
CommandContext Permissive(int state) {
    CommandContext c;
    c.State = state;
    // With 5 between the lower limit 4 and the automatic factor 6, enlarging and shrinking are
    // both possible. HasMoves is not set here; the row for saving a record without a move relies
    // on its default being false.
    c.Scale = 5;
    c.AutoScale = 6;
    c.CanUndo = true;
    c.SkipAllowed = true;
    c.HintAllowed = true;
    c.LastGameKept = true;
    c.RecordsReadable = true;
    return c;
}

struct Case {
    const char* What;
    int Id;
    // Runs on a fresh permissive context, so a row names just the option in which it differs.
    std::function<void(CommandContext&)> Tweak; // the options of the case
    std::set<int> Enabled;                      // the raw states in which it is enabled
};

const std::vector<Case>& Cases() {
    auto none = [](CommandContext&) {};
    // An id may have several rows, one for each option setting that changes the answer. Undo, for
    // example, has one row enabled in all five states and one, with CanUndo false, enabled in the
    // transition alone.
    static const std::vector<Case> cases = {
        {"start", CmdStart, none, DemoOrStopped},
        {"pause", CmdPause, none, InAGame},
        {"save game", CmdSaveGame, none, {gsPlaying, gsTransition}},
        {"resume", CmdResumeGame, none, DemoOrStopped},
        {"save record with a move",
         CmdSaveRecord,
         [](CommandContext& c) { c.HasMoves = true; },
         {gsPlaying, gsPaused, gsStopped, gsTransition}},
        {"save record without a move", CmdSaveRecord, none, OnlyTransition},
        {"end", CmdEndGame, none, {gsDemo, gsPlaying, gsTransition}},
        {"demonstration", CmdDemo, none, DemoOrStopped},
        {"records", CmdRecords, none, Every},
        {"statistics", CmdStatistics, none, Every},
        {"open a game record", CmdOpenRecord, none, Every},
        {"open a game record without a reader", CmdOpenRecord,
         [](CommandContext& c) { c.RecordsReadable = false; }, OnlyTransition},
        {"review with a last game kept", CmdReview, none, Every},
        {"review without a last game", CmdReview, [](CommandContext& c) { c.LastGameKept = false; },
         InAGame},
        {"exit", CmdExit, none, Every},
        {"options", CmdOptions, none, DemoOrStopped},
        {"save options", CmdSaveOptions, none, {gsDemo, gsPlaying, gsStopped, gsTransition}},
        {"restore options", CmdRestoreOptions, none, DemoOrStopped},
        {"enlarge below the automatic factor", CmdEnlarge, none, Every},
        {"enlarge at the automatic factor", CmdEnlarge,
         [](CommandContext& c) { c.Scale = c.AutoScale = 5; }, OnlyTransition},
        {"enlarge when only 4 fits", CmdEnlarge,
         [](CommandContext& c) { c.Scale = c.AutoScale = 4; }, OnlyTransition},
        {"shrink above 4", CmdShrink, none, Every},
        {"shrink at 4", CmdShrink, [](CommandContext& c) { c.Scale = 4; }, OnlyTransition},
        {"auto fit", CmdAutoFit, none, Every},
        {"sound", CmdSound, none, Every},
        {"strength 1", CmdLevel1, none, Every},
        {"strength 2", CmdLevel2, none, Every},
        {"strength 3", CmdLevel3, none, Every},
        {"strength 4", CmdLevel4, none, Every},
        {"undo possible", CmdUndo, none, Every},
        {"undo not possible", CmdUndo, [](CommandContext& c) { c.CanUndo = false; },
         OnlyTransition},
        {"skip allowed", CmdSkip, none, {gsPlaying, gsTransition}},
        {"skip forbidden", CmdSkip, [](CommandContext& c) { c.SkipAllowed = false; },
         OnlyTransition},
        {"hint allowed", CmdHint, none, {gsPlaying, gsTransition}},
        {"hint forbidden", CmdHint, [](CommandContext& c) { c.HintAllowed = false; },
         OnlyTransition},
        {"help contents", CmdHelpContents, none, Every},
        {"help overview", CmdHelpOverview, none, OnlyTransition},
        {"help menu", CmdHelpMenu, none, OnlyTransition},
        {"help keys", CmdHelpKeys, none, OnlyTransition},
        {"help panel", CmdHelpPanel, none, OnlyTransition},
        {"about", CmdAbout, none, Every},
        {"no command", 9999, none, OnlyTransition},
        {"no command, id 0", 0, none, OnlyTransition},
    };
    return cases;
}

TEST(CommandRules, EveryCommandInEveryState) {
    for (const Case& c : Cases()) {
        for (const int state : AllStates) {
            CommandContext context = Permissive(state);
            c.Tweak(context);
            // Membership in the set is the expected answer: pause in gsPlaying gives a count of 1
            // and must be enabled, while in gsDemo the count is 0 and it must be refused.
            EXPECT_EQ(IsCommandEnabled(c.Id, context), c.Enabled.count(state) == 1)
                << c.What << " (" << c.Id << ") in state " << state;
        }
    }
}

TEST(CommandRules, EveryMenuItemIsCovered) {
    std::set<int> covered;
    for (const Case& c : Cases()) {
        covered.insert(c.Id);
    }
    // The check goes one way: rows without a menu entry, such as 9999, are fine. Entries with id 0
    // carry no command and are skipped.
    for (const MenuEntry& entry : MainMenu()) {
        if (entry.id != 0) {
            EXPECT_EQ(covered.count(entry.id), 1u) << entry.id;
        }
    }
}

// The items without an enabler are always enabled in the menu, whatever the rule says
// (the help topics 4402 to 4405 among them).
TEST(CommandRules, EnablersAreTheCommandsThatDependOnTheState) {
    const std::set<int> withEnabler = {
        CmdStart,   CmdPause,       CmdSaveGame,       CmdResumeGame, CmdEndGame,   CmdDemo,
        CmdOptions, CmdSaveOptions, CmdRestoreOptions, CmdEnlarge,    CmdShrink,    CmdUndo,
        CmdSkip,    CmdHint,        CmdSaveRecord,     CmdReview,     CmdOpenRecord};
    // Equality catches both a missing enabler and a surplus one, but just for ids that occur in
    // the menu.
    for (const MenuEntry& entry : MainMenu()) {
        if (entry.id != 0) {
            EXPECT_EQ(HasEnabler(entry.id), withEnabler.count(entry.id) == 1) << entry.id;
        }
    }
}

// The strength submenu's items choose the four strengths in order, and no other command
// names one; each strength's item is the one that chooses it.
TEST(CommandRules, StrengthItemsNameTheStrengths) {
    // The ids directly below the first strength and above the last test the ends of the range; the
    // negated id tests that the sign is not dropped.
    const struct {
        int id;
        int strength; // 0: none
    } cases[] = {
        {CmdLevel1, 1},     {CmdLevel2, 2}, {CmdLevel3, 3}, {CmdLevel4, 4}, {CmdLevel1 - 1, 0},
        {CmdLevel4 + 1, 0}, {CmdSound, 0},  {CmdUndo, 0},   {0, 0},         {-CmdLevel1, 0},
    };
    for (const auto& c : cases) {
        const std::optional<Strength> s = StrengthOfCommand(c.id);
        EXPECT_EQ(s ? s->Number() : 0, c.strength) << c.id;
        if (s) {
            // The way back is checked only for ids that gave a strength, since the others have
            // nothing to convert.
            EXPECT_EQ(CommandOfStrength(*s), c.id);
        }
    }
}

} // namespace
