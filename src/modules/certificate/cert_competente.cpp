// See cert_competente.h.
#include "modules/certificate/cert_competente.h"

#include <QRegularExpression>

namespace Certificate::Competente {

QString v(const json::object &rec, std::string_view key) { return jr::text(rec, key).trimmed(); }

// Goes through the trimmed text, so a JSON number and a numeric string are read alike: 12 and " 12
// " both give 12. A missing, blank or non-integer value such as "12a" gives 0, which a caller
// can't tell from a stored id of 0.
qint64 idOf(const json::object &rec)
{
    bool ok = false;
    const qint64 n = v(rec, "id").toLongLong(&ok);
    return ok ? n : 0;
}

bool cnp13(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 13)
        return false;
    // Compared with '0' to '9' directly because QChar::isDigit would also accept the digits of
    // other scripts.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool manual(const json::object &rec) { return v(rec, "match_status") == QLatin1String("manual"); }

QString numeAfisat(const json::object &rec)
{
    return (v(rec, "nume") + u' ' + v(rec, "initiala") + u' ' + v(rec, "prenume")).trimmed();
}

const QList<Camp> &campuri()
{
    // Built on the first call and never changed, so the pointers that gaseste() returns into it
    // stay valid. The order of the rows is the order of the fields in the edit dialog.
    static const QList<Camp> t = {
        {"nume", "Nume", "Nume", false},
        {"initiala", "Inițiala tatălui", "Inițiala tatălui", false},
        {"prenume", "Prenume", "Prenume", false},
        {"cnp", "CNP", "CNP", false},
        {"data_nasterii", "Data nașterii (dd/mm/aaaa)", "Data nașterii (dd/mm/aaaa)", false},
        {"loc_nastere", "Localitatea nașterii", "Localitatea nașterii", false},
        {"nivel", "Nivelul obținut", "Nivelul", false},
        {"durata_ani", "Durata (ani)", "Durata (ani)", true},
        {"an_absolvire", "Anul absolvirii", "Anul absolvirii", true},
        {"scoala", "① Unitatea unde a studiat / a absolvit", "Unitatea (unde a studiat)", true},
        {"localitate_studii", "Localitatea studiilor", "Localitatea studiilor", true},
        {"judet_studii", "Județul studiilor", "Județul studiilor", true},
        {"unitate_emitenta", "② Eliberat de (unitatea emitentă)", "Eliberat de (unitate)", true},
        {"loc_evaluare", "③ Organizat la (unitatea unde s-a organizat evaluarea)", "Organizat la (unitatea evaluării)", true},
        {"sediu_unitate", "Sediul unității", "Sediul unității", true},
        {"cif", "CIF", "CIF", true},
        {"domiciliu", "Domiciliul elevului", "Domiciliul", false},
        {"nationalitate", "Naționalitatea", "Naționalitatea", false},
        {"presedinte_comisie", "Președintele comisiei", "Președintele comisiei", true},
        {"nume_director", "Director", nullptr, true},
        {"nume_secretar", "Secretar", nullptr, true},
        {"serie_certificat", "Seria certificat", "Seria certificat", false},
        {"numar_certificat", "Nr. certificat (serie tipizat)", "Nr. certificat (serie tipizat)", false},
        {"nr_inregistrare", "Nr. înreg. în registrul de acte de studii", "Nr. înreg. în registrul de acte de studii", false},
        {"data_eliberarii", "Data eliberării (zz-ll-aaaa)", "Data eliberării (zz-ll-aaaa)", false},
        {"serie_supliment", "Seria supliment", "Seria supliment", false},
        {"numar_supliment", "Nr. supliment", "Nr. supliment", false},
        {"nr_inreg_supliment", "Nr. înreg. supliment", "Nr. înreg. supliment", false},
        {"limba", "Limba", "Limba", false},
        {"punctaj_mediu", "Punctaj (din 100)", nullptr, false},
        {"judet_nastere", nullptr, "Județul nașterii", false},
        {"proba", nullptr, "Proba", false},
        {"rezultat", nullptr, "Rezultat (brut)", false},
        {"nr_certificat", nullptr, "Nr. înreg. (registru acte studii)", false},
    };
    return t;
}

namespace {
// A linear scan over the table; nullptr for an unknown key, which both callers turn into showing
// the key itself.
const Camp *gaseste(const QString &key)
{
    for (const Camp &c : campuri())
        if (key == QLatin1String(c.key))
            return &c;
    return nullptr;
}
} // namespace

QString eticheta(const QString &key)
{
    const Camp *c = gaseste(key);
    // The labels hold Romanian letters and must be read as UTF-8, while the keys are plain ASCII.
    // A row with no missing-field label falls back as an unknown key does: "nume_secretar" is
    // shown as "nume_secretar".
    return c && c->lipsa ? QString::fromUtf8(c->lipsa) : key;
}

QString etichetaComuna(const QString &key)
{
    const Camp *c = gaseste(key);
    // Being in the table is not enough: "nume" has an edit label but is not common, so it comes
    // back as "nume", while "cif" becomes "CIF".
    return c && c->comun && c->edit ? QString::fromUtf8(c->edit) : key;
}

QList<QPair<QString, QString>> campuriEditare(const QString &subtip)
{
    QList<QPair<QString, QString>> out;
    for (const Camp &c : campuri()) {
        if (!c.edit)
            continue;
        const QString k = QString::fromLatin1(c.key);
        if (k == QLatin1String("limba") && subtip != QLatin1String("strain"))
            continue;
        if (k == QLatin1String("punctaj_mediu") && subtip != QLatin1String("digital"))
            continue;
        out << qMakePair(k, QString::fromUtf8(c.edit));
    }
    return out;
}

namespace {

// Blank as the trimmed text form would be, without making the text for
// the common cases (a plain ASCII string, a number).
bool gol(const json::value *val)
{
    if (!val || val->is_null())
        return true;
    if (!val->is_string())
        return jr::text(val).trimmed().isEmpty();
    const json::string &str = val->get_string();
    for (const char c : str) {
        // A byte from 0x80 up belongs to a multi-byte UTF-8 character, which may itself be a space
        // (U+00A0, for one) that trimmed() removes. Only the full text form can decide that.
        if (static_cast<unsigned char>(c) >= 0x80)
            return jr::text(val).trimmed().isEmpty();
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f')
            return false;
    }
    return true;
}

// Holds the print fields in the two forms needed, keys for the lookup and labels for the result,
// so that a whole register converts them once. The two lists are parallel: keys[i] and labels[i]
// must be added together.
struct CheiPrint {
    QList<std::string> keys;
    QStringList labels;
    explicit CheiPrint(const QStringList &campuriPrint)
    {
        for (const QString &k : campuriPrint) {
            // The CNP has its own check, which decides status 0, so it is never listed among the
            // missing fields.
            if (k == QLatin1String("cnp"))
                continue;
            keys << k.toStdString();
            labels << eticheta(k);
        }
    }
    QStringList lipsa(const json::object &rec) const
    {
        QStringList out;
        for (int i = 0; i < keys.size(); ++i)
            if (gol(jr::member(rec, keys[i])))
                out << labels[i];
        return out;
    }
};

} // namespace

QStringList lipsaPrint(const json::object &rec, const QStringList &campuriPrint)
{
    // Prepares the keys for this one record; Registru::din keeps a single CheiPrint for its whole
    // loop instead.
    return CheiPrint(campuriPrint).lipsa(rec);
}

int statusPrint(const json::object &rec, const QStringList &campuriPrint)
{
    // The CNP is checked first and outranks the rest: with a 12-digit CNP the status is 0 even if
    // every print field is filled. Registru::din applies the same rule inline, so the two must
    // change together.
    if (!cnp13(v(rec, "cnp")))
        return 0;
    return lipsaPrint(rec, campuriPrint).isEmpty() ? 2 : 1;
}

Pill pill(int status)
{
    switch (status) {
    case 0:
        return {QStringLiteral("⚠ de rezolvat"), 0xFFFFE0B2, 0xFFE64A19};
    case 1:
        return {QStringLiteral("◷ incomplet"), 0xFFFFECB3, 0xFF5D4037};
    // Status 2, and also any value outside 0 to 2.
    default:
        return {QStringLiteral("✓ gata de print"), 0xFFC8E6C9, 0xFF2E7D32};
    }
}

QString pillTooltip(int status, const QStringList &lipsa)
{
    if (status == 0)
        return QStringLiteral("Leagă elevul (fără CNP din baza proprie)");
    if (status == 1)
        return QStringLiteral("Lipsește: ") + lipsa.join(QStringLiteral(", "));
    return QString();
}

// The pattern has no end anchor, so a time after the date is dropped: "2024-06-15T08:00" gives
// "15-06-2024". Text of another shape comes back trimmed but otherwise unchanged, and the month
// and day are not checked against the calendar.
QString isoToRo(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return t;
    return m.captured(3) + u'-' + m.captured(2) + u'-' + m.captured(1);
}

// The reverse of isoToRo: "15-06-2024" gives "2024-06-15". A date already in ISO form does not
// match and passes through as it is, and so does "15/06/2024".
QString roToIso(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{4})"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return t;
    return m.captured(3) + u'-' + m.captured(2) + u'-' + m.captured(1);
}

