/*
 * Works out what the contract list shows and runs its loads and duplications. Status, dates and
 * month labels are derived from the stored texts through moment. IndexContracte sorts the
 * contracts once and keeps their search texts and end moments, so filtreaza is a single pass that
 * answers positions in the indexed list. _incarca fetches the contracts, builds the index on
 * another thread and then replaces rows and index together; _duplica ends in _incarca when a copy
 * was created.
 */
#include "modules/contracte/contracte_lista.h"

#include "core/async_thread.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_previzualizare.h"
#include "modules/contracte/contracte_services.h"
#include "core/text/list_filter_release.h"
#include "modules/contracte/contracte_texte.h"

#include <QPointer>
#include <algorithm>
#include <utility>

namespace Contracte {

namespace {
// A date alone is 00:00 local time of that day.
std::optional<QDateTime> moment(const QString &text)
{
    // "2025-03-01" is exactly 10 characters, so a longer text must read whole as a date and time;
    // one whose time does not read gives none, even if its day is good.
    const QString t = text.trimmed();
    // A time when one is given (the date reader would skip it).
    if (t.size() > 10) {
        const QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
        return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
    }
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (d.isValid())
        return d.startOfDay();
    return std::nullopt;
}

std::optional<QDate> ziua(const QString &text)
{
    const auto m = moment(text);
    return m ? std::optional<QDate>(m->date()) : std::nullopt;
}

} // namespace

QString statusReal(const Contract &c, const QDateTime &acum)
{
    if (c.status != QLatin1String("activ") || !c.dataSfarsit)
        return c.status;
    const auto end = moment(*c.dataSfarsit);
    // The comparison is strict: an end of 2025-03-01 is still "activ" at 00:00:00.000 that day and
    // "expirat" one millisecond later. An end stored with a time lasts until that time.
    return end && *end < acum ? QStringLiteral("expirat") : c.status;
}

QString statusLabelReal(const Contract &c, const QDateTime &acum)
{
    // statusLabel reads the status member, so a copy carries the derived status and the caller's
    // contract keeps the stored one.
    Contract shown = c;
    shown.status = statusReal(c, acum);
    return shown.statusLabel();
}

QString formatData(const QString &text)
{
    const auto d = ziua(text);
    return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : text;
}

QString lunaContract(const Contract &c)
{
    const auto d = ziua(c.dataInceput);
    return d ? numeLuna(d->month()) + u' ' + QString::number(d->year()) : QString();
}

QList<Contract> contracteFiltrate(const QList<Contract> &toate, const QString &filtru, const QString &cautare, const QDateTime &acum)
{
    // The index is built from this same list, so its positions are valid in toate.
    const QList<int> shown = IndexContracte(toate).filtreaza(filtru, cautare, acum);
    QList<Contract> out;
    out.reserve(shown.size());
    for (int i : shown)
        out.append(toate.at(i));
    return out;
}

IndexContracte::IndexContracte(const QList<Contract> &toate)
    : m_toate(toate)
{
    struct Row {
        QString key;
        QString numar;
        // The number read once, as compareNumar reads it (whole numbers compare by value, larger first).
        std::optional<qint64> valoare;
        int pozitie;
    };
    QList<Row> rows;
    rows.reserve(toate.size());
    for (int i = 0; i < toate.size(); ++i) {
        const Contract &c = toate.at(i);
        bool ok = false;
        const qint64 v = c.numarContract.trimmed().toLongLong(&ok, 10);
        rows.append(Row{c.dataInregistrare.value_or(c.dataInceput), c.numarContract, ok ? std::optional<qint64>(v) : std::nullopt, i});
    }
    // The date keys compare as texts, which puts ISO dates in time order. Two whole numbers
    // compare by the values read above, in the same direction as compareNumar; contracts equal in
    // both keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        if (a.key != b.key)
            return a.key > b.key;
        if (a.valoare && b.valoare)
            return *a.valoare > *b.valoare;
        return compareNumar(a.numar, b.numar) < 0;
    });
    m_ordine.reserve(rows.size());
    for (const Row &r : rows) {
        const Contract &c = toate.at(r.pozitie);
        Intrare e{r.pozitie, c.tipPeriodicitate == QLatin1String("lunar"), std::nullopt, c.status, QString()};
        // Only an active contract gets an end moment, so in filtreaza a "reziliat" one past its
        // end date keeps its stored status, just as in statusReal.
        if (c.status == QLatin1String("activ") && c.dataSfarsit)
            if (const auto end = moment(*c.dataSfarsit))
                e.expira = end->toMSecsSinceEpoch();
        const QString *fields[] = {&c.titlu, &c.numarContract, c.clientDenumire ? &*c.clientDenumire : nullptr,
                                   c.categorieObiect ? &*c.categorieObiect : nullptr, c.categorieTip ? &*c.categorieTip : nullptr};
        // Each text counts one more for its NUL, and an absent one counts 1, so the string is
        // allocated once at its full length.
        qsizetype n = 0;
        for (const QString *f : fields)
            n += (f ? f->size() : 0) + 1;
        e.texte.reserve(n);
        for (const QString *f : fields) {
            if (f)
                e.texte += *f;
            // The NUL is added for an absent text too. With title "ab" and number "12", a search
            // for "b1" finds nothing.
            e.texte += QChar(u'\0');
        }
        e.texte = std::move(e.texte).toLower();
        m_ordine.append(std::move(e));
    }
}

