// See scim_records.h.
#include "modules/scim/scim_records.h"

#include <QHash>

namespace Scim {

// Absent and empty are treated alike: both become "neimplementat", so callers can compare the
// result without testing for an empty string first. Any other text passes through unchanged,
// including keys that statusLabel() doesn't list.
QString status(const json::object &t)
{
    const QString s = jr::text(t, "status_implementare");
    return s.isEmpty() ? QStringLiteral("neimplementat") : s;
}

// Takes the stored key, not a label. The table is built once, on the first call, and an unlisted
// key falls back to "neimplementat", the same word that status() uses for an absent value.
QString statusLabel(const QString &status)
{
    static const QHash<QString, QString> labels{
        {gata, QStringLiteral("gata de utilizare")},
        {QStringLiteral("in_lucru"), QStringLiteral("în lucru")},
        {QStringLiteral("model_identificat"), QStringLiteral("model identificat")},
        {QStringLiteral("arhivat"), QStringLiteral("arhivat")},
    };
    return labels.value(status, QStringLiteral("neimplementat"));
}

// The result is an icon name, not an image. The names that begin with "scim" are registered by
// install(), so an entry renamed here must be renamed there too. An empty or unlisted type gets
// the article icon.
QString tipIcon(const QString &tip)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("procedura_operationala"), QStringLiteral("scimTaskAlt")},
        {QStringLiteral("procedura_sistem"), QStringLiteral("scimRuleFolder")},
        {QStringLiteral("document_managerial"), QStringLiteral("document")},
        {QStringLiteral("decizie"), QStringLiteral("scimGavel")},
        {QStringLiteral("hotarare"), QStringLiteral("scimVote")},
        {QStringLiteral("proces_verbal"), QStringLiteral("scimEditNote")},
        {QStringLiteral("raport"), QStringLiteral("chart")},
        {QStringLiteral("plan"), QStringLiteral("calendar")},
        {QStringLiteral("regulament"), QStringLiteral("book")},
        {QStringLiteral("fisa_post"), QStringLiteral("badge")},
        {QStringLiteral("fisa_evaluare"), QStringLiteral("scimStar")},
        {QStringLiteral("adeverinta"), QStringLiteral("verified")},
        {QStringLiteral("situatie_statistica"), QStringLiteral("scimBarChart")},
    };
    return icons.value(tip, QStringLiteral("scimArticle"));
}

// Translates the icon names held in department records into the names this program draws. It is
// separate from tipIcon() because the two tables have different keys and different fallbacks.
QString iconFor(const QString &icon)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("dashboard"), QStringLiteral("scimDashboard")},
        {QStringLiteral("school"), QStringLiteral("school")},
        {QStringLiteral("folder_shared"), QStringLiteral("sharedFolder")},
        {QStringLiteral("account_balance"), QStringLiteral("scimBank")},
        {QStringLiteral("shopping_cart"), QStringLiteral("scimCart")},
        {QStringLiteral("menu_book"), QStringLiteral("book")},
        {QStringLiteral("engineering"), QStringLiteral("scimEngineering")},
        {QStringLiteral("verified"), QStringLiteral("verified")},
    };
    return icons.value(icon, QStringLiteral("scimFolderOutline"));
}

bool deRevizuit(const json::object &t) { return jr::toInt(t, "necesita_revizuire") == 1; }

// Both conditions are needed: a finished status without a document gives nothing to open, and a
// document whose status is still "in_lucru" stays closed. The template row uses this to choose
// between the chevron and the open button, and for the button's tooltip.
bool poateDeschide(const json::object &t) { return jr::toInt(t, "are_docx") == 1 && status(t) == gata; }

QList<json::object> activeInCategorie(const QList<json::object> &all)
{
    QList<json::object> out;
    out.reserve(all.size());
    for (const json::object &t : all) {
        // The raw field is enough here. status() would only turn an empty value into
        // "neimplementat", which fails this comparison as well.
        if (jr::text(t, "status_implementare") == gata && !deRevizuit(t))
            out.append(t);
    }
    return out;
}

