#pragma once
// The rules of the questionnaire editor without its widgets: the five
// question types with their labels and colours, the colour of a
// satisfaction score, numbers as the fields show them and read them (a
// decimal comma accepted), what an option dialog sends, and the type of an
// image file told from its first bytes.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace TesteEditor {

struct TipIntrebare {
    QString value; // "radio", "checkbox", "radio_text", "text", "numeric"
    QString label; // the drop-down's entry
    QString badge; // the card's badge
    QColor color;
};
// In the drop-down's order.
const QList<TipIntrebare> &tipuri();
// The type of a stored value; another value gets its text upper-cased on grey.
TipIntrebare tipOf(const QString &value);

// Rounded half away from zero.
qint64 rotunjit(double v);
// 5 green, 4 light green, 3 grey, 2 orange, 1 red, any other light grey.
QColor likertColor(double score);

// The shortest text that reads back as the value, whole numbers with ".0".
QString numarText(double v);
// "2.5", "2,5", " 3 " read as numbers; none for anything else.
std::optional<double> citesteNumar(const QString &text);

// What the option dialogs send.
struct Optiune {
    QString eticheta;
    bool esteCorecta = false;
    bool necesitaText = false;
    std::optional<double> punctajSatisfactie;
    std::optional<QString> valoare;
};
// Adding: the label trimmed, else the trimmed value, else "-" (only for
// "text" and "numeric", whose label may stay empty); none while a label is
// needed and missing.
std::optional<Optiune> optiuneNoua(const QString &tip, const QString &eticheta, bool corecta, bool necesitaText,
                                   const QString &punctaj, const QString &valoare);
// Editing: the label is always needed; an emptied score or value is left out.
std::optional<Optiune> optiuneEditata(const QString &eticheta, bool corecta, bool necesitaText, const QString &punctaj,
                                      const QString &valoare);

// Images the editor uploads: at most this many bytes.
inline constexpr qint64 maxImagine = 204800;
// "image/png", "image/jpeg", "image/gif" or "image/svg+xml" from the bytes;
// none for any other content.
std::optional<QString> mimeImagine(const QByteArray &bytes);

} // namespace TesteEditor
