#pragma once
// The canteen's collections and cash register book without widgets: the
// texts of a collection row, of an invoice offered for a collection and of
// a cash movement; the collection form's state with what opening a record,
// choosing or unlinking an invoice do to it; the records sent to save a
// collection and a cash payment. Every amount, balance and remainder is
// the server's: nothing here adds anything up.
#include <boost/json.hpp>

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <optional>

namespace json = boost::json;

namespace Cantina {

// The refusal of an amount of 0 or less, or of one that does not read.
inline const QString sumaNepozitiva = QStringLiteral("Introdu o sumă pozitivă.");

// --- collections ---
// Any channel other than "numerar" counts as the bank.
bool esteNumerar(const json::object &incasare);
QString etichetaCanal(const json::object &incasare);
// The receipt "<serie> <nr>" trimmed for cash, `doc_extern` for the bank.
QString documentIncasare(const json::object &incasare);
// "<amount> RON · <payer or —>".
QString titluIncasare(const json::object &incasare);
// "<data> · <channel>[ (<document>)][ · fact. <serie> <numar>]".
QString subtitluIncasare(const json::object &incasare);
// The deletion question's text: "<amount> RON din <data>".
QString textStergereIncasare(const json::object &incasare);

// What the collection form holds besides its saving flag.
struct IncasareForm {
    QString suma, data, docExtern, observatii;
    QString canal = QStringLiteral("numerar");
    std::optional<qint64> idClient, idFactura;
    QString clientDenumire, factura;
};
// From the record being edited, or for a new collection (none): today's
// date when the record has none.
IncasareForm incasareInitiala(const json::object *record);
// An invoice chosen in the picker: linked, its payer in place of the form's
// (none when it has none; the name kept then), its remainder (else its
// total) into an empty amount field only.
void alegeFactura(IncasareForm &form, const json::object &factura);
// Unlinks the invoice; the payer stays.
void dezleagaFactura(IncasareForm &form);
// The record to save, or none when the amount is 0 or less or unreadable.
// `editat` is the record being edited (its `id_incasare` goes back).
std::optional<json::object> incasareDeSalvat(const IncasareForm &form, const json::object *editat);
// "Încasare salvată." and, when the answer holds one, the receipt.
QString mesajIncasareSalvata(const json::object &raspuns);

// --- the invoices a collection can be tied to ---
// "<serie> <numar> · <payer or —>".
QString titluFacturaDeIncasat(const json::object &factura);
// "<data or —> · total <total> RON[ · încasat <încasat>]".
QString subtitluFacturaDeIncasat(const json::object &factura);
// "Rest: <rest>".
QString restFacturaDeIncasat(const json::object &factura);
// Collected past half a ban: the invoice is partly paid.
bool partialIncasata(const json::object &factura);

// --- the cash register book ---
struct LinieSumar {
    QString eticheta, suma;
    bool final = false;
};
// "Sold inițial", "Total încasări (+)", "Total plăți (−)", "Sold final".
QList<LinieSumar> sumarRegistru(const json::object &registru);
bool esteIncasareMiscare(const json::object &miscare);
// "+" or "−", the amount, " RON"[, " · <document>"].
QString titluMiscare(const json::object &miscare);
// "<data>[ · <descriere>]".
QString subtitluMiscare(const json::object &miscare);
// The balance after the movement, without " RON".
QString soldMiscare(const json::object &miscare);
// The cash payment to save, or none when the amount is 0 or less or
// unreadable (a negative payment would raise the balance).
std::optional<json::object> plataDeSalvat(const QString &descriere, const QString &suma, const QString &beneficiar,
                                          const QString &data);

} // namespace Cantina

// The rows of the collections list and of the cash movements, with their
// texts worked out once per reply, so a long book shows at once.
class CantinaCasaModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { SubtitleRole = Qt::UserRole + 1, TrailingRole, MarkRole };
    // The leading mark of a row.
    enum Mark { Numerar, Banca, Intrare, Iesire };
    explicit CantinaCasaModel(QObject *parent = nullptr);
    void setIncasari(const json::array &incasari);
    void setMiscari(const json::array &miscari);
    const json::object &record(int row) const { return m_rows.at(row).record; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Row {
        json::object record;
        QString title, subtitle, trailing;
        Mark mark;
    };
    void replace(QList<Row> rows);
    QList<Row> m_rows;
};
