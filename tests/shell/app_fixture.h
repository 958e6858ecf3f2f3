#pragma once

#include "game_fixture.h"
#include "game_host.h"
#include "game_record.h"
#include "modal_answerer.h"
#include "scale.h"
#include "search_worker.h"
#include "tkv_app.h"
#include "tkv_win.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// A step that picks a file in the file dialog and accepts it.
inline ModalAnswerer::Step PickFile(const QString& path) {
    return {ModalAnswerer::AnyDialog, ModalAnswerer::LeaveOpen, [path](QWidget* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                ASSERT_NE(files, nullptr);
                files->selectFile(path);
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            }};
}

// The real application in a fresh temporary folder, with the settings file written
// beforehand (or none), every sound request recorded and every help start recorded
// instead of run. The computer searches with Search when a test sets it.
class AppTest : public testing::Test {
protected:
    // The options as the settings file holds them.
    static std::string Ini(int plr1, int plr2, int patt = 5, int turn = 0, int undo = 1,
                           int miss = 1, int hint = 1) {
        return "[Ставорин 1.0] PLR1=" + std::to_string(plr1) + " PLR2=" + std::to_string(plr2) +
               " PATT=" + std::to_string(patt) + " TURN=" + std::to_string(turn) +
               " UNDO=" + std::to_string(undo) + " MISS=" + std::to_string(miss) +
               " HINT=" + std::to_string(hint) + " ";
    }

    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        Previous = QDir::currentPath();
        QDir::setCurrent(Folder.path());
    }

    void TearDown() override {
        App.reset();
        TheApp = nullptr;
        QDir::setCurrent(Previous);
    }

    // Writes the settings file (UTF-8 text, stored in code page 1251) unless empty.
    void WriteIni(const std::string& utf8) {
        QFile file(Folder.filePath("brelk.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QStringEncoder encode("windows-1251");
        file.write(encode(QString::fromStdString(utf8)));
    }

    QByteArray ReadIni() {
        QFile file(Folder.filePath("brelk.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Makes and starts the application; answers InitInstance's result.
    bool Start(const std::string& ini = {}) {
        if (!ini.empty()) {
            WriteIni(ini);
        }
        App = std::make_unique<TkvApp>(
            [this](unsigned event) {
                Sounds.push_back(event);
                WindowShownAtSound.push_back(App && App->GetMainWindow() &&
                                             App->GetMainWindow()->isVisible());
                if (event == 0) {
                    SoundOn = !SoundOn;
                    return SoundOn;
                }
                return SoundOn;
            },
            HelpLauncher([this](const QString& program, const QStringList& arguments) {
                HelpStarts.push_back(program + " " + arguments.join(' '));
                return true;
            }),
            Search);
        TheApp = App.get();
        ScaleFactor(AutoScale());
        return App->InitInstance();
    }

    TkvDat& Game() { return *App->GetGame(); }
    TkvWin& Board() { return *App->GetBoardWindow(); }
    QString Text(int id) { return Board().Static(id)->text(); }
    QString ButtonText(int id) { return Board().Button(id)->text(); }
    int State() { return App->GetGameState(); }
    int Stones() { return ::Stones(Game()); }
    // A person's click on square (x, y).
    void Click(int x, int y) { Board().Square(16 * y + x)->click(); }
    // n ticks of the board window. A demonstration's move that a tick asks the search
    // worker for is played before the next tick, as the live timer leaves it time to.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            Board().Tick();
            PlayDemonstrationAnswer();
        }
    }
    // When the demonstration waits for its move: waits for the worker's thread and hands
    // its answer over, without running the event loop, so that neither the board's live
    // timer nor a dialog's answerer runs meanwhile.
    void PlayDemonstrationAnswer() {
        if (State() != gsDemo || !App->IsThinking()) {
            return;
        }
        WaitForTheThread();
        QCoreApplication::sendPostedEvents(App->GetSearchWorker(), QEvent::MetaCall);
    }
    // Waits, without running the event loop, until the search threads have posted their
    // answers and ended.
    void WaitForTheThread() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (App->GetSearchWorker()->RunningCount() > 0 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        ASSERT_EQ(App->GetSearchWorker()->RunningCount(), 0) << "the search never answered";
    }
    // Waits for the computer's move or hint while it thinks on the search worker's thread
    // (at every strength); returns at once when it does not think.
    void AwaitComputer() {
        if (App->IsThinking()) {
            QSignalSpy answered(App->GetSearchWorker(), &SearchWorker::Answered);
            ASSERT_TRUE(answered.wait(10000)) << "the search never answered";
        }
    }
    bool SoundRequested(unsigned event) {
        return std::find(Sounds.begin(), Sounds.end(), event) != Sounds.end();
    }

    QTemporaryDir Folder;
    QString Previous;
    TkvApp::SearchFunction Search;
    std::unique_ptr<TkvApp> App;
    std::vector<unsigned> Sounds;
    std::vector<bool> WindowShownAtSound;
    std::vector<QString> HelpStarts;
    bool SoundOn = true;
};
