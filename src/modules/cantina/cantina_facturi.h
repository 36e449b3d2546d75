#pragma once
// The canteen invoice rules the list and the editor share, without widgets:
// a list row's title, subtitle and chip, which rows may be reversed, the
// default rate of the settings, the series selector's entries, the save
// body and the e-Factura file name.
#include <boost/json.hpp>

#include <QList>
#include <QString>
#include <optional>

namespace json = boost::json;

namespace Cantina {

// "<serie> <numar>" or "(ciornă)", then " · " and the payer or "—".
QString titluFactura(const json::object &f);
// Date · total RON[ · STORNO][ · achitată | · rest <rest>].
QString subtitluFactura(const json::object &f);
// The state, "ciorna" when absent.
QString stareFactura(const json::object &f);
// The state as the chip reads it: "ciornă", "emisă", "anulată", "stornată";
// a state the client does not know shows as the server wrote it.
QString etichetaStare(const QString &stare);
// The invoices in the order a reader looks for them: those without a number
// yet (drafts) first, as the server gave them, then by series and number,
// numbers by their value ("CANT 99" before "CANT 105"; no series first).
void ordoneazaFacturi(QList<json::object> &facturi);
// The chip's colour of a state: green issued, red cancelled, orange else.
enum class CuloareStare { Verde, Rosu, Portocaliu };
CuloareStare culoareStare(const QString &stare);
// Only an issued invoice that does not itself reverse another one.
bool sePoateStorna(const json::object &f);

// Issued or reversed: numbered for good, no longer edited.
bool facturaBlocata(const QString &stare);
// The editor's note over a numbered invoice (issued, a reversal, or
// reversed); empty for a draft or a cancelled one.
QString notaFactura(const json::object &factura);
// The selector's text of a numbered invoice: "<serie> <numar>"; empty
// while it has no number.
QString numarFactura(const json::object &factura);
// The question before issuing, with the number the invoice will take when
// the series tells it.
QString intrebareEmitere(const json::array &serii, const QString &serie);

// `tva_implicit` of the settings as a real, else 21.
double cotaImplicita(const json::object &setari);

struct IntrareSerie {
    QString serie;
    QString eticheta; // "<serie> (urm. <next_nr>)"
};
// The active series, plus the current one even when inactive, in the
// server's order.
QList<IntrareSerie> intrariSerii(const json::array &serii, const QString &curenta);
// The series a new invoice starts with: the first active one, "" with none.
QString primaSerieActiva(const json::array &serii);

struct CorpFactura {
    std::optional<qint64> idFactura;
    qint64 idClient = 0;
    QString stare;
    QString serie;
    QString dataFactura;
    QString dataScadenta;
    QString observatii;
    json::array linii;
};
// The save body, keys in the server's order.
json::object corpFactura(const CorpFactura &c);
// "Factură salvată[ <serie> <numar>]."
QString mesajSalvata(const json::object &raspuns);

// The e-Factura file chosen in the save dialog: ".xml" added unless the
// name already ends so, letter case ignored.
QString cuExtensieXml(const QString &path);
// The name suggested by the dialog: the reply's `fisier` or "efactura.xml".
QString numeXmlSugerat(const json::object &raspuns);

} // namespace Cantina
