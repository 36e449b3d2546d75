#pragma once
// The library's report choices as data: the nine report types with their
// sort orders and filter groups, the request parameters built from the
// chosen type and filters (only that type's groups travel), the preview
// heading, the file names and the workbook extension rule.
#include <boost/json.hpp>

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace json = boost::json;

namespace BiblioRapoarte {

struct Optiune {
    QString cheie;
    QString eticheta;
};

struct TipRaport {
    QString tip;
    QString eticheta;
    QList<Optiune> sortari;
};

// The nine types in the order of the "Raport" list.
const QList<TipRaport> &tipuri();
const TipRaport &tipRaport(const QString &tip); // the first one for an unknown type

bool _showEx(const QString &tip);
bool _showTitlu(const QString &tip);
bool _showStare(const QString &tip);
bool _showData(const QString &tip);
bool _showTipClient(const QString &tip);
bool _areFiltre(const QString &tip);
bool _eFise(const QString &tip);

const QList<Optiune> &tipuriMaterial(); // "carte" ... "video"
const QList<Optiune> &stariImprumut();
const QList<Optiune> &tipuriCititor();

struct Alegeri {
    QString tip = QStringLiteral("fise_catalog");
    QString sort; // empty: the server's own order
    std::optional<qint64> gestiune;
    std::optional<qint64> locatie;
    QString tipMaterial, stare, tipClient; // empty: all
    QString czu, dela, panaLa, dataDe, dataLa;
};

// The request of `a`; `tip` always, the rest only for the groups of the type.
json::object _params(const Alegeri &a);

// The bold heading over the preview table.
QString titluPreview(const QString &titluRaport, qsizetype randuri);
// The text of the card that stands for the catalogue cards' preview.
QString textFise(qsizetype randuri);

// "<tip>_yyyy-MM-dd.xlsx"
QString numeExcel(const QString &tip, QDate azi);
// The chosen path with ".xlsx" appended unless it already ends so (any case).
QString cuExtensieXlsx(const QString &cale);
// "<tip>_<ms>.pdf", the base name of the report PDF.
QString numePdf(const QString &tip, qint64 ms);

} // namespace BiblioRapoarte
