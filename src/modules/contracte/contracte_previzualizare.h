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
#include <QString>

#include <functional>
#include <optional>

namespace Contracte {

// One signatory text of the page: its key in the signatories' entry and the
// text it starts with.
struct CampSemnatar {
    QString cheie;
    QString initial;
};

// What one kind of previewed document is.
struct TipPrevizualizare {
    QString titluEcran;      // title bar
    QString titluDocument;   // first line of the page and the PDF
    QString antetPdf;        // header from page 2 on, followed by the number
    QString prefixFisier;    // Desktop file names: prefix + number
    QString formatDataEcran; // Qt date format of the number line on screen
    QString formatDataPdf;   // the same line in the PDF
    QList<CampSemnatar> semnatari;
};

// A contract's kind; the beneficiary starts as the client's name.
TipPrevizualizare tipContract(const std::optional<Client> &client);

// The contract's text with its placeholders filled, in their fixed order;
// names left over show as "[name]".
QString inlocuiestePlaceholdere(const QString &text, const Contract &c, const std::optional<Client> &client);
// Any "{{name}}" still in `text` becomes "[name]".
QString placeholdereRamase(const QString &text);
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

// Number order of letters and minutes: negative when `a` comes first. Two
// whole numbers (sign and blanks allowed, signed 64-bit) put the larger
// first; otherwise the larger text by character codes comes first.
int compareNumar(const QString &a, const QString &b);
// Letters: the later `data_adresa` first, undated last; then compareNumar.
void sorteazaAdrese(QList<Adresa> &adrese);

// Everything the PDF shows, as of the moment it is made.
struct PaginaPdf {
    QString titlu;
    QString linieNumar;  // "NR: … din …"
    QString antet;       // pages 2 on; empty: none
    QList<std::pair<QString, QString>> items; // titlu, continut
    QString stangaTitlu; // provider heading (bold)
    QString dreaptaTitlu = QStringLiteral("BENEFICIAR,");
    QStringList dreaptaTexte;
    QImage semnatura, stampila; // null: not drawn
};
// Throws std::runtime_error when it cannot be written.
QByteArray genereazaPdf(const PaginaPdf &p, int *pagini = nullptr);

} // namespace Contracte
