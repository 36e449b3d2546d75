#pragma once
// The legal structure of the teacher's portfolio as data: the five sections
// a-e with the document kinds each lists and their icons, and the rules of
// the portfolio page that need no widgets: which generators a search leaves
// in which section, the subtitle of a generator, the lines of a document
// card, the display of a server date, the address of a document's editable
// copy and the save name of the portfolio index (OPIS).
#include <boost/json.hpp>

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Portofoliu {
namespace json = boost::json;

struct Categorie {
    QString cheie; // "a" to "e"
    QString titlu;
    QString accent; // colour name: indigo, blue, brown, teal, deepPurple
    QStringList tipuri;
};
// The five sections in the order a to e.
const QList<Categorie> &categoriiPortofoliu();
// The section key of a kind, none for a kind of no section.
std::optional<QString> categorieTip(const QString &tip);
// The Material icon name of a kind ("description" for kinds of no section).
QString iconTip(const QString &tip);

// Kinds without an editable browser copy (scans of diplomas and the like).
bool areHtmlEditabil(const QString &tip);

// --- generators ---

struct SectiuneGeneratori {
    const Categorie *categorie = nullptr;
    QList<json::object> templates; // in the section's order
    bool expandata = false;
};
// The sections a search leaves, each with its templates: templates keyed by
// "tip_document" (the later of two counts), a query (trimmed, lower case)
// matched against the official name and the code; kinds of no section never
// appear. Expanded: every section while searching, else only "b".
QList<SectiuneGeneratori> sectiuniGeneratori(const QList<json::object> &templates, const QString &query);
// True for a class-master kind while the teacher is not a class master.
bool tipBlocat(const QString &tip, bool diriginte);
// "AI" / "Auto (fără AI)", "Doar: …", "Clasa ta: …" / "NECESITĂ DIRIGINTE", joined by " · ".
QString subtitluGenerator(const json::object &tpl, bool diriginte, const QString &clasa);

// --- document cards ---

// "__.__.____" for none, "" and "0000-00-00"; "dd.mm.yyyy" of "yyyy-mm-dd…";
// any other text unchanged.
QString formatDataDB(const std::optional<QString> &data);
// "👤 name (class) · CNP …", none when the document is about no student.
std::optional<QString> liniaElev(const json::object &doc);
// "📅 An … · 🕐 … · 📄 … KB".
QString liniaInfo(const json::object &doc);
// "📋 Nr.înreg: … din …", none without registration data.
std::optional<QString> liniaInregistrare(const json::object &doc);
// The editable copy of a PDF address: a final ".pdf" in any case becomes
// "_editabil.html"; other addresses unchanged.
QString linkEditabil(const QString &calePdf);

// --- OPIS ---

// The last component of the server's name, made safe; "OPIS.pdf" when none is left.
QString numeFisierOpis(const std::optional<QString> &numeFisier);

} // namespace Portofoliu