QList<int> IndexContracte::filtreaza(const QString &filtru, const QString &cautare, const QDateTime &acum) const
{
    const QString needle = cautare.trimmed().toLower();
    const bool lunare = filtru == QLatin1String("lunare");
    const bool toate = filtru == QLatin1String("toate");
    const bool expirat = filtru == QLatin1String("expirat");
    const qint64 now = acum.toMSecsSinceEpoch();
    // Each text ends in a NUL, so a needle without one matches within a text,
    // never across two; one with a NUL is sought in the contract's own texts.
    const bool peCampuri = needle.contains(QChar(u'\0'));
    QList<int> out;
    out.reserve(m_ordine.size());
    for (const Intrare &e : m_ordine) {
        if (lunare) {
            if (!e.lunar)
                continue;
        } else if (!toate) {
            const bool expired = e.expira && *e.expira < now;
            // A contract past its end shows under "expirat" and no longer under "activ"; one that
            // has not expired goes by its stored status. "lunare" is handled before this and takes
            // monthly contracts of every status.
            if (expired ? !expirat : e.status != filtru)
                continue;
        }
        if (!needle.isEmpty()) {
            bool found = false;
            if (!peCampuri) {
                found = e.texte.contains(needle);
            } else {
                const Contract &c = m_toate.at(e.pozitie);
                found = c.titlu.toLower().contains(needle) || c.numarContract.toLower().contains(needle)
                        || c.clientDenumire.value_or(QString()).toLower().contains(needle)
                        || c.categorieObiect.value_or(QString()).toLower().contains(needle)
                        || c.categorieTip.value_or(QString()).toLower().contains(needle);
            }
            if (!found)
                continue;
        }
        out.append(e.pozitie);
    }
    return out;
}

ContracteLista::ContracteLista(ContracteAdminService &admin, QObject *parent)
    : QObject(parent)
    , m_admin(admin)
{}

QStringList ContracteLista::numere() const
{
    QStringList out;
    for (const Contract &c : m_contracte)
        out << c.numarContract;
    return out;
}

QCoro::Task<void> ContracteLista::_incarca()
{
    m_loading = true;
    // m_loads guards the request alone. This number is compared again after the index is built,
    // since a newer load can start during that second wait.
    const quint64 load = ++m_incarcari;
    Q_EMIT schimbat();
    ContracteAdminService *admin = &m_admin;
    auto guarded = LatestRequest::guard(
        this, &m_loads, [admin] { return ContracteService(*admin).getContracte(); }, LatestRequest::Texts::Stripped);
    auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    if (r->ok() && !r->value->refused) {
        // The order and the searched texts are worked out on a thread of
        // their own (a sixth of a second at 50,000 contracts); the list stays
        // loading meanwhile. The thread lets go of its own share of the rows.
        QPointer<ContracteLista> self(this);
        auto building = Async::onThread([items = std::move(r->value->items)]() mutable {
            return IndexContracte(std::exchange(items, {}));
        });
        IndexContracte index = co_await std::move(building);
        // Closed meanwhile, or a newer load started: this one is dropped.
        if (!self || load != m_incarcari) {
            ListFilter::releaseElsewhere(std::move(index));
            co_return;
        }
        m_loading = false;
        // The rows come from the index itself, so positions answered by index() fit contracte().
        m_contracte = index.toate();
        // The index of an earlier load goes on a worker, as the screen's rows do.
        ListFilter::releaseElsewhere(std::exchange(m_index, std::move(index)));
        m_refuz.clear();
        Q_EMIT schimbat();
        co_return;
    }
    m_loading = false;
    // A failure leaves rows, index and an earlier refusal untouched. A refusal empties both rows
    // and index, and its message is never empty: "Eroare" takes the place of a blank one.
    if (!r->ok()) {
        Q_EMIT mesaj(Nivel::eroare, QStringLiteral("Eroare: ") + r->failure);
    } else {
        m_contracte.clear();
        m_index = IndexContracte();
        m_refuz = r->value->message.isEmpty() ? QStringLiteral("Eroare") : r->value->message;
    }
    Q_EMIT schimbat();
}

QCoro::Task<void> ContracteLista::_duplica(Contract sursa, Duplicare::Alegere alegere)
{
    ContracteAdminService *admin = &m_admin;
    QPointer<ContracteLista> self(this);
    auto guarded = LatestRequest::guard(
        this, nullptr,
        [admin, sursa, alegere, self]() -> QCoro::Task<Duplicare::Rezultat> {
            const ContracteService svc(*admin);
            // The callback lets executa ask, while it runs, whether the list still exists.
            auto t = Duplicare::executa(svc, sursa, alegere, [self] { return !self.isNull(); });
            co_return co_await std::move(t);
        },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    if (!r->ok()) {
        Q_EMIT mesaj(Nivel::eroare, QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    Q_EMIT mesaj(r->value->nivel, r->value->mesaj);
    // The outcome is reported before the reload starts, and an outcome without a created copy
    // leaves the list as it is.
    if (r->value->creat) {
        auto reload = _incarca();
        co_await std::move(reload);
    }
}

} // namespace Contracte
