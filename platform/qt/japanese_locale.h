#pragma once

#include <QCoreApplication>

namespace platform {

// Both programs speak Japanese whatever the system locale is.

// Makes Japanese (Japan) the default locale of Qt and of the web engine: its error pages,
// form messages and the languages a page is asked for (Accept-Language follows Qt's default
// locale). Call before the QApplication is made.
void UseJapaneseLocale();

// Loads Qt's own Japanese texts (the buttons of message boxes, the file and folder dialogs)
// and the Japanese captions of the web engine's page menu, into `app`. False when Qt's
// translation file could not be loaded (the programs then go on with Qt's English texts).
// Call once, on the UI thread, after the QApplication is made.
bool InstallJapaneseTranslations(QCoreApplication& app);

}  // namespace platform
