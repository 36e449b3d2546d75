#pragma once
// The secretary's report hub without its screen: the catalogue of reports
// in its three groups, the selection rules of a tap, the request each report
// makes of the report script, the file name of a saved report, and the check
// that the script really sent a document before anything is written.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Rapoarte {

struct Grup {
    QString id;
    QString titlu;
    QString descriere;
};

struct Raport {
    QString id;
    QString titlu;
    QString descriere;
    QString domeniu; // "clasa", "scoala", "ambele"
    QString grup;
    bool ecranPropriu = false;
    bool doarPdf = false;
    bool alegeMoment = false;
    bool praguriBursa = false;
};

const QList<Grup> &grupuri();
const QList<Raport> &catalog();
// The report of this id; the first entry when unknown.
const Raport &raport(const QString &id);

// A class row as the hub keeps it (both kinds of class row read the same).
struct Clasa {
    QString idClasaSiiir;
    QString denumire;
    qint64 nrCorigenti = 0;
};

// The options of the hub, as a tap and the fields leave them.
struct Selectie {
    QString raport = QStringLiteral("toti_elevii");
    bool scoalaSwitch = false;
    QString format = QStringLiteral("xlsx");
    QString moment = QStringLiteral("cursuri");
    int pragCorig = 2;
    int pragAbs = 20;
    std::optional<Clasa> clasa;
    std::optional<QString> cadru; // the selected teacher's CNP
};

// The selection after a tap on a report generated here (one step): the
// switch off for a single-class report, the teacher cleared unless
// "ritmicitate", PDF forced for PDF-only reports (and kept after them), the
// class cleared when crossing between the re-examination side and the rest.
Selectie selecteaza(const Selectie &s, const QString &id);

// Whether the selected report is made for the whole school.
bool scoala(const Selectie &s);

// A threshold field's text: trimmed, a whole number >= 0, else none.
std::optional<int> prag(const QString &text);

// What the report script is asked (beside the session's ids and output).
struct Cerere {
    QString raport;
    QString format;
    std::optional<QString> idClasaSiiir;
    std::optional<QStringList> clase;
    std::optional<QString> cnp;
    std::optional<QString> momcor;
    std::optional<qint64> pragCorig;
    std::optional<qint64> pragAbs;
    bool operator==(const Cerere &) const = default;
};
// `claseAn`: the ids of the classes of the year; `claseCorig`: those with re-examinations.
Cerere cerere(const Selectie &s, const QStringList &claseAn, const QStringList &claseCorig);

// The identifier sent: "analiza_cadru" for "ritmicitate" with a teacher, else the report's id.
QString identificator(const Selectie &s);
// Every character other than an ASCII letter, digit, "_" or "-" becomes "_", one for one.
QString curata(const QString &part);
// "Raport_" + identifier + "_" + name part + "_" + school year id + "." + extension.
QString numeFisier(const Selectie &s, const QString &numeCadru, qint64 idAnScolar);

// None when `bytes` is a document of `format` ("%PDF-" or "PK\x03\x04");
// otherwise the red message to show: the server's JSON message when it sent
// one, else a text saying no report came.
std::optional<QString> refuzDocument(const QByteArray &bytes, const QString &format);

// Where a saved report went.
struct Salvat {
    QString folder;
    QString path;
};
// The private fallback folder of this user (PrivateFiles); "" when none can be had.
QString folderPrivat();
// Writes `bytes` as `fileName` in `downloads` (made when missing); when that
// folder cannot be had, in `privat` (made, or narrowed to, 0700). The file
// is the user's alone (0600); whatever is in its place, a symbolic link
// included, is replaced, never followed. Throws std::runtime_error with a
// Romanian text.
Salvat salveaza(const QByteArray &bytes, const QString &fileName, const QString &downloads, const QString &privat = folderPrivat());

} // namespace Rapoarte
