// The channel between help viewers: the first serves it, a second cannot, and the
// second's request reaches the first whole; a socket left by a viewer that died does not
// stop the next one from serving.

#include "help_channel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

namespace {

class Channel : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Runtime.isValid()); }
    QString Name() const { return Runtime.filePath(QStringLiteral("stavorin-help-test")); }

    // Hands the request over from another thread, as another viewer process would, while
    // this thread's event loop serves it; answers HandOver's answer.
    static bool HandOverWhileServing(const QString& name, const HelpChannel::Request& request,
                                     QSignalSpy* asked) {
        auto answer = std::async(std::launch::async,
                                 [&] { return HelpChannel::HandOver(name, request, 5000); });
        if (asked != nullptr) {
            asked->wait(5000);
        }
        while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            QCoreApplication::processEvents();
        }
        return answer.get();
    }

    QTemporaryDir Runtime;
};

TEST_F(Channel, TheFirstViewerServesAndALaterOneHandsItsRequestOver) {
    HelpChannel first(Name());
    ASSERT_TRUE(first.Serve());
    HelpChannel second(Name());
    EXPECT_FALSE(second.Serve()) << "two viewers serve one help file";

    std::vector<HelpChannel::Request> requests;
    QObject::connect(&first, &HelpChannel::Asked,
                     [&requests](const HelpChannel::Request& r) { requests.push_back(r); });
    QSignalSpy asked(&first, &HelpChannel::Asked);
    const struct {
        const char* topic;
        quint32 owner;
    } cases[] = {{"4", 0x200006}, {"14", 0}, {"не номер\tи\nстроки", 7}};
    for (const auto& c : cases) {
        requests.clear();
        EXPECT_TRUE(HandOverWhileServing(Name(), {QString::fromUtf8(c.topic), c.owner}, &asked))
            << c.topic;
        ASSERT_EQ(requests.size(), 1u) << c.topic;
        // Tabs and line ends, which would split the request, arrive as spaces.
        EXPECT_EQ(requests[0].Topic.toStdString(),
                  QString::fromUtf8(c.topic).replace('\t', ' ').replace('\n', ' ').toStdString());
        EXPECT_EQ(requests[0].Owner, c.owner);
    }
}

TEST_F(Channel, NobodyServingMeansNoHandOver) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(HelpChannel::HandOver(Name(), {QStringLiteral("1"), 0}, 300));
    EXPECT_LT(clock.elapsed(), 2000) << "the hand-over outwaits its time";
    EXPECT_FALSE(HelpChannel::HandOver(QString(), {QStringLiteral("1"), 0}));
}

TEST_F(Channel, ASocketLeftBehindIsTakenOverAndTheChannelGoesWithItsViewer) {
    {
        QFile left(Name());
        ASSERT_TRUE(left.open(QIODevice::WriteOnly)); // where a dead viewer's socket lay
    }
    {
        HelpChannel viewer(Name());
        ASSERT_TRUE(viewer.Serve());
        QSignalSpy asked(&viewer, &HelpChannel::Asked);
        EXPECT_TRUE(HandOverWhileServing(Name(), {QStringLiteral("2"), 0}, &asked));
    }
    EXPECT_FALSE(QFile::exists(Name())) << "the socket outlives its viewer";
    HelpChannel next(Name());
    EXPECT_TRUE(next.Serve()) << "the next viewer cannot serve once the first has gone";
}

// One name per help file, however the file is named, in the user's runtime folder.
TEST_F(Channel, NamedPerHelpFileInTheRuntimeFolder) {
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Runtime.path()));
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    for (const char* name : {"a.hlp", "b.hlp"}) {
        QFile file(files.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(files.filePath(QStringLiteral("a.hlp")),
                            files.filePath(QStringLiteral("link.hlp"))));
    const QString a = HelpChannel::NameFor(files.filePath(QStringLiteral("a.hlp")));
    EXPECT_TRUE(a.startsWith(Runtime.path() + QStringLiteral("/stavorin-help-")))
        << a.toStdString();
    EXPECT_EQ(HelpChannel::NameFor(files.filePath(QStringLiteral("link.hlp"))), a);
    EXPECT_EQ(HelpChannel::NameFor(files.path() + QStringLiteral("/./a.hlp")), a);
    EXPECT_NE(HelpChannel::NameFor(files.filePath(QStringLiteral("b.hlp"))), a);
    // A socket's path has room for about a hundred bytes.
    EXPECT_LT(a.toUtf8().size(), 100);
    if (wasSet) {
        qputenv("XDG_RUNTIME_DIR", previous);
    } else {
        qunsetenv("XDG_RUNTIME_DIR");
    }
}

} // namespace
