/*
 * Builds the connect dialog, fills it from the command line or from remembered settings, and turns
 * its boxes into a session. Fill runs once from the constructor. A "/C:" line selects the player
 * option, and a "/H:" line keeps the host option; both return before the own address and its code
 * are filled. Connect checks the address and the port, stores the nickname, upkeep interval and
 * relay mode on the table, calls OpenSession, and closes the dialog whether or not the session
 * opened. A right click with Shift, Ctrl and Alt held runs ProbePorts, which blocks until it finds
 * a port, runs out of ports or done() clears probing_.
 */
#include "ConnectDialog.h"

#include "base/Numbers.h"
#include "app/StartUp.h"
#include "app/Table.h"
#include "net/AddressCode.h"
#include "net/Connections.h"
#include "net/NetTransport.h"
#include "net/Upkeep.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// How long each port waits for the other side's connection before the next port is tried. At 30 ms
// a port, all 65535 ports take up to about 33 minutes.
constexpr int kProbeWaitMs = 30;

QLineEdit* Box(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The own address boxes can be copied from but not typed into.
QLineEdit* ReadOnlyBox(QWidget* parent, const char* name)
{
    QLineEdit* box = Box(parent, name);
    box->setReadOnly(true);
    box->setFrame(false);
    QPalette palette = box->palette();
    // The Button colour as background shows the box as one that cannot be typed into.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
    return box;
}

} // namespace

ConnectDialog::ConnectDialog(Table& table, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
    , table_(table)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("接続"));
    host_ = Box(this, "Text1");
    nickname_ = Box(this, "Text2");
    port_ = Box(this, "Text3");
    // The port used when no command line gives one.
    port_->setText(QStringLiteral("4747"));
    asHost_ = new QRadioButton(QStringLiteral("ホストとして接続待ち"), this);
    asHost_->setObjectName(QStringLiteral("Option1"));
    asHost_->setChecked(true);
    asPlayer_ = new QRadioButton(QStringLiteral("クライアントとして接続"), this);
    asPlayer_->setObjectName(QStringLiteral("Option2"));
    asSpectator_ = new QRadioButton(QStringLiteral("観戦モードで接続"), this);
    asSpectator_->setObjectName(QStringLiteral("Option3"));
    relay_ = new QCheckBox(QStringLiteral("クライアント同士で対戦させる"), this);
    relay_->setObjectName(QStringLiteral("Check1"));
    ownAddress_ = ReadOnlyBox(this, "Text4");
    ownCode_ = ReadOnlyBox(this, "Text5");
    auto* connectButton = new QPushButton(QStringLiteral("接続"), this);
    connectButton->setObjectName(QStringLiteral("Command1"));
    // Only Enter in the address box connects.
    connectButton->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);

    const auto label = [this](const char* name, const char* text) {
        auto* made = new QLabel(QString::fromUtf8(text), this);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    auto* layout = new QGridLayout(this);
    layout->addWidget(label("Label1", "ホストのＩＰアドレス"), 0, 0);
    layout->addWidget(host_, 0, 1);
    layout->addWidget(label("Label2", "ニックネーム"), 1, 0);
    layout->addWidget(nickname_, 1, 1);
    layout->addWidget(label("Label3", "ポートナンバー"), 2, 0);
    layout->addWidget(port_, 2, 1);
    layout->addWidget(asHost_, 0, 2);
    layout->addWidget(asPlayer_, 1, 2);
    layout->addWidget(asSpectator_, 2, 2);
    layout->addWidget(relay_, 3, 2);
    layout->addWidget(label("Label4", "自分のＩＰアドレス："), 3, 0);
    layout->addWidget(ownAddress_, 3, 1);
    layout->addWidget(label("Label5", "暗号化："), 4, 0);
    layout->addWidget(ownCode_, 4, 1);
    layout->addWidget(connectButton, 0, 3);
    layout->addWidget(cancel, 1, 3);

    // Switching options enables or disables the host box and the relay check. QRadioButton emits
    // toggled for the button turned off and for the one turned on, so each switch runs the update
    // twice.
    for (QRadioButton* option : {asHost_, asPlayer_, asSpectator_})
        connect(option, &QRadioButton::toggled, this, &ConnectDialog::UpdateUsableBoxes);
    connect(connectButton, &QPushButton::clicked, this, &ConnectDialog::Connect);
    connect(host_, &QLineEdit::returnPressed, this, &ConnectDialog::Connect);
    connect(cancel, &QPushButton::clicked, this, &ConnectDialog::reject);
    Fill();
}

