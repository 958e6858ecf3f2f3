#include "command_rules.h"

#include "game_host.h"
#include "menu_table.h"
#include "scale.h"

#include <optional>

namespace {

// The rule of a command that follows the state or the options (outside the winding-up of
// a game); nothing for the other ids.
std::optional<bool> Rule(int id, const CommandContext& context) {
    const int s = context.State;
    const bool demoOrStopped = s == gsDemo || s == gsStopped;
    switch (id) {
    case CmdStart:
    case CmdResumeGame:
    case CmdDemo:
    case CmdOptions:
    case CmdRestoreOptions:
        return demoOrStopped;
    case CmdPause:
        return s == gsPlaying || s == gsPaused;
    case CmdSaveGame:
        return s == gsPlaying;
    case CmdSaveRecord:
        // The game being played, or the last one while it stays on the board; not the
        // demonstration's.
        return (s == gsPlaying || s == gsPaused || s == gsStopped) && context.HasMoves;
    case CmdEndGame:
        return s == gsDemo || s == gsPlaying;
    case CmdSaveOptions:
        return s != gsPaused;
    case CmdEnlarge:
        return context.Scale < context.AutoScale;
    case CmdShrink:
        return context.Scale > MinScale;
    case CmdUndo:
        return context.CanUndo;
    case CmdSkip:
        return s == gsPlaying && context.SkipAllowed;
    case CmdHint:
        return s == gsPlaying && context.HintAllowed;
    case CmdOpenRecord:
        return context.RecordsReadable;
    case CmdReview:
        // The game on the board, or when none is being played the last one.
        return s == gsPlaying || s == gsPaused || context.LastGameKept;
    default:
        return std::nullopt;
    }
}

} // namespace

bool IsCommandEnabled(int id, const CommandContext& context) {
    if (context.State == gsTransition) {
        return true;
    }
    if (const std::optional<bool> enabled = Rule(id, context)) {
        return *enabled;
    }
    switch (id) {
    case CmdRecords:
    case CmdStatistics:
    case CmdExit:
    case CmdAutoFit:
    case CmdSound:
    case CmdLevel1:
    case CmdLevel2:
    case CmdLevel3:
    case CmdLevel4:
    case CmdHelpContents:
    case CmdAbout:
        return true;
    default:
        return false;
    }
}

bool HasEnabler(int id) {
    return Rule(id, CommandContext{}).has_value();
}

std::optional<Strength> StrengthOfCommand(int id) {
    static_assert(CmdLevel4 - CmdLevel1 == MaxLevel - MinLevel, "one item per strength");
    if (id < CmdLevel1 || id > CmdLevel4) {
        return std::nullopt;
    }
    return Strength::FromNumber(MinLevel + id - CmdLevel1);
}

int CommandOfStrength(Strength strength) {
    return CmdLevel1 + strength.Number() - MinLevel;
}
