#pragma once
// The contract list's state: the subscriber's contracts and the loading
// flag, the load itself, and the duplication that ends with a reload. The
// list screen draws from it and shows its messages; a failed load keeps
// the contracts it had.
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_duplicare.h"
#include "modules/contracte/contracte_records.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <optional>
#include <QCoroTask>

namespace Contracte {

class ContracteAdminService;

// What the list shows and filters by: an "activ" contract is "expirat" from
// 00:00 (local) of its end date on; an end date that does not read keeps it
// "activ"; any other status is the stored one.
QString statusReal(const Contract &c, const QDateTime &acum);
// "Ciornă", "Activ", "Expirat", "Reziliat", "Suspendat"; any other status as stored.
QString statusLabelReal(const Contract &c, const QDateTime &acum);
// A stored date as "dd/MM/yyyy"; a text that does not read, as it is.
QString formatData(const QString &text);
// "Martie 2025" for a start on 2025-03-01; "" when the start does not read.
QString lunaContract(const Contract &c);
// The list's filters: "toate", "lunare" or a real status.
inline const QStringList filtreContracte{QStringLiteral("toate"),    QStringLiteral("activ"),
                                         QStringLiteral("draft"),    QStringLiteral("expirat"),
                                         QStringLiteral("reziliat"), QStringLiteral("lunare")};
// The contracts shown: the filter, then the search (trimmed, lower case, in
// the title, number, client and category), newest registration first (the
// start date for a contract without one), equal dates by number descending
// (as numbers when both are whole, else as texts).
QList<Contract> contracteFiltrate(const QList<Contract> &toate, const QString &filtru, const QString &cautare, const QDateTime &acum);

// The same rules over a list worked out once: the order, each contract's
// searched texts in lower case and the moment an active one expires, so a
// filter or a search (every keystroke) neither sorts, parses nor allocates
// per contract.
class IndexContracte {
public:
    IndexContracte() = default;
    explicit IndexContracte(const QList<Contract> &toate);
    // Positions in the indexed list of the contracts shown, in order.
    QList<int> filtreaza(const QString &filtru, const QString &cautare, const QDateTime &acum) const;
    // The indexed list.
    const QList<Contract> &toate() const { return m_toate; }

private:
    struct Intrare {
        int pozitie;
        bool lunar;
        // An active contract with an end that reads: its end, in ms since the epoch.
        std::optional<qint64> expira;
        QString status;
        // The searched texts, each followed by a NUL, in lower case.
        QString texte;
    };
    QList<Contract> m_toate;
    QList<Intrare> m_ordine;
};

class ContracteLista : public QObject {
    Q_OBJECT
public:
    using Nivel = Duplicare::Rezultat::Nivel;
    explicit ContracteLista(ContracteAdminService &admin, QObject *parent = nullptr);

    const QList<Contract> &contracte() const { return m_contracte; }
    // The loaded contracts' index (the filters and the search run over it).
    const IndexContracte &index() const { return m_index; }
    bool seIncarca() const { return m_loading; }
    // The numbers the loaded contracts hold (a copy is offered a free one).
    QStringList numere() const;
    // The back end refused the last load: its message, shown instead of an
    // empty list ("" otherwise).
    const QString &refuz() const { return m_refuz; }

    // Reloads the contracts; a newer load drops an older one's answer.
    QCoro::Task<void> _incarca();
    // Creates the copy the user confirmed, reports it and reloads.
    QCoro::Task<void> _duplica(Contract sursa, Duplicare::Alegere alegere);
    // Reports a message of the list's own (such as a copy that cannot start).
    void anunta(Nivel nivel, const QString &text) { Q_EMIT mesaj(nivel, text); }
    ContracteAdminService &admin() const { return m_admin; }

Q_SIGNALS:
    // The contracts or the loading flag changed: redraw.
    void schimbat();
    void mesaj(Nivel nivel, const QString &text);

private:
    ContracteAdminService &m_admin;
    QList<Contract> m_contracte;
    IndexContracte m_index;
    QString m_refuz;
    bool m_loading = true;
    RequestGeneration m_loads;
    // Loads started: the index built for an older one is dropped.
    quint64 m_incarcari = 0;
};

} // namespace Contracte
