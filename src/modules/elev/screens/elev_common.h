#pragma once
// What the student's screens share: the student service of the session,
// moving between the home and a school year, and the rules of their lists
// (today's items by subject, a year's entries by subject, dates, labels).
#include "core/json/json_read.h"
#include "modules/elev/elev_api_service.h"
#include "modules/elev/elev_models.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class AppContext;

namespace Elev {

// elevApiProvider: the service of the session as it is now.
std::shared_ptr<const ElevApiService> api(AppContext &ctx);

namespace Nav {
inline const QString baseRoute = QStringLiteral("/elev");
void openAnScolar(const AnScolar &an);
void openCarnetPdf(const QByteArray &bytes, const QString &nume);
} // namespace Nav

// Today's items of one subject, grades first.
struct AziGroup {
    QString disciplina;
    QList<json::object> items;
};
// "note" then "absente", each in the server's order; a missing subject goes
// to "Altele"; groups in the order their subject first occurs.
QList<AziGroup> groupAzi(const json::object &situatie);
// An item counts as a grade when its "nota" is present and not null.
bool isGrade(const json::object &item);
int countOf(const json::object &situatie, std::string_view key);

// One subject of a year's entries.
struct SubjectGroup {
    QString disciplina;
    QList<NotaCatalog> note;
    QList<NotaCatalog> absente;
    int motivate = 0;
};
// By subject ("Necunoscut" for none), subjects ordered by character code.
QList<SubjectGroup> groupSituatie(const QList<NotaCatalog> &entries);

// "" stays ""; a date (optionally with a time) as dd.MM.yyyy; else as received.
QString formatDate(const QString &text);
// The start year from its third character on ("24" for 2024).
QString yearBadge(const AnScolar &an);
// "M" Masculin, "F" Feminin, else as received.
QString sexText(const QString &sex);
// A grade chip's text: "8 (12.03.2025)", with " T" for an exam paper.
QString notaChipText(const NotaCatalog &n);

} // namespace Elev
