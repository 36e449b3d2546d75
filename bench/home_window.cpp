// The application against the sample platform, ended a moment after it
// stands on the sign-in screen or, signed in, on an account's home: the
// process the start-up benchmark measures for the memory at those screens.
//   bench_home_window login
//   bench_home_window cadre|elev|secretar <user>
// The sample platform's address comes from the settings (XDG_CONFIG_HOME),
// as for the application; every sample account's password is "demo1234".
// With VELATRO_BENCH_MAPS=<file> it writes there, as it quits, every file it
// maps with the KiB of it resident, for the benchmark to say what a screen
// holds.
#include "app/application.h"
#include "core/session/app_context.h"
#include "core/session/auth_notifier.h"
#include "ui/frame/velatro3_app.h"
#include "ui/router.h"

#include <QApplication>
#include <QCoroTask>
#include <QTimer>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The screen's first loads answer from loopback well within this.
constexpr int kSettleMs = 1000;
constexpr int kGiveUpMs = 30000;

// "<KiB resident> <path>" a mapped file, summed over its mappings.
void writeMaps()
{
    const char *to = std::getenv("VELATRO_BENCH_MAPS");
    if (!to || !*to)
        return;
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, long> resident;
    std::string file;
    for (std::string line; std::getline(smaps, line);) {
        // A mapping's line opens with its lower-case hex range; its fields with a capital.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0]))
            && !std::isupper(static_cast<unsigned char>(line[0]))) {
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode;
            file.clear();
            fields >> range >> perms >> offset >> device >> inode >> file;
            if (!file.starts_with('/'))
                file.clear();
        } else if (!file.empty() && line.starts_with("Rss:")) {
            resident[file] += std::atol(line.c_str() + 4);
        }
    }
    std::ofstream out(to);
    for (const auto &[path, kib] : resident)
        out << kib << ' ' << path << '\n';
}

void quitAfterSettling()
{
    QTimer::singleShot(kSettleMs, qApp, [] {
        writeMaps();
        QCoreApplication::quit();
    });
}

QCoro::Task<void> signIn(AppContext &ctx, Router *router, QString kind, QString user)
{
    const UserType type = kind == QLatin1String("cadre")  ? UserType::cadre
                          : kind == QLatin1String("elev") ? UserType::elev
                                                          : UserType::velatro3;
    auto login = ctx.auth().loginDirect(user, QStringLiteral("demo1234"), QStringLiteral("bc"), type, Velatro3Mod::secretar);
    const bool ok = co_await std::move(login);
    if (!ok || !ctx.auth().session()) {
        std::fprintf(stderr, "bench_home_window: the sign-in of %s failed\n", qPrintable(user));
        QCoreApplication::exit(1);
        co_return;
    }
    const QString home = Routes::pathOf(Routes::home(*ctx.auth().session()));
    auto reached = [home](const QString &at) { return Routes::pathOf(at) == home; };
    if (reached(router->location())) {
        quitAfterSettling();
        co_return;
    }
    QObject::connect(router, &Router::locationChanged, qApp, [reached](const QString &at) {
        static bool done = false;
        if (!done && reached(at)) {
            done = true;
            quitAfterSettling();
        }
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString user = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (kind != QLatin1String("login") && user.isEmpty()) {
        std::fprintf(stderr, "usage: bench_home_window login | cadre|elev|secretar <user>\n");
        return 2;
    }
    Application velatro(app);
    QObject::connect(&velatro.root(), &Velatro3App::checkFinished, &app, [&velatro, kind, user] {
        Router *router = velatro.root().router();
        if (!router) {
            std::fprintf(stderr, "bench_home_window: the version check did not start the application\n");
            QCoreApplication::exit(1);
        } else if (kind == QLatin1String("login")) {
            quitAfterSettling();
        } else {
            signIn(velatro.context(), router, kind, user);
        }
    });
    QTimer::singleShot(kGiveUpMs, &app, [] {
        std::fprintf(stderr, "bench_home_window: no home within %d ms\n", kGiveUpMs);
        QCoreApplication::exit(1);
    });
    velatro.show();
    return app.exec();
}
