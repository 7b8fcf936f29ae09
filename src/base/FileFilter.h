#pragma once
#include <QString>

// A filter written as "text|patterns|text|patterns" turned into the file dialog's own form: each
// caption as given, followed by its patterns in parentheses, which a dialog that hides the
// filters' details leaves unseen. The dialogs match the patterns in either case, as file names
// do on the system the files come from, so each pattern is given once.
QString DialogFileFilter(const QString& filter);
