/*
 * Shared pieces of the deck windows: their names and sizes, buttons, labels and toolbars. The
 * toolbars' commands run through RunOverWindow, so the table's dialogs belong to the window while
 * a command runs.
 */
#include "EditorControls.h"

#include "app/Table.h"
#include "app/TableUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

void NameDeckWindow(QWidget* window, const char* name, const QString& caption)
{
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(caption);
    window->setAttribute(Qt::WA_DeleteOnClose);
}

void FixDeckWindow(QWidget* window, QSize designSize)
{
    // The larger of design size and size hint in each direction: a design of 553 by 359 with a
    // hint of 600 by 300 gives 600 by 359.
    window->setFixedSize(designSize.expandedTo(window->sizeHint()));
    // The window's centre is put on the owner's; a window without an owner stays where the system
    // puts it.
    if (QWidget* owner = window->parentWidget())
        window->move(owner->geometry().center() - window->rect().center());
}

QPushButton* EditorButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QLabel* EditorLabel(const QString& caption, const char* name, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void RunOverWindow(Table& table, QWidget* window, const std::function<void()>& command)
{
    TableUi* ui = table.Ui;
    ui->SetDialogOwner(window);
    command();
    // Reset afterwards, so the table's later dialogs are no longer tied to this window.
    ui->SetDialogOwner(nullptr);
}

QWidget* EditorToolbar(const QList<EditorTool>& tools, Table& table, QWidget* editor)
{
    auto* toolbar = new QWidget(editor);
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (const EditorTool& tool : tools) {
        auto* button = new QToolButton(toolbar);
        button->setObjectName(QString::fromLatin1(tool.Name));
        button->setIcon(toolbar->style()->standardIcon(tool.Picture));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setToolTip(tool.Tip);
        // The tool's command is copied into the slot; the table is held by reference and must
        // outlive the editor.
        QObject::connect(button, &QToolButton::clicked, editor, [&table, editor, run = tool.Run] { RunOverWindow(table, editor, run); });
        row->addWidget(button);
    }
    // The stretch keeps the buttons packed at the left.
    row->addStretch(1);
    return toolbar;
}
