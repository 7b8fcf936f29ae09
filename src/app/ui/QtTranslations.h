#pragma once

class QCoreApplication;

// The standard dialogs (file dialogs, message box buttons) speak Japanese like the rest of the
// table: Qt's own Japanese texts are installed when the system has them.
void InstallQtJapaneseTexts(QCoreApplication& app);
