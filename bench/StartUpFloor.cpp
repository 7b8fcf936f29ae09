// The floor of the start-up benchmark: the least a windowed Japanese host does before it serves a
// player who connects: an application, a main window with one Japanese menu and one Japanese label
// shown (so that a font with Japanese characters is loaded, as for any Japanese window), a server
// listening on the port; whoever connects gets one line.
//
//     ovw32_startup_floor PORT
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTcpServer>
#include <QTcpSocket>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    window.setCentralWidget(new QLabel(QStringLiteral("対戦相手を待っています")));
    window.resize(800, 600);
    window.show();
    QTcpServer server;
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            socket->write(">FDCLR\r\n");
    });
    if (argc < 2 || !server.listen(QHostAddress::Any, quint16(QByteArray(argv[1]).toUInt())))
        return 1;
    return app.exec();
}
