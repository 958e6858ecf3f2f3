// Plays a sound event through the real player into the null output of a PulseAudio server
// and records that output's monitor: the recording must carry the sound. Skipped where no
// server answers (the test command starts one).

#include "sound.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The outcome of a finished command. The default, not ok and without output, also stands for one
// that did not start or ran too long.
struct Result {
    bool ok = false;
    QString output;
};

Result Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // False both when the program could not be started and when it is still running after ten
    // seconds. The second wait lets the killed process end before its QProcess is destroyed.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // A crash counts as failure whatever the exit code. The output is trimmed because pactl ends
    // it with a line break, which would spoil the comparisons and arguments made from it.
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed()};
}

Result Pactl(const QStringList& arguments) {
    return Run(QStringLiteral("pactl"), arguments);
}

// Sets up the sink "null" as the server's default output for the test's span and puts the
// server back as it was afterwards.
class NullSink : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Pactl({QStringLiteral("info")}).ok) {
            GTEST_SKIP() << "no PulseAudio server answers here, so the sound cannot be recorded "
                            "(start one with: pulseaudio -D --exit-idle-time=-1)";
        }
        // The tabs make this match the whole name column, so a sink called "null2" is not taken
        // for "null".
        if (!Pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")})
                 .output.contains(QStringLiteral("\tnull\t"))) {
            const Result loaded =
                Pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                       QStringLiteral("sink_name=null")});
            ASSERT_TRUE(loaded.ok) << "the server refused a null sink";
            // pactl prints the number of the module it loaded. It is kept only when this test
            // loaded the sink, so a sink that was there before is left in place.
            Module = loaded.output;
        }
        // Has to be read before the next line changes it, or there would be nothing to restore.
        PreviousDefault = Pactl({QStringLiteral("get-default-sink")}).output;
        ASSERT_TRUE(Pactl({QStringLiteral("set-default-sink"), QStringLiteral("null")}).ok);
    }
    // Runs after a skipped SetUp too; both strings are then empty and the server is left alone.
    // The old default is restored before the sink it replaced is unloaded.
    void TearDown() override {
        if (!PreviousDefault.isEmpty() && PreviousDefault != QStringLiteral("null")) {
            Pactl({QStringLiteral("set-default-sink"), PreviousDefault});
        }
        if (!Module.isEmpty()) {
            Pactl({QStringLiteral("unload-module"), Module});
        }
    }

    QString Module;
    QString PreviousDefault;
};

TEST_F(NullSink, APlayedEventIsHeardOnTheOutput) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The player looks for its files in the current folder, so the sound is copied here and the
    // folder made current before the event is played.
    ASSERT_TRUE(QFile::copy(QStringLiteral(SOUND_DIR "/brelk2.wav"),
                            folder.filePath(QStringLiteral("brelk2.wav"))));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    QProcess recorder;
    const QString recording = folder.filePath(QStringLiteral("recording.raw"));
    recorder.setStandardOutputFile(recording);
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QStringLiteral("null.monitor"),
                    QStringLiteral("--latency-msec=50"), QStringLiteral("--raw"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                    QStringLiteral("--channels=1")});
    ASSERT_TRUE(recorder.waitForStarted(5000)) << "parec did not start";
    // Gives the recorder time to connect, so that the beginning of the sound is not missed.
    QTest::qWait(400);

    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(PlaySoundEvent(2));
    // Taken right after the call and checked at the end: the sound must play in the background and
    // not hold up its caller.
    const qint64 callTime = clock.elapsed();
    EXPECT_FALSE(TakeLastSoundStarted().isEmpty());

    // The null output may hold a second of latency: read what has been recorded until the
    // sound shows or five seconds have passed.
    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    qsizetype samples = 0;
    int peak = 0;
    // Samples reach at most 32768, so 3000 is clearly above silence. Waiting stops at the first
    // loud chunk, and five seconds bound it when nothing is heard.
    while (peak <= 3000 && clock.elapsed() < 5000) {
        QTest::qWait(100);
        // Clearing the lowest bit reads whole two-byte samples only: of 4411 bytes available 4410
        // are taken, and the odd one waits for its other half. Otherwise every later sample would
        // be put together from the wrong bytes.
        const QByteArray chunk = file.read(file.bytesAvailable() & ~qint64(1));
        for (qsizetype i = 0; i + 1 < chunk.size(); i += 2) {
            std::int16_t sample = 0;
            std::memcpy(&sample, chunk.constData() + i, 2);
            // Widened to int first, so that -32768 has a positive counterpart.
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        samples += chunk.size() / 2;
    }
    // Lets the sound finish before the folder is left and removed; the limit of ten seconds counts
    // from the same start as above.
    while (IsSoundBusy() && clock.elapsed() < 10000) {
        QTest::qWait(10);
    }
    recorder.terminate();
    recorder.waitForFinished(5000);
    QDir::setCurrent(previous);

    EXPECT_GT(peak, 3000) << "the recording is silent: peak " << peak << " in " << samples
                          << " samples; parec said: "
                          << recorder.readAllStandardError().toStdString();
    EXPECT_LT(callTime, 500) << "PlaySoundEvent waited for the sound";
}

} // namespace
