/*
 * Holds the editor's rules as free functions that keep no state beyond the fixed table of question
 * types. Text typed into the fields goes through optiuneNoua or optiuneEditata, which check the
 * label and then share one helper that trims the texts and reads the score with citesteNumar.
 * numarText goes the other way, from a number to the field's text. mimeImagine judges an image by
 * its leading bytes alone.
 */
#include "modules/teste/teste_editor.h"

#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <string>

namespace TesteEditor {

const QList<TipIntrebare> &tipuri()
{
    static const QList<TipIntrebare> list{
        {QStringLiteral("radio"), QStringLiteral("Radio — alegere unică"), QStringLiteral("RADIO"), QColor(0x19, 0x76, 0xD2)},
        {QStringLiteral("checkbox"), QStringLiteral("Checkbox — alegere multiplă"), QStringLiteral("CHECKBOX"),
         QColor(0x7B, 0x1F, 0xA2)},
        {QStringLiteral("radio_text"), QStringLiteral("Radio + Text — cu câmp completare"),
         QStringLiteral("RADIO+TEXT"), QColor(0x00, 0x89, 0x7B)},
        {QStringLiteral("text"), QStringLiteral("Text — răspuns liber"), QStringLiteral("TEXT"), QColor(0xEF, 0x6C, 0x00)},
        {QStringLiteral("numeric"), QStringLiteral("Numeric — răspuns numeric exact"), QStringLiteral("NUMERIC"),
         QColor(0x6D, 0x4C, 0x41)},
    };
    return list;
}

TipIntrebare tipOf(const QString &value)
{
    for (const TipIntrebare &t : tipuri()) {
        if (t.value == value)
            return t;
    }
    // An unknown type keeps its own text as value and label, so it can still be shown and is not
    // turned into another type.
    return {value, value, value.toUpper(), QColor(0x75, 0x75, 0x75)};
}

// The cast needs a finite value within the range of qint64; beyond that its result is not defined.
qint64 rotunjit(double v) { return qint64(std::round(v)); }

QColor likertColor(double score)
{
    // Rounding comes first, so 4.5 gets the colour of 5 and 0.4 falls to the default as 0.
    switch (rotunjit(score)) {
    case 5:
        return QColor(0x43, 0xA0, 0x47);
    case 4:
        return QColor(0x7C, 0xB3, 0x42);
    case 3:
        return QColor(0x9E, 0x9E, 0x9E);
    case 2:
        return QColor(0xFF, 0xA7, 0x26);
    case 1:
        return QColor(0xEF, 0x53, 0x50);
    default:
        return QColor(0xBD, 0xBD, 0xBD);
    }
}

QString numarText(double v)
{
    char buf[64];
    // The shortest form of a double fits well within 64 characters, so the error code is not read.
    // to_chars writes no terminator, hence the string is built up to r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string n(buf, r.ptr);
    // 3 comes out as "3" and becomes "3.0". An exponent form such as "1e+22" is left alone, and
    // the "n" keeps "inf" and "nan" from getting a suffix.
    if (n.find_first_of(".eEn") == std::string::npos)
        n += ".0";
    return QString::fromStdString(n);
}

std::optional<double> citesteNumar(const QString &text)
{
    // Only a lone comma without a point is replaced: "1,234" reads as 1.234, while "1,2,3" and
    // "1,234.5" stay as typed and fail to parse.
    QString t = text.trimmed();
    // The Romanian keyboard's decimal comma reads like the point.
    if (t.count(u',') == 1 && !t.contains(u'.'))
        t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

namespace {
Optiune values(const QString &eticheta, bool corecta, bool necesitaText, const QString &punctaj, const QString &valoare)
{
    Optiune o;
    o.eticheta = eticheta.trimmed();
    o.esteCorecta = corecta;
    o.necesitaText = necesitaText;
    // An unreadable score ends like an empty one, as no score, and does not refuse the option.
    o.punctajSatisfactie = citesteNumar(punctaj);
    if (!valoare.trimmed().isEmpty())
        o.valoare = valoare.trimmed();
    return o;
}
} // namespace

std::optional<Optiune> optiuneNoua(const QString &tip, const QString &eticheta, bool corecta, bool necesitaText,
                                   const QString &punctaj, const QString &valoare)
{
    const bool liber = tip == QLatin1String("text") || tip == QLatin1String("numeric");
    if (eticheta.trimmed().isEmpty() && !liber)
        return std::nullopt;
    Optiune o = values(eticheta, corecta, necesitaText, punctaj, valoare);
    // Only the two free types can get here without a label. For "numeric" with an empty label and
    // the value " 42 ", both label and value become "42".
    if (o.eticheta.isEmpty())
        o.eticheta = o.valoare.value_or(QStringLiteral("-"));
    return o;
}

std::optional<Optiune> optiuneEditata(const QString &eticheta, bool corecta, bool necesitaText, const QString &punctaj,
                                      const QString &valoare)
{
    if (eticheta.trimmed().isEmpty())
        return std::nullopt;
    return values(eticheta, corecta, necesitaText, punctaj, valoare);
}

std::optional<QString> mimeImagine(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("image/png");
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("image/jpeg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("image/gif");
    // Decoding drops a leading byte order mark, which trimmed() would not remove. A character cut
    // at byte 512 does no harm, as the tags looked for are plain ASCII.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString head = QString(utf8(bytes.left(512))).trimmed();
    // After an XML declaration the <svg tag must start and end within those 512 bytes, so a longer
    // preamble gives none. The comparison is case-sensitive.
    if (head.startsWith(QLatin1String("<svg")) || (head.startsWith(QLatin1String("<?xml")) && head.contains(QLatin1String("<svg"))))
        return QStringLiteral("image/svg+xml");
    return std::nullopt;
}

} // namespace TesteEditor
