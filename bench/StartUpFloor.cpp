// The floor of the start-up benchmark: the least a windowed host does before it serves a player
// who connects: an application, a main window shown, a server listening on the port; whoever
// connects gets one line.
//
//     ovw32_startup_floor PORT
#include <QApplication>
#include <QMainWindow>
#include <QTcpServer>
#include <QTcpSocket>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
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