void ConnectDialog::Fill()
{
    const QString& commandLine = table_.CommandLine;
    // Returns the text after the first mark, up to the end. For "/C:host*4747+name", after('+') is
    // "name" and after('*') is "4747+name".
    const auto after = [&commandLine](QChar mark) { return commandLine.section(mark, 1); };
    if (commandLine.startsWith(QStringLiteral("/C:"))) {
        const bool named = commandLine.contains(u'+');
        // mid(3) drops "/C:", and the part before '*' is the host. Without a '*', after('*') is
        // empty and the port box is left empty.
        host_->setText(commandLine.mid(3).section(u'*', 0, 0));
        nickname_->setText(named ? after(u'+') : table_.View.Nickname);
        const QString port = after(u'*');
        port_->setText(named ? port.section(u'+', 0, 0) : port);
        // No UpdateUsableBoxes call is needed here: checking the player option emits toggled,
        // which was connected before Fill ran.
        asPlayer_->setChecked(true);
        return;
    }
    if (commandLine.startsWith(QStringLiteral("/H:"))) {
        const bool named = commandLine.contains(u'+');
        // For "/H:4747+name" the port is "4747" and the nickname is "name"; the host option stays
        // checked from the constructor.
        port_->setText(named ? commandLine.mid(3).section(u'+', 0, 0) : commandLine.mid(3));
        nickname_->setText(named ? after(u'+') : table_.View.Nickname);
        UpdateUsableBoxes();
        return;
    }
    // Without a remembered host, a command line that is neither "/C:" nor "/H:" is taken as the
    // host address. An empty command line leaves the box empty.
    host_->setText(table_.Net.RememberedHost.isEmpty() ? commandLine : table_.Net.RememberedHost);
    ownAddress_->setText(NetTransport::OwnAddress());
    nickname_->setText(table_.View.Nickname);
    // Shows the own address encoded with the table's random source. On the other side, Connect
    // accepts such a code in the host box through IsAddressCode and DecodeAddress.
    ownCode_->setText(EncodeAddress(ownAddress_->text(), table_.Random));
    UpdateUsableBoxes();
}

void ConnectDialog::UpdateUsableBoxes()
{
    const bool host = asHost_->isChecked();
    // A host listens and needs no host address, and relay between clients is a choice only a host
    // makes.
    host_->setEnabled(!host);
    relay_->setEnabled(host);
}

bool ConnectDialog::Connect()
{
    const int mode = asHost_->isChecked() ? ModeHost : asPlayer_->isChecked() ? ModePlayer : ModeSpectator;
    QString address = host_->text();
    // A host ignores the address box, so only a client's address is checked for a code. A code
    // that does not decode stops the connect with a message, and the dialog stays open.
    if (mode != ModeHost && IsAddressCode(address)) {
        const auto decoded = DecodeAddress(address);
        if (!decoded) {
            table_.Ui->ShowMessage(QStringLiteral("暗号化されたアドレスが正しくありません"));
            return false;
        }
        address = *decoded;
    }
    // A host needs the port and the port + 1.
    const int port = ToInt32(LeadingNumericValue(port_->text())).value_or(0);
    // A host's limit is 65534 so that port + 1 is still a valid port. For example, 65535 is
    // refused for a host and accepted for a player.
    if (port < 1 || port > (mode == ModeHost ? 65534 : 65535)) {
        table_.Ui->ShowMessage(port_->text().trimmed().isEmpty() ? QStringLiteral("ポートナンバーがありません")
                                                                  : QStringLiteral("ポートナンバーが正しくありません"));
        return false;
    }
    // A name pasted with its line break would end every line it is sent in.
    table_.View.Nickname = nickname_->text().remove(u'\r').remove(u'\n');
    // Set before OpenSession so the session starts with its role's interval; the upkeep timer
    // reads it again after every tick.
    table_.Net.UpkeepInterval = mode == ModeHost ? HostUpkeepInterval : ClientUpkeepInterval;
    table_.Net.RelayMode = relay_->isChecked() && mode == ModeHost;
    // Reset before OpenSession so that a new session starts without a second player.
    table_.Net.SecondPlayer = -1;
    const bool opened = OpenSession(table_, address, port, mode);
    // The settings and the remembered host are saved, and the dialog closes, even when the session
    // failed to open; only the return value tells the caller.
    SaveViewSettings(table_);
    table_.Net.RememberedHost = host_->text();
    accept();
    return opened;
}

void ConnectDialog::done(int result)
{
    // However the dialog is left, the port probe ends with it.
    probing_ = false;
    QDialog::done(result);
}

void ConnectDialog::mousePressEvent(QMouseEvent* event)
{
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Shift, Ctrl and Alt must all be held; other modifiers held along with them do not matter.
    if (event->button() == Qt::RightButton && (event->modifiers() & all) == all)
        ProbePorts();
    else
        QDialog::mousePressEvent(event);
}

void ConnectDialog::ProbePorts()
{
    // Listens on one port after another while connecting to the other side on the same port:
    // the port on which the other side's connection gets through is the one to use.
    QTcpServer listener;
    bool found = false;
    // The handler only records the port and sets found; the loop stops after the wait that is
    // under way.
    connect(&listener, &QTcpServer::newConnection, this, [&] {
        port_->setText(QString::number(listener.serverPort()));
        found = true;
    });
    probing_ = true;
    const QString title = windowTitle();
    // The nested event loop keeps handling the dialog's events, so done() can run during
    // wait.exec() and clear probing_, which ends the probe after the current port.
    for (int port = 1; port <= 65535 && probing_ && !found; ++port) {
        // Closing first means each pass listens on one port only. A port that cannot be listened
        // on gets no connection attempt but still waits its full kProbeWaitMs.
        listener.close();
        QTcpSocket probe;
        if (listener.listen(QHostAddress::Any, quint16(port)))
            probe.connectToHost(host_->text(), quint16(port));
        // The title shows the port being tried and is put back when the probe ends.
        setWindowTitle(QString::number(port));
        QEventLoop wait;
        QTimer::singleShot(kProbeWaitMs, &wait, &QEventLoop::quit);
        // A probe closed by the other side ends the wait early.
        connect(&probe, &QTcpSocket::disconnected, &wait, &QEventLoop::quit);
        wait.exec();
        probe.abort();
    }
    probing_ = false;
    setWindowTitle(title);
}
