/*
 * Turns stored documents and the user's filter choices into what the document store shows and
 * requests. The functions keep no state: each builds its result from its arguments and, for the
 * chips, the table of document kinds. Dates are stored and sent as yyyy-MM-dd and only reformatted
 * for display, so a displayed text should not be passed back as a filter.
 */
#include "modules/contracte/contracte_documente.h"

#include "platform/desktop.h"

#include <QSet>

namespace Contracte {

WordEditor::Copies editCopies()
{
    return {StandardFolders::inHome(QStringLiteral("Documents")) + QStringLiteral("/contracte_admin_edit"),
            QStringLiteral("contracte_edit_")};
}

QString nextStatus(const QString &status) { return status == statusDraft ? statusFinal : statusDraft; }

QString rangeLabel(const std::optional<DayRange> &range)
{
    if (!range)
        return QStringLiteral("Interval dată");
    const QString a = range->start.toString(QStringLiteral("dd.MM.yy"));
    if (range->start == range->end)
        return a;
    return a + QStringLiteral(" - ") + range->end.toString(QStringLiteral("dd.MM.yy"));
}

QString documentDate(const QString &stored)
{
    // The format must match the whole text: "2026-03-01" becomes "01.03.2026", while a date
    // followed by a time does not parse and is shown as stored.
    const QDate d = QDate::fromString(stored, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : stored;
}

QStringList documentChips(const QList<DocumentMeu> &documents, const std::optional<QString> &selected)
{
    QSet<QString> present;
    for (const DocumentMeu &d : documents)
        present.insert(d.tip);
    // The active filter keeps its chip even when the list holds no document of that kind.
    if (selected)
        present.insert(*selected);
    QStringList out;
    // Walking the table gives a stable order, which a QSet lacks; a type absent from the table
    // gets no chip, even when selected.
    for (const DocumentKind &k : documentKinds()) {
        const QString key = QString::fromLatin1(k.key);
        if (present.contains(key))
            out << key;
    }
    return out;
}

DocumenteService::Filtre documentFilters(const std::optional<QString> &tip, const QString &search, const std::optional<DayRange> &range)
{
    DocumenteService::Filtre f;
    f.tip = tip;
    const QString q = search.trimmed();
    if (!q.isEmpty())
        f.q = q;
    if (range) {
        // Both ends go out, even for a single day.
        f.dataStart = range->start.toString(QStringLiteral("yyyy-MM-dd"));
        f.dataEnd = range->end.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return f;
}

QString documentNumberLine(const DocumentMeu &d)
{
    QString out;
    if (d.numarDocument)
        out += QStringLiteral("Nr: ") + *d.numarDocument;
    // The separator needs both neighbours, so a lone number or date carries no stray dot.
    if (d.numarDocument && d.dataDocument)
        out += QStringLiteral(" · ");
    if (d.dataDocument)
        out += documentDate(*d.dataDocument);
    return out;
}

QString documentFileLine(const DocumentMeu &d)
{
    QString out = d.fisierNume + QStringLiteral(" · ") + d.dimensiuneFormatata();
    if (d.templateDenumire)
        out += QStringLiteral(" · din \"%1\"").arg(*d.templateDenumire);
    return out;
}

QVariant DocumenteModel::cell(const DocumentMeu &d, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return d.titlu;
    if (role == Qt::UserRole)
        return d.id;
    return {};
}

} // namespace Contracte
