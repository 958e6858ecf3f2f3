// The help launcher: which program it starts with which arguments, and that the real start
// leaves the viewer detached with its standard streams on the null device.

#include "help_launcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Started {
    QString program;
    QStringList arguments;
};

// Runs the test body in a temporary current directory with PATH set to a folder of ours.
class HelpFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid() && Bin.isValid());
        Previous = QDir::currentPath();
        OldPath = qgetenv("PATH");
        ASSERT_TRUE(QDir::setCurrent(Folder.path()));
        qputenv("PATH", Bin.path().toLocal8Bit());
    }
    void TearDown() override {
        qputenv("PATH", OldPath);
        QDir::setCurrent(Previous);
    }
    HelpLauncher Recording() {
        return HelpLauncher([this](const QString& program, const QStringList& arguments) {
            Calls.push_back({program, arguments});
            return true;
        });
    }
    void PutViewerOnPath() {
        QFile viewer(Bin.filePath(QStringLiteral("stavorin-help")));
        ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
        viewer.write("#!/bin/sh\n");
        viewer.close();
        ASSERT_TRUE(viewer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QTemporaryDir Folder;
    QTemporaryDir Bin;
    QString Previous;
    QByteArray OldPath;
    std::vector<Started> Calls;
};

TEST_F(HelpFolder, OpensTheFoundHelpFileAtEachContextInTheViewerOnPath) {
    PutViewerOnPath();
    QFile help(Folder.filePath(QStringLiteral("brelk.hlp")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();

    const HelpLauncher launcher = Recording();
    for (int context : {1, 2, 3, 4, 5, 14}) {
        Calls.clear();
        EXPECT_TRUE(launcher.Open(context));
        ASSERT_EQ(Calls.size(), 1u) << "context " << context;
        EXPECT_EQ(Calls[0].program.toStdString(),
                  Bin.filePath(QStringLiteral("stavorin-help")).toStdString());
        EXPECT_EQ(Calls[0].arguments, QStringList({Folder.filePath(QStringLiteral("brelk.hlp")),
                                                   QString::number(context)}));
    }
}

// With neither the help file nor the viewer to be found, the bare names go out: starting
// fails quietly, or the viewer reports the missing file.
TEST_F(HelpFolder, PassesTheBareNamesWhenNothingIsFound) {
    const HelpLauncher launcher = Recording();
    launcher.Open(4);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].program.toStdString(), "stavorin-help");
    EXPECT_EQ(Calls[0].arguments, QStringList({QStringLiteral("brelk.hlp"), QStringLiteral("4")}));
    EXPECT_FALSE(HelpLauncher().Open(4)) << "no viewer anywhere: the start fails";
}

// The real start: the child runs on its own and sees the null device on all three streams.
TEST_F(HelpFolder, StartsDetachedWithNullStreams) {
    const QString report = Folder.filePath(QStringLiteral("streams"));
    const QString script = QStringLiteral(
        "PATH=/usr/bin:/bin; s=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2); "
        "printf '%s\\n' \"$s\" > \"$1.part\"; mv \"$1.part\" \"$1\"");
    ASSERT_TRUE(HelpLauncher::StartDetached(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), report}));

    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(report) && clock.elapsed() < 10000) {
        QTest::qWait(20);
    }
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the started program did not run";
    EXPECT_EQ(file.readAll().toStdString(), "/dev/null\n/dev/null\n/dev/null\n");
}

// The window the viewer is to come over goes first, as --over=WxH+X+Y, and the viewer
// reads back the same rectangle; anything else in that place gives no rectangle.
TEST_F(HelpFolder, GivesTheViewerTheWindowToComeOver) {
    const struct {
        QRect area;
        const char* option;
    } cases[] = {
        {QRect(10, 20, 846, 621), "--over=846x621+10+20"},
        {QRect(-30, -4, 564, 420), "--over=564x420-30-4"},
        {QRect(1920, 0, 705, 509), "--over=705x509+1920+0"},
    };
    for (const auto& c : cases) {
        const QStringList arguments = HelpLauncher::ViewerArguments(4, c.area);
        ASSERT_EQ(arguments.size(), 3);
        EXPECT_EQ(arguments.at(0).toStdString(), c.option);
        EXPECT_EQ(arguments.at(2).toStdString(), "4");
        EXPECT_EQ(HelpLauncher::ParseOver(arguments.at(0).mid(7)), c.area) << c.option;
    }
    EXPECT_EQ(HelpLauncher::ViewerArguments(4).size(), 2) << "no window, no option";
    for (const char* bad : {"", "846x621", "846x621+10", "x621+1+1", "846x621+1+1 ", "-5x4+1+1",
                            "846x621+1+1;rm", "123456x1+1+1"}) {
        EXPECT_FALSE(HelpLauncher::ParseOver(QString::fromLatin1(bad)).isValid()) << bad;
    }
}

} // namespace
