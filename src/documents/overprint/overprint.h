#pragma once
// The overprint documents (diplomas, professional and competence
// certificates) as plain records: which server scripts serve a family, its
// sides and form images, the certificate categories, the layout entries the
// server hands out (read leniently) and the rules the register and print
// screens share (filters, field-group order, export file names). No widgets.
#include "core/json/json_read.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>

namespace Overprint {

enum class Familie { diplome, atestat, certLing };

// Scripts beside the secretariat endpoint (relative to its folder).
QString apiScript(Familie f, const QString &subtip = QString());
QString pdfScript(Familie f, const QString &subtip = QString());
// One side per subtype for the certificates, two otherwise.
int sides(Familie f);
QString sideLabel(int side); // "Fața 1"
QString formImage(Familie f, int side, const QString &subtip = QString());

struct CertSubtip {
    const char *id;
    const char *eticheta;
};
struct CertCategorie {
    const char *id;
    const char *titlu;
    const char *descriere;
    const char *icon;
    QRgb culoare;
    bool activ;
    QList<CertSubtip> subtipuri;
};
const QList<CertCategorie> &categorii();

// Reading numbers as the server may send them: a number, or a text that
// parses as one; anything else is 0. Whole numbers are truncated.
double lenientReal(const json::value *v);
qint64 lenientInt(const json::value *v);

struct TipCamp {
    QString camp, eticheta, tip;
    double size = 0, maxw = 0, pitch = 0;
    static TipCamp fromJson(const json::object &o);
};

struct InstantaCamp {
    QString camp, eticheta, tip;
    double xl = 0, yl = 0, size = 0;
    qint64 bold = 0, italic = 0;
    double maxw = 0, pitch = 0;
    qint64 wrap = 0;
    static InstantaCamp fromJson(const json::object &o);
    // A new placement of the type in the middle of the page.
    static InstantaCamp nou(const TipCamp &t);
    // The nine keys a layout save sends.
    json::object toSaveJson() const;
};

// --- the diploma register ---

bool promovat(const json::object &row);
// The rows passing "Doar promovați" and the search text (lower-cased, not trimmed).
QList<int> filtreaza(const QList<json::object> &rows, const QString &search, bool doarPromovati);
// The field groups of a diploma in the order they are shown.
inline const QStringList ordineGrupuri = {QStringLiteral("Identitate elev"),
                                          QStringLiteral("Studii"),
                                          QStringLiteral("Examen"),
                                          QStringLiteral("Rezultate & competențe"),
                                          QStringLiteral("Diplomă & eliberare"),
                                          QStringLiteral("Alte câmpuri")};
// Groups of the field records: the fixed ones first, then the others as they occur.
QStringList grupuri(const QList<json::object> &campuri);
QString grup(const json::object &camp);

// --- output file names ---
// "diploma_" + surname part + "_fata1_" + mark + "-" + HHmmss + ".pdf"; the
// surname's runs of anything but ASCII letters and digits become one "_".
QString numeExport(const QString &prefix, const QString &fallback, const QString &nume, std::optional<int> side,
                   bool bg, const QString &hhmmss);
// A name not yet taken in `folder`: the name itself, else "_2", "_3", … before ".pdf".
QString numeLiber(const QString &folder, const QString &name);

// --- the preview ---
// Page 1 of the server's PDF at 130 dpi, turned a quarter turn clockwise
// (the landscape page stands upright on screen), as PNG; empty when the
// document has no page; `error` set when it is no PDF.
QByteArray rasterPagina(const QByteArray &pdf, QString *error);

} // namespace Overprint
