#pragma once

#include <QMainWindow>
#include <QString>

#include <vector>

class QAction;
class QRect;
class QTextBrowser;
class QUrl;

// The help viewer's window. The help file is an HTML document in UTF-8 holding one element
// per topic, with the id "topic-N" for context number N. The window shows one topic at a
// time, follows links of the form "#topic-N" between topics, and says in its own page when
// the file cannot be read or holds no such topic.
class HelpViewer : public QMainWindow {
    Q_OBJECT

public:
    HelpViewer(const QString& fileName, const QString& topic, QWidget* parent = nullptr);

    // Shows topic n, or the message that it is missing; answers whether it was found.
    bool ShowTopic(int n);

    // The topic on screen, or -1 while a message is shown instead.
    int CurrentTopic() const { return Current; }

    // Shows topic (a context number as text), or the message that it is not one.
    void ShowTopicText(const QString& topic);
    // Places the window centred over area (in the screen's coordinates, the game's window
    // as a rule), kept inside the screen that holds area's centre.
    void PlaceOver(const QRect& area);
    // Brings the window to the front with the keyboard, from the task bar if minimised.
    void Present();

private:
    void ShowMessage(const QString& title, const QString& text);
    void FollowLink(const QUrl& link);
    void GoBack();
    void UpdateActions();

    QString FileName;
    QString Document;   // the whole file, empty when it could not be read
    QString StyleSheet; // the document's own <style> blocks, kept for every topic
    bool FileRead = false;
    int Current = -1;
    std::vector<int> History;

    QTextBrowser* Browser;
    QAction* BackAction;
    QAction* ContentsAction;
};
