#pragma once
// The secretariat's view of the digital portfolios: the rows of the student
// and staff searches, the documents of a portfolio, the archive reply, and
// the texts the browser screens build from them (counts with their plurals,
// sizes in KB, the details location).
//
// The server is loose about types; here a member of another type than the
// one expected counts as absent (a name given as a number is no name, a
// count given as a text is 0), so a malformed reply falls back to the
// defaults instead of showing something made up.
#include <boost/json.hpp>
#include <QByteArray>
#include <QString>
#include <optional>

namespace PortofoliuSec {

namespace json = boost::json;

// A text member, or "" when it is absent or not a string.
QString textOf(const json::object &o, std::string_view key);
// An integer member (a whole JSON number), or `absent`.
qint64 intOf(const json::object &o, std::string_view key, qint64 absent = 0);

// One student of the secretariat's search.
struct ElevRow {
    QString cnp;
    QString nume;        // the display name
    QString ultimaClasa; // "" leaves the information line out
    QString ultimulAn;
    qint64 nrDocumente = 0;
    qint64 aniInscris = 1;

    bool gol() const { return nrDocumente < 1; }
    static ElevRow from(const json::object &o);
    // "Ultima clasă: … · An: … · Înscris n ani", or "" without a last class.
    QString linieInfo() const;
};

// One member of the teaching staff in the secretariat's search.
struct CadruRow {
    QString cnp;
    QString nume;
    QString functie; // "—" when absent
    bool diriginte = false;
    QString clasaDiriginte;
    bool conducere = false;
    qint64 nrPropriu = 0;
    qint64 nrPentruElevi = 0;
    qint64 nrTotal = 0;

    enum class Badge { Conducere, Diriginte, Cadru };
    // Management wins over class master.
    Badge badge() const;
    static CadruRow from(const json::object &o);
};

// One document of a portfolio, as both details screens show it.
struct Document {
    QString titlu; // "—" when the reply names none
    QString url;   // "" disables the open button
    QString linie; // the grey line under the title
    bool generat = false;

    // A student's document: generated when `generat_de_ai` is 1 or "1".
    static Document elev(const json::object &o);
    // A teacher's document: generated only when `este_ai` is true.
    static Document cadru(const json::object &o);
};

// The archive reply of either portfolio.
struct ZipReply {
    std::optional<QString> numeFisier;
    QString base64;
    qint64 nrDocs = 0;
    qint64 lipsesc = 0; // documents whose files were missing on the server

    static ZipReply from(const json::object &o);
};

// The files (folders not counted) the archive `zip` really holds, the count
// the saved-archive message shows; the reply's own count may say otherwise.
// Throws ZipError when the bytes are no ZIP archive.
qint64 fisiereArhiva(const QByteArray &zip);

// Bytes as KB with one decimal and a decimal point: 12650 -> "12.4".
QString kb(qint64 bytes);
// "1 elev", "2 elevi".
QString numarElevi(qint64 n);
// "1 doc", "2 docs", "0 docs".
QString numarDoc(qint64 n);
// The result caps of the two searches and their notes.
inline constexpr int maxElevi = 100;
inline constexpr int maxCadre = 200;
inline const QString notaMaxElevi = QStringLiteral("(maxim 100 afișați — rafinează căutarea)");
inline const QString notaMaxCadre = QStringLiteral("(maxim 200 — rafinează căutarea)");

// The details location under `base` for a person: both the CNP and the name
// are encoded, so no character of either adds a parameter of its own.
QString locatieDetalii(const QString &base, const QString &cnp, const QString &nume);

// The empty-search texts.
QString faraRezultateElevi(const QString &query);
QString faraRezultateCadre(const QString &query);

} // namespace PortofoliuSec