QList<QPair<QString, QString>> competente(const json::object &rec)
{
    const json::value *c = jr::member(rec, "competente_json");
    // Declared outside the branch because obj may point into it and is still read in the loop at
    // the end.
    std::optional<json::value> decoded;
    const json::object *obj = nullptr;
    if (c && c->is_string()) {
        const QString t = jr::text(c);
        if (!t.trimmed().isEmpty()) {
            decoded = jr::parse(t.toUtf8());
            if (decoded && decoded->is_object())
                obj = &decoded->get_object();
        }
    } else if (c && c->is_object()) {
        obj = &c->get_object();
    }
    QList<QPair<QString, QString>> out;
    if (!obj)
        return out;
    for (const auto &kv : *obj)
        out << qMakePair(jr::fromJson(kv.key()), jr::text(&kv.value()));
    return out;
}

QString etichetaCompetenta(const QString &key)
{
    QString s = key;
    return s.replace(u'_', u' ');
}

Registru Registru::din(QList<json::object> rows, const QStringList &campuriPrint)
{
    Registru r;
    r.rows = std::move(rows);
    // The sizes come from r.rows, since the parameter has just been moved from. The status, lipsa
    // and cheiCautare lists run parallel to rows, and filtrate() relies on that.
    r.status.reserve(r.rows.size());
    r.lipsa.reserve(r.rows.size());
    r.cheiCautare.reserve(r.rows.size());
    const CheiPrint chei(campuriPrint);
    for (const json::object &rec : r.rows) {
        QStringList l;
        int s = 0;
        // Without a valid CNP the missing list stays empty: such a record is reported as one to
        // link, not as one lacking fields.
        if (cnp13(v(rec, "cnp"))) {
            l = chei.lipsa(rec);
            s = l.isEmpty() ? 2 : 1;
        }
        r.status << s;
        r.lipsa << l;
        // The separator stops a match from running across two fields: for "pop" and "ana", neither
        // "popana" nor "pop ana" is found, while "pop" and "an" are.
        r.cheiCautare << (v(rec, "nume") + QChar(0x1F) + v(rec, "prenume") + QChar(0x1F) + v(rec, "clasa")).toLower();
        (s == 2 ? r.nrGata : s == 1 ? r.nrIncomplet : r.nrManual) += 1;
    }
    return r;
}

QList<int> Registru::filtrate(std::optional<int> filtruStatus, const QString &cautare) const
{
    // Lower-cased like the prepared keys, so the comparison ignores case. A blank search lets
    // every record through.
    const QString q = cautare.trimmed().toLower();
    QList<int> out;
    for (int i = 0; i < rows.size(); ++i) {
        if (filtruStatus && status[i] != *filtruStatus)
            continue;
        if (!q.isEmpty()) {
            if (!cheiCautare[i].contains(q))
                continue;
        }
        // The position in rows, not in the filtered list, so the caller can use it on rows, status
        // and lipsa alike.
        out << i;
    }
    return out;
}

} // namespace Certificate::Competente