// Unlike activeInCategorie(), the status is not tested, so a search also lists templates that are
// still in work or archived. Those rows end in a chevron, because poateDeschide() is false for
// them.
QList<json::object> activeInCautare(const QList<json::object> &all)
{
    QList<json::object> out;
    out.reserve(all.size());
    for (const json::object &t : all) {
        if (!deRevizuit(t))
            out.append(t);
    }
    return out;
}

// The test "more than 0" agrees with ScimCategoriiModel::flags(), which disables rows with fewer
// than 1 template, so the category found here is also one that can be chosen. The result is empty
// when the list is empty or no category has templates.
std::optional<qint64> primaCategorieCuTemplateuri(const QList<json::object> &categorii)
{
    for (const json::object &c : categorii) {
        if (jr::toInt(c, "nr_template") > 0)
            return jr::toInt(c, "id");
    }
    return std::nullopt;
}

QString etichetaCompartiment(const json::object &c)
{
    // The bracket opened here is closed by the return line, so the automatic count can be slipped
    // in between. With 12 templates and 0 automatic ones the text ends "(12)"; with 3 automatic
    // ones it ends "(12 ·⚡3)".
    QString s = jr::text(c, "nume") + QStringLiteral("  (") + QString::number(jr::toInt(c, "nr_template"));
    const qint64 autoN = jr::toInt(c, "nr_auto");
    if (autoN >= 1)
        s += QStringLiteral(" ·⚡") + QString::number(autoN);
    return s + u')';
}

QString badgeCategorie(const json::object &c)
{
    const qint64 n = jr::toInt(c, "nr_template");
    // The empty string means "no badge": the category row then draws no pill and gives the whole
    // width to the name.
    if (n <= 0)
        return QString();
    const qint64 autoN = jr::toInt(c, "nr_auto");
    return autoN >= 1 ? QString::number(n) + QStringLiteral("·⚡") + QString::number(autoN) : QString::number(n);
}

bool esteSubcategorie(const json::object &c)
{
    // A top-level category may lack the key or carry it as JSON null, so both cases have to be
    // tested.
    const json::value *p = jr::member(c, "parinte_id");
    return p && !p->is_null();
}

std::optional<QString> formatDataScurta(const json::value *v)
{
    if (!v || v->is_null())
        return std::nullopt;
    const QString s = jr::text(v);
    // Ten characters are the length of "2024-03-15". Longer text is accepted and its tail ignored,
    // so "2024-03-15T08:30" also gives "15.03.2024".
    if (s.size() < 10)
        return std::nullopt;
    bool a = false, b = false, c = false;
    // The numbers themselves are dropped; only the success flags matter. The result is put
    // together from the original text pieces, which keeps leading zeros: "03" stays "03".
    s.mid(0, 4).toInt(&a);
    s.mid(5, 2).toInt(&b);
    s.mid(8, 2).toInt(&c);
    if (!a || !b || !c)
        return std::nullopt;
    return s.mid(8, 2) + u'.' + s.mid(5, 2) + u'.' + s.mid(0, 4);
}

std::optional<QString> actualizat(const json::object &t)
{
    const json::value *leg = jr::member(t, "data_ultima_actualizare_legislativa");
    // The choice depends on whether the legislative key exists, not on whether its value is a
    // usable date. If the key is there but holds null or a short text, the result is empty and
    // `data_actualizare` is not consulted.
    const std::optional<QString> d = formatDataScurta(leg ? leg : jr::member(t, "data_actualizare"));
    if (!d)
        return std::nullopt;
    return QStringLiteral("Actualizat: ") + *d;
}

QString tipPill(const json::object &t) { return jr::text(t, "tip").replace(u'_', u' '); }

QString breadcrumb(const json::object &t)
{
    return jr::text(t, "compartiment_nume") + QStringLiteral(" › ") + jr::text(t, "categorie_nume");
}

namespace {

QString orDash(const json::object &d, std::string_view key)
{
    const QString s = jr::text(d, key);
    return s.isEmpty() ? QStringLiteral("—") : s;
}

// A missing array becomes an empty list, so the loops in detaliu() need no test of their own and
// simply add no lines.
QList<json::object> lista(const json::object &d, std::string_view key)
{
    const json::array *a = jr::arrayAt(d, key);
    return a ? jr::objects(*a) : QList<json::object>();
}

// "/" + the value when it is present.
QString slash(const json::object &o, std::string_view key)
{
    const std::optional<QString> v = jr::textOpt(o, key);
    return v ? QStringLiteral("/") + *v : QString();
}

} // namespace

