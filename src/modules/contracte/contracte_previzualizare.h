#pragma once
// The preview engine shared by the contract, letter and minutes previews:
// what a kind of document says (titles, file prefix, signatories, date
// texts), the filling of placeholders, the reading of saved content with
// its signatories' entry, the list a save sends, and the PDF.
#include "core/json/json_read.h"
#include "modules/contracte/contracte_records.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Contracte {

class ContracteAdminService;

// One signatory text of the page: its key in the signatories' entry and the
// text it starts with.
struct CampSemnatar {
    QString cheie;
    QString initial;
};

// How the page and the PDF are laid out: two parties side by side under a
// title and a number line (contracts, minutes), or a letter's recipient row,
// subject and one signer's block at the right.
enum class AsezarePrevizualizare { DouaParti, UnSemnatar };

// The PDF's margins, sizes and gaps in points (a contract's by default).
struct SpatiiPdf {
    qreal margineLaterala = 50, margineVerticala = 50;
    qreal titlu = 18, dupaTitlu = 6, numar = 13, dupaNumar = 20;
    qreal dupaTitluItem = 4, dupaItem = 14;
    qreal inainteDeSeparator = 30, dupaSeparator = 16;
    qreal dupaTitluStanga = 4, dupaTitluDreapta = 4, inainteDeLinieDreapta = 16;
};

// What one kind of previewed document is, and how it reaches the back end.
// A kind is described once (tipContract/descriereContract, descriereAdresa)
// and the preview screen does the rest.
struct TipPrevizualizare {
    QString titluEcran;      // title bar
    QString titluDocument;   // first line of the page and the PDF (a letter: its subject)
    QString antetPdf;        // header from page 2 on, followed by the number; empty: no header
    QString prefixFisier;    // Desktop file names: prefix + number
    QString formatDataEcran; // Qt date format of the number line on screen
    QString formatDataPdf;   // the same line in the PDF
    // Two parties: [left heading, right texts…]; one signer: [signer, function].
    QList<CampSemnatar> semnatari;

    QString titluIncarcare; // title while loading; empty: titluEcran
    QString tooltipEditare = QStringLiteral("Editează contractul");
    QString numeObiect = QStringLiteral("documentPreviewScreen");
    AsezarePrevizualizare asezare = AsezarePrevizualizare::DouaParti;
    SpatiiPdf pdf;
    QString prefixNumar = QStringLiteral("NR: "); // two parties: prefix + number + " din " + date
    QString numar;                                // the document's number as stored
    QString dataIso;                              // the date of the number line
    QString destinatar;                           // one signer: the recipient's name
    QString dreaptaTitlu = QStringLiteral("BENEFICIAR,");
    QString hintSemnatar = QStringLiteral("Nume semnatar");
    bool aplicaSemnatura = false; // both choices start with it
    std::optional<qint64> id;     // no save without it

    // Fills the placeholders of a module's text: the kind's own keys, then
    // the unit's (valoriUnitate), any case; what is left shows as "[name]".
    std::function<QString(const QString &, const QMap<QString, QString> &unitate)> umple;
    // The back end: saved content (none when there is none), the save, and
    // what follows a successful save (empty: nothing). The update gets the
    // signature choice; the kind decides the status.
    std::function<QCoro::Task<std::optional<json::array>>()> incarcaContinut;
    std::function<QCoro::Task<json::object>(json::array)> salveazaContinut;
    std::function<QCoro::Task<json::object>(bool semnatura)> actualizeaza;
    // Shown in orange when that update fails after the content was stored.
    QString avertizareActualizare;
    // The unit's values (valoriUnitate), filled by the screen once asked
    // for; the Word file of a letter heads with them.
    std::shared_ptr<QMap<QString, QString>> unitate = std::make_shared<QMap<QString, QString>>();
    // The Word file from the current items and signatory texts (in the
    // order of `semnatari`).
    std::function<QByteArray(const QList<json::object> &items, const QStringList &semnatari)> word;
};

