#pragma once
// Files the application hands to other programs (a PDF for the print
// service, an export to open) without exposing them in the shared
// temporary folder: they live in one folder of the user's own (mode 0700),
// are created new and exclusively (0600), and a name already there is
// removed first, never followed, so nobody can plant or swap the file.
#include <QByteArray>
#include <QString>
#include <optional>

namespace PrivateFiles {

// The private folder inside the temporary folder, made when missing; none
// (with the reason in Romanian) when the place is a link, not a folder or
// someone else's.
std::optional<QString> folder(QString *error = nullptr);

// Writes `bytes` under the base name `name` in the private folder and
// answers the file's path; none (with the reason) when it failed.
std::optional<QString> write(const QString &name, const QByteArray &bytes, QString *error = nullptr);

// For tests: the folder in which the private folder is made ("" for the
// system's temporary folder).
void setBaseForTests(const QString &dir);

} // namespace PrivateFiles
