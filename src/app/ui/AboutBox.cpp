/*
 * Builds the version dialog. The icon spans three rows beside the title, version and maker labels,
 * and the OK and system-information buttons sit in the third column. The maker label passes its
 * link to ShellOpen. The system-information button tries outside tools in order and reports
 * through the TableUi when none of them starts.
 */
#include "AboutBox.h"

#include "AppIcons.h"
#include "app/AppVersion.h"
#include "app/ShellOpen.h"
#include "app/TableUi.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The maker's page opened by the maker label.
const QString kMakerPage = QStringLiteral("https://quenby-soft.example/ovw32/");

// System information tools looked for, in this order.
const char* const kSystemInfoTools[] = {"msinfo32", "hardinfo", "kinfocenter", "gnome-system-monitor"};

} // namespace

AboutBox::AboutBox(TableUi& ui, QWidget* parent)
    : QDialog(parent)
    , ui_(ui)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(ProgramTitle() + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    auto* title = new QLabel(ProgramTitle(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    // The title is 1.5 times the dialog font and bold: a 9 pt font gives 13.5 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* version = new QLabel(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + ProgramVersion(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* maker = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">ＱＵＥＮＢＹ－Ｓｏｆｔ</a>").arg(kMakerPage), this);
    maker->setObjectName(QStringLiteral("lblMaker"));
    // Links react to the mouse only. Clicks arrive as linkActivated and go to ShellOpen rather
    // than to the label itself.
    maker->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(maker, &QLabel::linkActivated, this, [](const QString& link) { ShellOpen(link); });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is what Enter presses, closing the dialog through accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* systemInfo = new QPushButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."), this);
    systemInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(systemInfo, &QPushButton::clicked, this, &AboutBox::StartSystemInfo);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(maker, 2, 1);
    // Row 3 holds nothing. It keeps at least 16 pixels between the maker label and the buttons.
    layout->setRowMinimumHeight(3, 16);
    layout->addWidget(ok, 4, 2);
    layout->addWidget(systemInfo, 5, 2);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(380);
}

void AboutBox::StartSystemInfo()
{
    // Each tool is looked up on the search path. The first one found that starts detached ends the
    // search, and a tool that is found but fails to start lets the next one be tried. The message
    // shows only after every tool fails.
    for (const char* tool : kSystemInfoTools) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return;
    }
    ui_.ShowMessage(QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
}
