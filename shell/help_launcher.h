#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

// Opens the help file brelk.hlp at a context number in the help viewer stavorin-help,
// started as a process of its own that outlives the game. The help file is looked for like
// the sounds (current directory, then the installed data folder); when it is nowhere, the
// bare name is passed on and the viewer says that it is missing. The viewer is taken from
// beside the game's executable, else from PATH.
class HelpLauncher {
public:
    // Starts program with arguments and answers whether it started.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;

    static constexpr const char* HelpFileName = "brelk.hlp";
    static constexpr const char* ViewerName = "stavorin-help";
    // The environment variable that gives the viewer the X window to hand the keyboard
    // focus back to when it closes (the window that had it when the viewer was started).
    static constexpr const char* OwnerVariable = "STAVORIN_HELP_OWNER";

    // Without a starter the viewer is started detached (StartDetached).
    explicit HelpLauncher(Starter starter = {});

    // Opens the help file at context (1 to 5, 14), over the window that has the keyboard.
    // Answers whether the viewer started; callers need not look.
    bool Open(int context) const;

    // The viewer's path, or its bare name when it is neither beside the executable nor on
    // PATH.
    static QString ViewerProgram();
    // FILE and N for the viewer, after --over=WxH+X+Y when the viewer is to come over a
    // window (area, valid).
    static QStringList ViewerArguments(int context, const QRect& area = {});
    // The rectangle of an --over value "WxH+X+Y" (X and Y may be negative, "-X"), or an
    // invalid one.
    static QRect ParseOver(const QString& value);

    // Starts program detached from this process, its standard input, output and error on
    // the null device, so that nobody waits on the viewer's streams.
    static bool StartDetached(const QString& program, const QStringList& arguments);

private:
    Starter Start;
};
