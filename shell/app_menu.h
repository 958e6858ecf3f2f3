#pragma once

#include <QObject>

#include <functional>
#include <map>

class QAction;
class QMainWindow;

// The main window's menu bar and accelerators, built from the menu table of resources/.
// Every item and key carries out its command through the handler it is given; before a
// popup opens the menu asks to be brought up to date.
class AppMenu : public QObject {
    Q_OBJECT

public:
    using CommandHandler = std::function<void(int id)>;
    using UpdateRequest = std::function<void()>;
    using EnablingRule = std::function<bool(int id)>;

    AppMenu(QMainWindow* frame, CommandHandler command, UpdateRequest update);

    // The menu item of a command, or null.
    QAction* Action(int id) const;
    // Enables every item by the rule.
    void Enable(const EnablingRule& enabled);
    // Sets or removes the check mark of an item.
    void Check(int id, bool checked);

private:
    void BuildItems(QMainWindow* frame);
    void BuildAccelerators(QMainWindow* frame);

    CommandHandler Command;
    UpdateRequest Update;
    std::map<int, QAction*> Actions;
};
