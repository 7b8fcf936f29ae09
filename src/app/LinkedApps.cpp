/*
 * Reads groups of items into menu entries until the items run out.
 */
#include "LinkedApps.h"

#include "base/DelimitedItems.h"

QList<LinkedApp> ReadLinkedApps(const QString& text)
{
    QList<LinkedApp> apps;
    ItemReader reader(text);
    while (auto caption = reader.Next()) {
        if (caption->isEmpty())
            continue;
        LinkedApp app{*caption, {}, {}};
        const auto file = reader.Next();
        if (!file)
            break;
        app.File = *file;
        // An entry with an empty file takes no parameters item, so the next item read is the next
        // caption.
        if (!app.File.isEmpty()) {
            const auto parameters = reader.Next();
            if (!parameters)
                break;
            app.Parameters = *parameters;
        }
        apps.append(app);
    }
    return apps;
}