// Turns one details record into finished display text, so that a dialog has only to lay it out.
// The order in which properties and lines are added is the order in which they are shown.
Detaliu detaliu(const json::object &d)
{
    Detaliu out;
    out.titlu = jr::text(d, "cod") + QStringLiteral(" · ") + jr::text(d, "denumire");
    out.status = status(d);
    out.areDocx = jr::toInt(d, "are_docx") == 1;
    // The same rule as the free function poateDeschide(), worked out from the two values just
    // read. A change to one must be made in the other, or the dialog and the list row will
    // disagree.
    out.poateDeschide = out.areDocx && out.status == gata;

    const std::optional<QString> parinte = jr::textOpt(d, "parinte_nume");
    // With a parent the path reads "parent › category"; a top-level category shows its own name
    // alone.
    const QString categorie = parinte ? *parinte + QStringLiteral(" › ") + jr::text(d, "categorie_nume")
                                      : jr::text(d, "categorie_nume");
    // The size falls back to "?", so a document of unknown size reads "DA (? bytes)".
    const QString docx = out.areDocx
                             ? QStringLiteral("DA (") + jr::text(d, "docx_size", QStringLiteral("?")) + QStringLiteral(" bytes)")
                             : QStringLiteral("NU");
    // This assignment replaces the whole list, so the optional remarks row has to be appended
    // after it.
    out.proprietati = {
        {QStringLiteral("Compartiment"), jr::text(d, "compartiment_nume")},
        {QStringLiteral("Categorie"), categorie},
        {QStringLiteral("Tip document"), jr::text(d, "tip")},
        {QStringLiteral("Status"), statusLabel(out.status)},
        {QStringLiteral("Versiune"), orDash(d, "versiune_curenta")},
        {QStringLiteral("Are docx"), docx},
        {QStringLiteral("Auto-populare"), jr::toInt(d, "auto_populare") == 1 ? QStringLiteral("DA ⚡") : QStringLiteral("nu")},
        {QStringLiteral("Necesită revizuire"), deRevizuit(d) ? QStringLiteral("DA ⚠") : QStringLiteral("nu")},
        {QStringLiteral("Sursă model"), orDash(d, "sursa_model")},
        {QStringLiteral("Ultima act. formă"), orDash(d, "data_ultima_actualizare_forma")},
        {QStringLiteral("Ultima act. legislativă"), orDash(d, "data_ultima_actualizare_legislativa")},
    };
    const QString obs = jr::text(d, "observatii_implementare");
    if (!obs.isEmpty())
        out.proprietati.append({QStringLiteral("Observații"), obs});

    for (const json::object &r : lista(d, "referinte_legale")) {
        // A reference with type "lege", number "1", year "2011", title "T" and article "5" becomes
        // "• lege 1/2011 — T  (5)". Without a year, slash() gives nothing and the slash disappears
        // too.
        QString line = QStringLiteral("• ") + jr::text(r, "tip") + u' ' + jr::text(r, "numar") + slash(r, "an")
                       + QStringLiteral(" — ") + jr::text(r, "titlu");
        if (const std::optional<QString> art = jr::textOpt(r, "articol"))
            line += QStringLiteral("  (") + *art + u')';
        out.referinte.append(line);
    }
    for (const json::object &v : lista(d, "versiuni")) {
        // The line already ends in a blank, so the reason's bracket is added below without one.
        QString line = QStringLiteral("• ") + jr::text(v, "versiune") + QStringLiteral(" — ") + jr::text(v, "data_creare") + u' ';
        if (const std::optional<QString> motiv = jr::textOpt(v, "motiv_upgrade"))
            line += u'(' + *motiv + u')';
        out.versiuni.append(line);
    }
    for (const json::object &i : lista(d, "impacturi_active")) {
        out.impacturi.append(QStringLiteral("• [") + jr::text(i, "severitate") + QStringLiteral("] ")
                             + jr::text(i, "legislatie_tip") + u' ' + jr::text(i, "legislatie_numar")
                             + slash(i, "legislatie_an") + QStringLiteral(" — ") + jr::text(i, "descriere"));
    }
    return out;
}

} // namespace Scim
