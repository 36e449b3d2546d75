/*
 * Turns records into list rows, narrows and orders those rows, and builds the letter a duplication
 * sends. randAdresa fills the fields that the filter and the sort read, and keeps the record in a
 * QVariant beside them. randuriFiltrate works on a copy and sorts only the rows that passed.
 */
#include "modules/contracte/documente_lista.h"

#include "modules/contracte/contracte_duplicare.h"
#include "modules/contracte/contracte_lista.h"
#include "modules/contracte/contracte_previzualizare.h"

#include <QDate>
#include <algorithm>

namespace Contracte {

QList<RandDocument> randuriFiltrate(const QList<RandDocument> &toate, const QString &filtru, const QString &cautare)
{
    const QString q = cautare.toLower().trimmed();
    QList<RandDocument> out;
    for (const RandDocument &r : toate) {
        if (filtru != QLatin1String("toate") && r.status != filtru)
            continue;
        if (!q.isEmpty() && std::none_of(r.cautare.begin(), r.cautare.end(), [&q](const QString &t) {
                return t.toLower().contains(q);
            }))
            continue;
        out << r;
    }
    sorteazaRanduri(out);
    return out;
}

void sorteazaRanduri(QList<RandDocument> &randuri)
{
    std::stable_sort(randuri.begin(), randuri.end(), [](const RandDocument &a, const RandDocument &b) {
        if (a.data != b.data) {
            // The dates differ here, so at most one is empty, and the dated row goes first.
            if (a.data.isEmpty() || b.data.isEmpty())
                return b.data.isEmpty();
            // ISO dates order correctly as text: "2024-03-10" is greater than "2024-02-28". The
            // stable sort leaves rows with equal date and number in their incoming order.
            return a.data > b.data;
        }
        return compareNumar(a.numar, b.numar) < 0;
    });
}

RandDocument randAdresa(const Adresa &a)
{
    RandDocument r;
    r.id = a.id;
    r.titlu = a.subiect;
    r.numar = a.numarAdresa;
    r.data = a.dataAdresa;
    r.status = a.status;
    r.linie1 = a.numarAdresa + QStringLiteral(" • ") + formatData(a.dataAdresa);
    r.linie2 = a.clientDenumire ? *a.clientDenumire : a.destinatar.value_or(QString());
    r.cautare = {a.subiect, a.numarAdresa, a.clientDenumire.value_or(QString()), a.destinatar.value_or(QString())};
    r.record = QVariant::fromValue(a);
    return r;
}

Adresa adresaCopie(const Adresa &sursa, const QString &numar, const QDate &data)
{
    Adresa a = Duplicare::ciornaDin(sursa);
    a.subiect = sursa.subiect;
    a.destinatar = sursa.destinatar;
    a.numarAdresa = numar.trimmed();
    // sorteazaRanduri relies on this year-first form; an invalid date gives an empty text.
    a.dataAdresa = data.toString(QStringLiteral("yyyy-MM-dd"));
    return a;
}

} // namespace Contracte
