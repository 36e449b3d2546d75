#pragma once
// Opening files with the desktop's applications, and the standard folders.
#include <QString>
#include <QCoroTask>

namespace Desktop {
// Opens the file with the default application (xdg-open); true when the
// opener ended with exit code 0.
QCoro::Task<bool> openWithDefault(QString path);
// The same, telling why it failed: the opener's exit status and its error
// text (or what kept it from starting), for a message to the user.
struct OpenOutcome {
    bool ok = false;
    int exitCode = -1;
    QString error;
};
QCoro::Task<OpenOutcome> openWithDefaultOutcome(QString path);
// Shows the file in the file manager (its folder, with the default application).
QCoro::Task<bool> reveal(QString path);
} // namespace Desktop

namespace StandardFolders {
// HOME, else USERPROFILE, else "." (a relative folder, never the root).
QString home();
// home() + "/" + name: the folder of that name in the home, whatever the
// desktop calls its own. The contracts module keeps its files in
// "Documents" and "Desktop" there, where they have always been.
QString inHome(const QString &name);
QString documents(); // home/Documents when the desktop names none
QString downloads();
QString desktop();
QString temp();
// A folder of this run's own under temp(), readable only by the user, made
// on first use and removed with its files when the application quits; ""
// when it cannot be made.
QString sessionTemp();
// The folder the application is installed in: for an executable in
// PREFIX/bin that is PREFIX, otherwise the executable's own folder.
QString applicationFolder();
} // namespace StandardFolders
