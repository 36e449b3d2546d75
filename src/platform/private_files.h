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

// The private folder, made when missing: "velatro3" in the user's runtime
// folder ($XDG_RUNTIME_DIR) when that is the user's and closed to others,
// else a folder inside this run's own temporary folder (a random name,
// removed when the application ends). None (with the reason in Romanian)
// when the place is a link, not a folder or someone else's.
std::optional<QString> folder(QString *error = nullptr);

// Writes `bytes` under the base name `name` in the private folder and
// answers the file's path; none (with the reason) when it failed.
std::optional<QString> write(const QString &name, const QByteArray &bytes, QString *error = nullptr);

// For tests: the folder in which the private folder is made, under the
// name "velatro3-<uid>" ("" for the places above).
void setBaseForTests(const QString &dir);

} // namespace PrivateFiles
