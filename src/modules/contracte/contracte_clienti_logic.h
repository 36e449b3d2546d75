#pragma once
// The rules behind the clients and categories screens, without widgets: the
// search filters, the CNP auto-fill of the client form and the mapping of
// the form's texts to the client record that is saved.
#include "core/text/list_filter_texts.h"
#include "modules/contracte/contracte_records.h"

#include <QHash>
#include <QString>
#include <optional>

namespace Contracte {

// The search text as the filters compare it: trimmed, in lower case.
QString textCautare(const QString &typed);

// `needle` as textCautare gives it; an empty one keeps every category.
bool categorieGasita(const CategorieContract &c, const QString &needle);
// The kind filter first, then the search over name, CIF, CNP (as typed),
// town, county, e-mail, contact, telephone and post.
bool clientGasit(const Client &c, const QString &needle, std::optional<TipPersoana> tip);

// clientGasit's rule over clients worked out once per load (the searched
// texts in lower case, the CNP as it is), so a key scans one buffer.
class IndexClienti {
public:
    IndexClienti() = default;
    explicit IndexClienti(const QList<Client> &clienti);
    // Positions of the clients that pass, in the loaded order.
    QList<int> filtreaza(const QString &typed, std::optional<TipPersoana> tip) const;

private:
    QList<TipPersoana> m_tip;
    ListFilterTexts m_texte;
};

// What a complete CNP fills in: the birth date when it is a real calendar
// date of a known century, and whether the county is Bacău (code 04).
struct CnpAutofill {
    std::optional<QString> dataNastere;
    bool judetBacau = false;
};
// Nothing unless the text is 13 digits.
std::optional<CnpAutofill> autocompleteCnp(const QString &cnp);

// The client form as typed: the texts by the record's JSON key
// ("denumire", "cif", "reg_com", "cnp", "vechime_invatamant_ani", …).
struct ClientForm {
    TipPersoana tip = TipPersoana::pj;
    QHash<QString, QString> texte;
    std::optional<QString> dataNastere, ciDataEliberare;
    std::optional<GradDidactic> grad;

    QString text(const QString &key) const { return texte.value(key).trimmed(); }
    // The form opened on a client (none: a new one).
    static ClientForm of(const std::optional<Client> &c);
};

// The client to save, or the message that refuses it.
struct ClientSave {
    std::optional<Client> client;
    QString eroare;
};
ClientSave clientDinFormular(const ClientForm &f, const std::optional<Client> &editat);

// The staff import's result lines for the hand-over's data and the number
// of staff sent; the error line only when there are errors.
QString mesajSincronizare(const json::object &data, int cadre);
// A count of the hand-over's data (`inserate`, `existau`); 0 when missing.
qint64 numarSincronizare(const json::object &data, const char *key);

// A decimal shown with a point and at least one decimal (18 as "18.0").
QString zecimal(double v);

} // namespace Contracte
