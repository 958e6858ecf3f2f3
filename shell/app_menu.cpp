#include "app_menu.h"

#include "menu_table.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <utility>
#include <vector>

AppMenu::AppMenu(QMainWindow* frame, CommandHandler command, UpdateRequest update)
    : QObject(frame), Command(std::move(command)), Update(std::move(update)) {
    BuildItems(frame);
    BuildAccelerators(frame);
}

void AppMenu::BuildItems(QMainWindow* frame) {
    std::vector<QMenu*> open;
    QMenuBar* bar = frame->menuBar();
    for (const MenuEntry& entry : MainMenu()) {
        const QString text = QString::fromUtf8(entry.text);
        switch (entry.kind) {
        case MenuKind::PopupBegin: {
            QMenu* menu = open.empty() ? bar->addMenu(text) : open.back()->addMenu(text);
            connect(menu, &QMenu::aboutToShow, this, [this] { Update(); });
            open.push_back(menu);
            break;
        }
        case MenuKind::PopupEnd:
            open.pop_back();
            break;
        case MenuKind::Separator:
            open.back()->addSeparator();
            break;
        case MenuKind::Item: {
            QAction* action = open.back()->addAction(text);
            const int id = entry.id;
            action->setCheckable(id == CmdPause || id == CmdSound);
            action->setChecked(entry.checked);
            connect(action, &QAction::triggered, this, [this, id] { Command(id); });
            Actions[id] = action;
            break;
        }
        }
    }
}

void AppMenu::BuildAccelerators(QMainWindow* frame) {
    // The accelerators are actions of the window of their own, so that the menu shows
    // exactly the key texts of its items. They stay enabled: every command behind a key
    // checks its own enabling rule, so a key never depends on when the menu was last
    // brought up to date.
    for (const Accelerator& accelerator : MainAccelerators()) {
        auto* action = new QAction(frame);
        action->setShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        const int id = accelerator.id;
        connect(action, &QAction::triggered, this, [this, id] { Command(id); });
        frame->addAction(action);
    }
}

QAction* AppMenu::Action(int id) const {
    const auto found = Actions.find(id);
    return found != Actions.end() ? found->second : nullptr;
}

void AppMenu::Enable(const EnablingRule& enabled) {
    for (const auto& [id, action] : Actions) {
        action->setEnabled(enabled(id));
    }
}

void AppMenu::Check(int id, bool checked) {
    if (QAction* action = Action(id); action != nullptr) {
        action->setChecked(checked);
    }
}
