#include "command_rules.h"

#include "game_host.h"
#include "menu_table.h"

bool IsCommandEnabled(int id, const CommandContext& context) {
    const int s = context.State;
    if (s == gsTransition) {
        return true;
    }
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
    case CmdEndGame:
        return s == gsDemo || s == gsPlaying;
    case CmdRecords:
    case CmdExit:
    case CmdAutoFit:
    case CmdSound:
    case CmdHelpContents:
    case CmdAbout:
        return true;
    case CmdSaveOptions:
        return s != gsPaused;
    case CmdEnlarge:
        return context.Scale < context.AutoScale;
    case CmdShrink:
        return context.Scale > 4;
    case CmdUndo:
        return context.CanUndo;
    case CmdSkip:
        return s == gsPlaying && context.SkipAllowed;
    case CmdHint:
        return s == gsPlaying && context.HintAllowed;
    default:
        return false;
    }
}

bool HasEnabler(int id) {
    switch (id) {
    case CmdStart:
    case CmdPause:
    case CmdSaveGame:
    case CmdResumeGame:
    case CmdEndGame:
    case CmdDemo:
    case CmdOptions:
    case CmdSaveOptions:
    case CmdRestoreOptions:
    case CmdEnlarge:
    case CmdShrink:
    case CmdUndo:
    case CmdSkip:
    case CmdHint:
        return true;
    default:
        return false;
    }
}
