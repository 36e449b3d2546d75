#pragma once
// File names that come from the server (Content-Disposition, name fields of
// replies) are reduced to a safe base name before anything is saved under
// them: no folders, no "..", no control or reserved characters.
#include <QByteArray>
#include <QString>

namespace SafeFileName {
// Longest name made, in UTF-8 bytes (a Linux file name holds 255).
inline constexpr qsizetype maxBytes = 200;
// One piece of a file name made from free text (a title, a class, a person's
// name): letters and digits of every script (ă â î ș ț, Ж, 中) and the
// characters of `keep` stay, control and format characters are dropped, and
// every other character (a separator, a blank, a colon) becomes "_"; with
// `joinRuns`, a run of such characters becomes one "_".
QString part(const QString &text, QStringView keep = u"_-", bool joinRuns = false);
// The last path component of `name`, cleaned; `fallback` when nothing is
// left. A name that a file system reserves for a device (CON, NUL, COM1, ...)
// gets a "_" before it.
QString baseName(const QString &name, const QString &fallback = QStringLiteral("document"));
// The file name of a Content-Disposition header (filename*=UTF-8''… wins over
// filename=…), made safe; empty when the header names none.
QString fromContentDisposition(const QByteArray &header);
// The same name with its folders kept as part of it: every "/" and "\\"
// becomes "_" before the clean-up, so "../../Plan: 2025/26.docx" keeps its
// words instead of only "26.docx". Empty when the header names none.
QString wholeFromContentDisposition(const QByteArray &header);
// The same rule for a name already read: folders kept as part of the name.
QString whole(const QString &name);
// The name of a Content-Disposition header as the server wrote it, for
// showing only (slashes and colons kept; control characters dropped, at
// most 255 characters); empty when the header names none. A file on disk
// takes whole() of it.
QString shownFromContentDisposition(const QByteArray &header);
} // namespace SafeFileName
