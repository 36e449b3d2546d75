#pragma once
// The rules of the internal-control template library that need no widget:
// status and type tables, which templates a pane shows, the labels and
// badges of departments and categories, the short date and the lines of a
// template's details. The screens draw what these return; the benchmark and
// the headless tests read them directly.
#include "core/json/json_read.h"

#include <QList>
#include <QString>
#include <optional>

namespace Scim {

inline const QString gata = QStringLiteral("gata_utilizare");

// `status_implementare`, "neimplementat" when absent.
QString status(const json::object &t);
QString statusLabel(const QString &status);

// The type avatar's icon of `tip` (the colours are the screen's).
QString tipIcon(const QString &tip);
// The department icon of `icon` (an outlined folder for any unknown name).
QString iconFor(const QString &icon);

// `necesita_revizuire` is 1.
bool deRevizuit(const json::object &t);
// A DOCX exists and the status is "gata_utilizare".
bool poateDeschide(const json::object &t);

// The templates a category pane shows: ready for use and not marked for
// review, in list order.
QList<json::object> activeInCategorie(const QList<json::object> &all);
// The search results shown: those not marked for review, in order.
QList<json::object> activeInCautare(const QList<json::object> &all);

// The first category (list order, any level) with templates.
std::optional<qint64> primaCategorieCuTemplateuri(const QList<json::object> &categorii);

// "nume  (12 ·⚡3)" or "nume  (12)".
QString etichetaCompartiment(const json::object &c);
// "12·⚡3", "12", or empty (no badge) when the category has no templates.
QString badgeCategorie(const json::object &c);
// A subcategory (`parinte_id` present and not null).
bool esteSubcategorie(const json::object &c);

// "15.03.2024" from a text that begins "2024-03-15"; none otherwise.
std::optional<QString> formatDataScurta(const json::value *v);
// The row's update line: "Actualizat: " and the short date of the
// legislative update when that field is present, else of `data_actualizare`.
std::optional<QString> actualizat(const json::object &t);

// The type key with every "_" as a blank.
QString tipPill(const json::object &t);
// `compartiment_nume` + " › " + `categorie_nume`.
QString breadcrumb(const json::object &t);

// The details dialog's content, fixed when the details arrive.
struct Detaliu {
    QString titlu; // cod + " · " + denumire
    QString status;
    bool areDocx = false;
    bool poateDeschide = false;
    QList<std::pair<QString, QString>> proprietati; // label, value
    QStringList referinte;
    QStringList versiuni;
    QStringList impacturi;
};
Detaliu detaliu(const json::object &d);

} // namespace Scim
