#pragma once
// The widget-free rules of a launch's results: how a student's work state
// reads, what the summary panel counts, the classes line and the version
// label that go with the satisfaction report, the size text of a saved
// file, and the grade summary's grouping by class (by year of study).
#include "core/json/json_read.h"

#include <QList>
#include <QString>

namespace TesteRezultate {

// The colour family of a state label; the screen picks the theme colour.
enum class Ton { Verde, Portocaliu, Albastru, Rosu, Gri };
struct Stare {
    QString eticheta;
    Ton ton = Ton::Gri;
};
// "trimisa", "in_desfasurare", "noua", "anulata"; anything else (or
// nothing) reads "Neparticipat".
Stare stare(const json::value *status);
Stare stare(const json::object &rand);

// The rows whose `status` is exactly "trimisa".
int lucrariTrimise(const QList<json::object> &randuri);
// "12 lucrări trimise din 20".
QString rezumatLucrari(const QList<json::object> &randuri);

// The distinct non-empty classes in the order they first appear, joined by
// ", "; "—" when there is none.
QString claseText(const QList<json::object> &randuri);
// The version label of the satisfaction report: "3.0.0 (17)".
QString versiuneRaport(const QString &versiune, int build);

// 1023 → "1023 B", 1024 → "1.0 KB", 1048576 → "1.0 MB" (decimal point).
QString marimeText(qint64 bytes);

// A cell's text: the value's text form, none when absent or null.
std::optional<QString> valoare(const json::object &rand, std::string_view key);
// The launch title: the display title, else the questionnaire's.
QString titluLansare(const QString &titluAfisat, const QString &chestionarTitlu);

// One class of the grade summary with its rows, sorted.
struct Grupa {
    QString clasa;
    QList<const json::object *> randuri;
};
inline const QString kClasaNecunoscuta = QStringLiteral("Necunoscuta");
// Grouped by the text of `clasa` ("Necunoscuta" when missing), classes by
// year of study ("a V-a" before "IX A", one naming no year last), then names
// (a missing name as "") ascending by code units. The pointers
// point into `randuri`.
QList<Grupa> grupeaza(const QList<json::object> &randuri);

} // namespace TesteRezultate