// The Word file of a two-party document (contract, minutes): its title, the
// number line with `data`, the items, and the provider heading and the
// beneficiary as edited on the page (the first two signatory texts).
std::function<QByteArray(const QList<json::object> &, const QStringList &)> wordDouaParti(QString titlu, QString numar, QString data);

// A stored record's side of its preview: the signature choice and id it
// starts with, its placeholders filled by `umple`, its text loaded and saved
// through the service `Svc`, and after a save the record as it was opened,
// changed by `dupaSalvare`, sent again with the signature choice.
template<typename R, typename Svc, typename DupaSalvare>
void dinRecord(TipPrevizualizare &t, ContracteAdminService &admin, const R &r, const std::optional<Client> &client,
               QString (*umple)(const QString &, const R &, const std::optional<Client> &, const QMap<QString, QString> &),
               QCoro::Task<std::optional<json::array>> (Svc::*get)(qint64) const,
               QCoro::Task<json::object> (Svc::*save)(qint64, json::array) const,
               QCoro::Task<json::object> (Svc::*update)(R) const, DupaSalvare dupaSalvare)
{
    t.aplicaSemnatura = r.aplicaSemnatura;
    t.id = r.id;
    t.umple = [r, client, umple](const QString &text, const QMap<QString, QString> &unitate) {
        return umple(text, r, client, unitate);
    };
    ContracteAdminService *a = &admin;
    const qint64 id = r.id.value_or(0);
    t.incarcaContinut = [a, id, get] { return (Svc(*a).*get)(id); };
    t.salveazaContinut = [a, id, save](json::array lista) { return (Svc(*a).*save)(id, std::move(lista)); };
    t.actualizeaza = [a, r, update, dupaSalvare](bool semnatura) {
        R k = r;
        dupaSalvare(k);
        k.aplicaSemnatura = semnatura;
        return (Svc(*a).*update)(k);
    };
}

// The two-party layout's dates ("dd-MM-yyyy" on screen, "dd.MM.yyyy" in the
// PDF) and signatories: `prestator` on the left, the client's name and
// "Director," on the right.
void semnatariDouaParti(TipPrevizualizare &t, const QString &prestator, const std::optional<Client> &client);

// The client's placeholders (name, CIF, contact, address) in `s`; without a
// client the name reads `faraClient`.
void puneClient(QString &s, const std::optional<Client> &client, const QString &faraClient);
// `{{name}}` in `s`, any case, replaced by `valoare`.
void pune(QString &s, const char *name, const QString &valoare);

// A contract's kind; the beneficiary starts as the client's name.
TipPrevizualizare tipContract(const std::optional<Client> &client);

// A contract's whole description over the back end: its placeholders, the
// content and update operations (a draft becomes "activ"), the Word file.
TipPrevizualizare descriereContract(ContracteAdminService &admin, const Contract &c, const std::optional<Client> &client);
// A letter's: one signer, "dd.MM.yyyy" everywhere, no PDF header, "Adresa_"
// files; its status is never changed by a save.
TipPrevizualizare descriereAdresa(ContracteAdminService &admin, const Adresa &a, const std::optional<Client> &client);

// The letter's text with its placeholders filled.
QString inlocuiestePlaceholdereAdresa(const QString &text, const Adresa &a, const std::optional<Client> &client,
                                      const QMap<QString, QString> &unitate = {});
// The letter's recipient on the page and in the PDF: `destinatar`, else the
// client's name, else empty.
QString destinatarAdresa(const Adresa &a, const std::optional<Client> &client);

// The contract's text with its placeholders filled, in their fixed order;
// names left over show as "[name]".
QString inlocuiestePlaceholdere(const QString &text, const Contract &c, const std::optional<Client> &client,
                                const QMap<QString, QString> &unitate = {});
// Any "{{name}}" still in `text` becomes "[name]".
QString placeholdereRamase(const QString &text);

// The unit's values for a document's placeholders, under keys in lower
// case: the server's data for documents under its own keys; the "Date
// unitate" record as unitate_denumire, unitate_cif, unitate_sirues,
// unitate_adresa, unitate_telefon, unitate_email, unitate_www and
// unitate_isj; the subscriber as abonat_denumire, abonat_cif, abonat_adresa,
// abonat_telefon and abonat_email. A unit key the record leaves empty takes
// the subscriber's value; an empty value is no value.
QMap<QString, QString> valoriUnitate(const QMap<QString, QString> &documente, const json::object &dateUnitate,
                                     const std::optional<Abonat> &abonat);
