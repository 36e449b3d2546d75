#pragma once
// The letters' and minutes' lists without their screen: one row per record
// (what it shows and what the search looks in), the filter by status, the
// search and the order (the later date first, undated last, then the
// number order of compareNumar).
#include "modules/contracte/contracte_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace Contracte {

struct RandDocument {
    std::optional<qint64> id;
    QString titlu, numar, data, status;
    QString linie1, linie2; // the two lines under the title
    QStringList cautare;    // the texts the search looks in
    QVariant record;        // the record itself, for the screens it opens
};

// "toate" keeps every status; the search text is trimmed and lower-cased
// and sought in each row's `cautare`, lower-cased.
QList<RandDocument> randuriFiltrate(const QList<RandDocument> &toate, const QString &filtru, const QString &cautare);
// Later `data` first, an empty one after every dated row; equal dates by compareNumar.
void sorteazaRanduri(QList<RandDocument> &randuri);

// A letter's row: number • date, then the client's name when the record
// has one (an empty one too), else the recipient.
RandDocument randAdresa(const Adresa &a);
// The letter a duplication sends: the source's client, category, subject,
// recipient and remarks with the new number (trimmed) and date, a draft
// without signature.
Adresa adresaCopie(const Adresa &sursa, const QString &numar, const QDate &data);

} // namespace Contracte

Q_DECLARE_METATYPE(Contracte::Adresa)
