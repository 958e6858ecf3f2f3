#pragma once

class QCoreApplication;

// Makes the toolkit speak Russian, like the game, whatever the locale it runs in: its own
// texts (the file dialogs' labels, buttons, tool tips and questions, the menus of text
// fields) from its Russian translation, and whatever it words through the default locale
// (the kinds of files, numbers) in Russian. Call once, after the application object is
// made. Answers whether the toolkit's translation was found; without it the toolkit's
// texts stay English and the rest is Russian all the same.
bool UseRussianToolkitTexts(QCoreApplication& application);
