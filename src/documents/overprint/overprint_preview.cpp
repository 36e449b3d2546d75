// See overprint_preview.h. The patterns are matched unanchored unless they
// say otherwise, first match, case-sensitive, as the server's own derived
// values are computed.
#include "documents/overprint/overprint_preview.h"

#include <QRegularExpression>
#include <QStringList>

namespace OverprintPreview {

namespace {

QString t(const json::object &r, std::string_view key) { return jr::text(r, key).trimmed(); }

// Returns the first capture group, or an empty text without a match, so every pattern passed here
// needs one group.
QString grupa(const QString &text, const QRegularExpression &re)
{
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString numeComplet(const json::object &r)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // A missing initial leaves two spaces between surname and first name, which are collapsed
    // here. When all three parts are empty the combined field stands in.
    QString n = t(r, "nume") + u' ' + t(r, "initiala") + u' ' + t(r, "prenume");
    n = n.replace(spaces, QStringLiteral(" ")).trimmed();
    return n.isEmpty() ? t(r, "nume_prenume") : n;
}

QString dataParte(const json::object &r, const QString &camp)
{
    // The patterns are tied to the start only, so a time after the date does no harm and a partial
    // date gives what it has: "2024-06" yields year and month but no day. From "2024-06-15" they
    // take "15", "06", "2024" and "24".
    static const QRegularExpression zi(QStringLiteral("^\\d{4}-\\d{2}-(\\d{2})"));
    static const QRegularExpression luna(QStringLiteral("^\\d{4}-(\\d{2})"));
    static const QRegularExpression an(QStringLiteral("^(\\d{4})"));
    static const QRegularExpression an2(QStringLiteral("^\\d{2}(\\d{2})"));
    const QString d = t(r, "data_eliberarii");
    if (camp == QLatin1String("data_zi"))
        return grupa(d, zi);
    if (camp == QLatin1String("data_luna"))
        return grupa(d, luna);
    if (camp == QLatin1String("data_an"))
        return grupa(d, an);
    if (camp == QLatin1String("data_an2"))
        return grupa(d, an2);
    // data_luna_text
    static const QStringList luni = {QStringLiteral("ianuarie"),   QStringLiteral("februarie"),
                                     QStringLiteral("martie"),     QStringLiteral("aprilie"),
                                     QStringLiteral("mai"),        QStringLiteral("iunie"),
                                     QStringLiteral("iulie"),      QStringLiteral("august"),
                                     QStringLiteral("septembrie"), QStringLiteral("octombrie"),
                                     QStringLiteral("noiembrie"),  QStringLiteral("decembrie")};
    bool ok = false;
    // "06" becomes 6 and picks "iunie" at index 5. The range test protects the list from months
    // such as "00" or "13", and an empty month fails the conversion.
    const int m = grupa(d, luna).toInt(&ok);
    return ok && m >= 1 && m <= 12 ? luni[m - 1] : QString();
}

// dataParte() treats any key it does not test for as the month's name, so only the keys listed
// here may reach it.
bool esteData(const QString &camp)
{
    return camp == QLatin1String("data_zi") || camp == QLatin1String("data_luna") || camp == QLatin1String("data_an")
           || camp == QLatin1String("data_an2") || camp == QLatin1String("data_luna_text");
}

} // namespace

// A filled `sex` decides alone; the CNP is consulted only when it is empty. With neither, the
// answer is false and the masculine forms are used.
bool femeie(const json::object &record)
{
    const QString sex = t(record, "sex").toUpper();
    if (!sex.isEmpty())
        return sex.startsWith(u'F');
    const QString cnp = t(record, "cnp");
    if (cnp.isEmpty())
        return false;
    // In a CNP the first digit carries the sex, and the even ones tested here stand for women.
    const QChar c = cnp.front();
    return c == u'2' || c == u'4' || c == u'6' || c == u'8';
}

QString cifCuLiniute(const QString &cif)
{
    if (cif.isEmpty() || cif.size() >= 10)
        return cif;
    // Fills up to ten characters from the left: "12345678" becomes "--12345678". An empty code
    // stays empty and does not turn into a row of dashes.
    return QString(10 - cif.size(), u'-') + cif;
}

// The order matters: the fields derived alike for both sets of rules come first, then the
// certificates return, and what follows applies to the other set alone. A key without a rule shows
// the record's own value, trimmed.
QString valoareCurenta(const json::object &r, const QString &camp, Reguli reguli)
{
    const std::string key = camp.toStdString();
    if (camp == QLatin1String("nume"))
        return numeComplet(r);
    if (camp == QLatin1String("titlu"))
        return femeie(r) ? QStringLiteral("-rei") : QStringLiteral("-lui");
    if (camp == QLatin1String("gen_absolvent"))
        return femeie(r) ? QStringLiteral("ă") : QString();
    if (esteData(camp))
        return dataParte(r, camp);
    if (camp == QLatin1String("cif"))
        return cifCuLiniute(t(r, "cif"));
    if (reguli == Reguli::certificat) {
        if (camp == QLatin1String("nr_certificat"))
            return t(r, "nr_inregistrare");
        return t(r, key);
    }
    static const QRegularExpression an(QStringLiteral("(\\d{4})"));
    // Keeps the last two digits of the year: "iunie 2024" gives "24", and a session without a year
    // gives an empty text.
    if (camp == QLatin1String("an_examen"))
        return grupa(t(r, "sesiunea"), an).mid(2);
    if (camp == QLatin1String("sesiune_an"))
        return grupa(t(r, "sesiunea"), an);
    if (camp == QLatin1String("sesiune_luna")) {
        static const QRegularExpression year(QStringLiteral("\\d{4}"));
        // What remains once the year is taken out is the month: "iunie 2024" gives "iunie".
        return t(r, "sesiunea").remove(year).trimmed();
    }
    if (camp == QLatin1String("media_compusa")) {
        const QString m = t(r, "media_generala"), w = t(r, "media_litere");
        // Without the figure nothing is shown, even if the value in letters exists; with both the
        // form is "9.50 (nouă)".
        if (m.isEmpty())
            return QString();
        return w.isEmpty() ? m : m + QStringLiteral(" (") + w + u')';
    }
    if (camp == QLatin1String("loc_judet")) {
        // Removes the separator when it has nothing on one side: a place without a county gives
        // "Iași", not "Iași /", and two empty parts give an empty text. A slash between two filled
        // parts stays.
        static const QRegularExpression slash(QStringLiteral("^\\s*/\\s*|\\s*/\\s*$"));
        QString s = t(r, "loc_nastere") + QStringLiteral(" / ") + t(r, "judet_nastere");
        return s.remove(slash).trimmed();
    }
    if (camp == QLatin1String("cnp_cotor"))
        return t(r, "cnp");
    if (camp == QLatin1String("cif_cotor"))
        return cifCuLiniute(t(r, "cif"));
    return t(r, key);
}

} // namespace OverprintPreview
