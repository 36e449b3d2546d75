// The sample platform: serves the sample school on 127.0.0.1 so the client can
// be tried without a real server.
//   sample-platform [--port N] [--demand-update]
#include "sample_platform.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // The report scripts lay out PDFs, which needs fonts; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Platforma de probă VELATRO III"));
    parser.addHelpOption();
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Portul pe care ascultă."),
                               QStringLiteral("port"), QStringLiteral("8765"));
    QCommandLineOption updateOpt(QStringLiteral("demand-update"), QStringLiteral("Cere actualizarea clientului."));
    parser.addOption(portOpt);
    parser.addOption(updateOpt);
    parser.process(app);

    fake::Server server;
    SamplePlatform platform(server);
    platform.demandUpdate = parser.isSet(updateOpt);
    if (!server.start(quint16(parser.value(portOpt).toUInt()))) {
        QTextStream(stderr) << "sample-platform: cannot listen on port " << parser.value(portOpt) << "\n";
        return 1;
    }
    QTextStream(stdout) << "sample-platform: " << server.baseUrl().toString() << "\n";
    return app.exec();
}
