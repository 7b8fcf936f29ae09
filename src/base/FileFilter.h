#pragma once
#include <QString>

// A filter written as "text|patterns|text|patterns" turned into the file dialog's own form. The
// patterns match in either case, as file names do on the system the files come from.
QString DialogFileFilter(const QString& filter);
