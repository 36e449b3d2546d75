/*
 * Wraps the application's save and open dialogs for contract documents. Saving turns a suggested
 * name into a path under Documents and gives back the path chosen; opening builds a name filter,
 * shows the dialog and returns the name with the bytes. An empty optional means that nothing was
 * chosen, while an unreadable file is reported by an exception.
 */
#include "modules/contracte/screens/file_picker_helper.h"

#include "core/net/api_errors.h"
#include "core/text/safe_file_name.h"
#include "platform/desktop.h"
#include "ui/dialogs.h"

#include <array>

namespace Contracte {

namespace {
// The document kinds the back end stores.
constexpr std::array<const char *, 8> kKnown{"pdf", "doc", "docx", "xls", "xlsx", "txt", "rtf", "odt"};

bool known(const QString &ext)
{
    // The comparison is case-sensitive, so documentFilter lowers the extension before it asks:
    // "PDF" would not match here.
    for (const char *k : kKnown) {
        if (ext == QLatin1String(k))
            return true;
    }
    return false;
}
} // namespace

std::optional<QString> FilePickerHelper::saveAs(QWidget *parent, const QString &suggestedName, const QString &prompt)
{
    // The suggested name comes from the server: only its safe base name.
    const QString suggested = StandardFolders::inHome(QStringLiteral("Documents")) + u'/' + SafeFileName::baseName(suggestedName);
    std::optional<QString> path = Dialogs::saveAs(parent, prompt, suggested);
    if (path && path->trimmed().isEmpty())
        return std::nullopt;
    return path;
}

QString FilePickerHelper::documentFilter(const QStringList &extensions)
{
    // For example "PDF", "zip", "docx" give "Documente (*.pdf *.PDF *.docx *.DOCX)": zip is not in
    // the table and is skipped.
    QStringList patterns;
    for (const QString &e : extensions) {
        const QString ext = e.toLower();
        if (!known(ext))
            continue;
        // The dialog may compare case-sensitively: both spellings match.
        patterns << QStringLiteral("*.") + ext << QStringLiteral("*.") + ext.toUpper();
    }
    if (patterns.isEmpty())
        return {};
    return QStringLiteral("Documente (") + patterns.join(u' ') + u')';
}

std::optional<FilePickerHelper::PickedFile> FilePickerHelper::pickDocument(QWidget *parent, const QStringList &extensions,
                                                                           const QString &prompt)
{
    const std::optional<::PickedFile> pick = Dialogs::pickFile(parent, prompt, documentFilter(extensions));
    if (!pick)
        return std::nullopt;
    // A pick without a path is known by its name alone. "/tmp/act.pdf" gives "act.pdf", and a text
    // without a slash is kept whole.
    const QString path = pick->path.isEmpty() ? pick->name : pick->path;
    const QString name = path.section(u'/', -1);
    if (!pick->bytes)
        throw ApiException(QStringLiteral("Fișierul „%1\" nu poate fi citit").arg(name));
    return PickedFile{name, *pick->bytes};
}

} // namespace Contracte
