// The sound events through the real PlaySoundEvent: which file each event plays, the
// on/off switch, missing files and a machine without sound output (this program runs
// with no sound server reachable).

#include "data_files.h"
#include "sound.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns the sound on, whatever it was.
void SwitchSoundOn() {
    if (!PlaySoundEvent(0)) {
        PlaySoundEvent(0);
    }
}

// A temporary current directory, with the four generated sounds unless asked otherwise.
class SoundFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        Previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(Folder.path()));
        SwitchSoundOn();
        TakeLastSoundStarted();
    }
    void TearDown() override {
        SwitchSoundOn();
        QElapsedTimer clock;
        clock.start();
        while (IsSoundBusy() && clock.elapsed() < 5000) {
            QTest::qWait(10);
        }
        EXPECT_FALSE(IsSoundBusy()) << "a sound is still queued or playing after 5 s";
        QDir::setCurrent(Previous);
    }
    void CopySounds() {
        for (const char* name : {"brelk1.wav", "brelk2.wav", "brelk3.wav", "brelk4.wav"}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(SOUND_DIR "/") + QLatin1String(name),
                                    Folder.filePath(QLatin1String(name))))
                << name;
        }
    }
    QString Path(const char* name) const { return Folder.filePath(QLatin1String(name)); }

    QTemporaryDir Folder;
    QString Previous;
};

struct EventCase {
    unsigned event;
    const char* file; // nullptr: no sound
};

const std::vector<EventCase> Events = {
    {1, "brelk1.wav"}, {2, "brelk2.wav"}, {3, "brelk3.wav"}, {4, "brelk4.wav"},
    {5, "brelk4.wav"}, {6, "brelk4.wav"}, {7, "brelk3.wav"}, {8, "brelk2.wav"},
    {9, nullptr},      {10, nullptr},     {255, nullptr},    {4294967295u, nullptr},
};

TEST_F(SoundFolder, EachEventPlaysItsFileAndAnswersTrue) {
    CopySounds();
    for (const EventCase& c : Events) {
        EXPECT_TRUE(PlaySoundEvent(c.event)) << "event " << c.event;
        const QString expected = c.file ? Path(c.file) : QString();
        EXPECT_EQ(TakeLastSoundStarted().toStdString(), expected.toStdString())
            << "event " << c.event;
    }
}

TEST_F(SoundFolder, SwitchedOffNoEventSoundsAndOnAgainNeedsNothingElse) {
    CopySounds();
    EXPECT_FALSE(PlaySoundEvent(0)) << "the first switch turns the sound off";
    for (const EventCase& c : Events) {
        EXPECT_FALSE(PlaySoundEvent(c.event)) << "event " << c.event;
        EXPECT_TRUE(TakeLastSoundStarted().isEmpty()) << "event " << c.event;
    }
    EXPECT_TRUE(PlaySoundEvent(0)) << "the second switch turns it on again";
    EXPECT_TRUE(PlaySoundEvent(2));
    EXPECT_EQ(TakeLastSoundStarted().toStdString(), Path("brelk2.wav").toStdString());
    EXPECT_TRUE(TakeLastSoundStarted().isEmpty()) << "taking the last sound clears it";
}

// Without the files, and without any sound server, every event answers at once and the
// program goes on as if nothing were missing.
TEST_F(SoundFolder, MissingFilesAndNoSoundOutputNeitherBlockNorFail) {
    QElapsedTimer clock;
    clock.start();
    for (const EventCase& c : Events) {
        EXPECT_TRUE(PlaySoundEvent(c.event)) << "event " << c.event;
        EXPECT_TRUE(TakeLastSoundStarted().isEmpty()) << "event " << c.event;
    }
    CopySounds();
    for (int round = 0; round < 3; ++round) {
        for (unsigned event = 1; event <= 8; ++event) {
            EXPECT_TRUE(PlaySoundEvent(event)) << "event " << event;
        }
    }
    QTest::qWait(300); // let the queued sounds start and find no output
    EXPECT_TRUE(PlaySoundEvent(3));
    EXPECT_LT(clock.elapsed(), 2000) << "the sound calls must not wait for anything";
}

TEST(DataFiles, CurrentFolderFirstThenDataFolder) {
    QTemporaryDir current;
    QTemporaryDir installed;
    ASSERT_TRUE(current.isValid() && installed.isValid());
    const auto put = [](const QTemporaryDir& dir, const char* name) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    put(current, "both.wav");
    put(installed, "both.wav");
    put(current, "here.wav");
    put(installed, "there.wav");
    ASSERT_TRUE(QDir(current.path()).mkdir(QStringLiteral("folder.wav")));

    struct Case {
        const char* name;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"both.wav", current.filePath(QStringLiteral("both.wav"))},
        {"here.wav", current.filePath(QStringLiteral("here.wav"))},
        {"there.wav", installed.filePath(QStringLiteral("there.wav"))},
        {"nowhere.wav", QString()},
        {"folder.wav", QString()}, // a directory is not the file
    };
    const QStringList folders{current.path(), installed.path()};
    for (const Case& c : cases) {
        EXPECT_EQ(FindDataFileIn(QLatin1String(c.name), folders).toStdString(),
                  c.expected.toStdString())
            << c.name;
    }
}

} // namespace
