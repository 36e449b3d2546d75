#pragma once
// Files the application hands to other programs (a PDF for the print
// service, an export to open) without exposing them in the shared
// temporary folder: they live in one folder of the user's own (mode 0700),
// are created new and exclusively (0600), and a name already there is
// removed first, never followed, so nobody can plant or swap the file.
// The same rules serve every document with personal data the application
// keeps for the user (writeFile, ownFolder), wherever it goes.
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

// A folder of the application's own at `path` (e.g. Documents/velatro3_…):
// made 0700 when missing (missing parents get the usual rights: they are the
// user's general folders), an existing one with wider rights narrowed to
// 0700. False (with the reason in Romanian) when the place is a link, not a
// folder, someone else's, or cannot be made or narrowed.
bool ownFolder(const QString &path, QString *error = nullptr);

// Writes `bytes` to `path` (its folder must exist) as a file of the user's
// alone (0600): whatever is under the name (an older file, a planted link)
// is removed first, never followed, and the file is created new and synced;
// a partly written file is removed. False with the system's reason (for the
// caller's own sentence) when it failed.
bool writeFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

// For tests: the folder in which the private folder is made, under the
// name "velatro3-<uid>" ("" for the places above).
void setBaseForTests(const QString &dir);

} // namespace PrivateFiles
