// Where the game started from its desktop entry keeps its files: the folder's name from
// the XDG variables, and the folder made (with its parents, open to the owner alone) and
// entered, or a reason given when it cannot be.

#include "data_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace {

// Sets an environment variable (or unsets it, with nullopt) for the scope.
class ScopedVariable {
public:
    // Old is read in the initialiser list, before Set overwrites the variable. An unset variable
    // is kept as nullopt, apart from one set to an empty value, so each comes back as it was. Only
    // the pointer to the name is stored, so the name must outlive the object; the tests pass
    // literals.
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : Name(name),
          Old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        Set(value);
    }
    ~ScopedVariable() { Set(Old); }
    // A copy would restore the variable a second time, perhaps over a newer value.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(Name, *value);
        } else {
            qunsetenv(Name);
        }
    }
    const char* Name;
    std::optional<QByteArray> Old;
};

// Gives the permission bits without the file type: 040700 & 07777 is 0700. A path that stat cannot
// read gives 0, so a missing folder fails a comparison with 0700 or 0755.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(DataFolder, NamedFromTheXdgVariables) {
    ScopedVariable home("HOME", "/home/player");
    // Unset and empty are separate cases that must both fall back to HOME, and a trailing slash
    // must not be doubled in the result.
    const struct {
        std::optional<QByteArray> xdg;
        const char* folder;
    } cases[] = {
        {"/data/of/player", "/data/of/player/stavorin"},
        {"/data/of/player/", "/data/of/player/stavorin"},
        {std::nullopt, "/home/player/.local/share/stavorin"},
        {"", "/home/player/.local/share/stavorin"},
        // A relative value is ignored, as the XDG rules say.
        {"relative/data", "/home/player/.local/share/stavorin"},
    };
    for (const auto& c : cases) {
        // Ends with each pass, so no case sees the value of the one before.
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(XdgDataFolder().toStdString(), c.folder)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg->constData() : "(unset)");
    }
}

class EnterFolder : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        Previous = QDir::currentPath();
    }
    // The current folder belongs to the whole process. It is put back before Root is destroyed, so
    // the temporary folder is no longer the current one when it is removed.
    void TearDown() override { QDir::setCurrent(Previous); }

    QTemporaryDir Root;
    QString Previous;
};

TEST_F(EnterFolder, MakesTheMissingFoldersForTheOwnerAloneAndEntersIt) {
    const QString folder = Root.filePath(QStringLiteral("home/.local/share/stavorin"));
    // An empty string means success; otherwise it holds the reason.
    EXPECT_EQ(EnterDataFolder(folder).toStdString(), "");
    EXPECT_EQ(QDir::currentPath().toStdString(), folder.toStdString());
    for (const char* made :
         {"home", "home/.local", "home/.local/share", "home/.local/share/stavorin"}) {
        // The parents are checked too: a plain mkdir under umask 022 would leave 0755 and fail
        // here.
        EXPECT_EQ(ModeOf(Root.filePath(QString::fromLatin1(made))), 0700u) << made;
    }
    // A file of the game lands there.
    QFile settings(QStringLiteral("brelk.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.close();
    // The file was opened by a relative name and is looked for by its full path, which shows that
    // the folder was really entered.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/brelk.ini")));
}

TEST_F(EnterFolder, KeepsAFolderThatIsThereWithItsMode) {
    const QString folder = Root.filePath(QStringLiteral("stavorin"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Set explicitly because the umask affects the mode mkdir gives; 0755 differs from 0700, so a
    // tightened mode would show.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(EnterDataFolder(folder).toStdString(), "");
    EXPECT_EQ(QDir::currentPath().toStdString(), folder.toStdString());
    EXPECT_EQ(ModeOf(folder), 0755u);
}

TEST_F(EnterFolder, AFileInTheWayIsReportedAndTheFolderStaysAsItWas) {
    QFile blocker(Root.filePath(QStringLiteral("share")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // First the file has the folder's own name, then it stands where the parent should be.
    for (const char* below : {"share", "share/stavorin"}) {
        const QString folder = Root.filePath(QString::fromLatin1(below));
        const QString problem = EnterDataFolder(folder);
        EXPECT_TRUE(problem.contains(folder)) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QStringLiteral("файл, а не папка"))) << problem.toStdString();
        EXPECT_EQ(QDir::currentPath().toStdString(), Previous.toStdString())
            << "the current folder changed after a failure";
    }
}

} // namespace