// The sender's letterhead: the unit's name, its address and "CIF: " and its
// fiscal code, each only when known.
QStringList antetUnitate(const QMap<QString, QString> &unitate);
// Asks the main platform for both (with the main session's `token` and
// `judet`; none: neither is asked) and reads the subscriber the contracts
// session holds. A request that fails adds nothing: its keys stay to be
// filled by hand.
QCoro::Task<QMap<QString, QString>> incarcaValoriUnitate(const ContracteAdminService &admin,
                                                         std::optional<QString> token, QString judet);
// Every "{{name}}" of `text` whose name, in any case, is a key of `valori`
// (keys in lower case) becomes its value; the others stay.
QString umpleValori(const QString &text, const QMap<QString, QString> &valori);
// The names still shown as "[name]" in the items' texts, in order of first
// appearance: the placeholders no value filled.
QStringList cheiRamase(const QList<json::object> &items);
// The question before a document is printed, exported or generated with
// fields no value filled: their names, then "Continuați?".
QString intrebareCheiRamase(const QStringList &chei);
// An ISO date (time allowed) in `format`; an unreadable text stays as given.
QString formatData(const QString &iso, const QString &format);

// The content items built from attached module entries: titlu, continut
// (through `umple`) and modul_id (else id, else null).
QList<json::object> continutDinModule(const QList<json::object> &module, const std::function<QString(const QString &)> &umple);

// What saved content holds once its signatories' entry is taken out.
struct ContinutSalvat {
    QList<json::object> items;
    std::optional<json::object> semnatari; // the first entry with _semnatari true
};
// None for an empty list or one that is not all maps.
std::optional<ContinutSalvat> citesteContinutSalvat(const json::array &a);

// The signatories' entry a save sends last: _semnatari true, the texts in
// the kind's key order, then the two choices.
json::object intrareSemnatari(const QList<std::pair<QString, QString>> &texte, bool semnatura, bool stampila);
json::array listaDeSalvat(const QList<json::object> &items, const json::object &semnatari);

// "Contract_12_2024.pdf": slashes of the number become underscores.
QString numeFisier(const QString &prefix, const QString &numar, const QString &ext);

// Number order of contracts, letters and minutes: negative when `a` comes
// first. Two whole numbers (sign and blanks allowed, signed 64-bit) put the
// larger first; otherwise the texts compare by their runs of digits as
// numbers and the rest by character codes, the larger first.
int compareNumar(const QString &a, const QString &b);
// Letters: the later `data_adresa` first, undated last; then compareNumar.
void sorteazaAdrese(QList<Adresa> &adrese);

// Everything the PDF shows, as of the moment it is made.
struct PaginaPdf {
    QString titlu;
    QString linieNumar;                       // "NR: … din …"
    QString antet;                            // pages 2 on; empty: none
    QList<std::pair<QString, QString>> items; // titlu, continut
    QString stangaTitlu;                      // provider heading (bold)
    QString dreaptaTitlu = QStringLiteral("BENEFICIAR,");
    QStringList dreaptaTexte;
    QImage semnatura, stampila; // null: not drawn
    AsezarePrevizualizare asezare = AsezarePrevizualizare::DouaParti;
    SpatiiPdf spatii;
    // One signer: the recipient row, "Nr. …" over "din …", the signer's block.
    QString destinatar, linieNr, linieDin, functie, semnatar;
};
// The page of `tip` with the given items, signatory texts (in the order of
// its `semnatari`) and applied images.
PaginaPdf paginaPdf(const TipPrevizualizare &tip, const QList<json::object> &items, const QStringList &semnatari,
                    const QImage &semnatura, const QImage &stampila);
// Throws std::runtime_error when it cannot be written.
QByteArray genereazaPdf(const PaginaPdf &p, int *pagini = nullptr);

} // namespace Contracte
