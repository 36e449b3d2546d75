// The portfolio's sections and the page's widget-free rules; see the header.
// The kind table is the one place that says which section lists a kind and
// how it looks, so the generators, the document cards and the status card
// cannot disagree.
#include "modules/portofoliu/portofoliu_sectiuni.h"

#include "core/json/json_read.h"
#include "core/text/safe_file_name.h"
#include "modules/portofoliu/portofoliu_rules.h"

#include <QHash>
#include <cmath>

namespace Portofoliu {

namespace {

// Holds plain pointers to string literals, which live as long as the program, so the static table
// can keep them without copies.
struct Tip {
    const char *cod;
    const char *icon;
};

// Per section, its kinds in the order the section lists them.
const QList<std::pair<const char *, QList<Tip>>> &tabelTipuri()
{
    // Sections are matched by position with the titles in categoriiPortofoliu, so adding or moving
    // one here means doing the same there. Each kind belongs in one section: the index below keeps
    // a single section per code.
    static const QList<std::pair<const char *, QList<Tip>>> t{
        {"a", {{"cv_europass", "badge"}, {"declaratie_anexa2", "verified_user"}}},
        {"b",
         {{"planificare_calendaristica", "calendar_month"},
          {"pii", "psychology"},
          {"fisa_progres", "trending_up"},
          {"raport_descriptiv", "assignment"},
          {"observatii_consolidate", "note_alt"},
          {"observatie_prescolar", "child_care"},
          {"pei", "accessibility_new"},
          {"proiect_lectie", "menu_book"},
          {"plan_remedial", "healing"},
          {"fise_lucru_diferentiate", "layers"},
          {"instrumente_evaluare", "fact_check"},
          {"centralizator_examene", "analytics"}}},
        {"c",
         {{"adeverinta_participare", "workspace_premium"},
          {"planificare_extracurriculara", "tour"},
          {"raport_program_national", "public"},
          {"promovare_oferta", "campaign"}}},
        {"d",
         {{"fisa_psihopedagogica", "psychology_alt"},
          {"raport_evaluare_ces", "assignment_turned_in"},
          {"plan_managerial_diriginte", "event_note"},
          {"raport_final_diriginte", "summarize"},
          {"convocare_sedinta_parinti", "groups"},
          {"notificare_parinti", "notifications"},
          {"orientare", "explore"},
          {"recomandare_universitate", "school"},
          {"plan_absenteism", "event_busy"},
          {"plan_consiliere_abandon", "support"},
          {"pv_sedinta_parinti", "gavel"},
          {"evidenta_elevi_sprijin", "checklist"},
          {"grafic_consultatii_parinti", "schedule"},
          {"informare_regulamente", "menu_book_outlined"}}},
        {"e", {{"fisa_observare_lectie", "visibility"}, {"lista_publicatii", "library_books"}, {"fise_activitati_metodice", "cast_for_education"}}},
    };
    return t;
}

// The table turned round for lookup by kind code, so finding an icon or a section does not scan
// every list.
struct Index {
    QHash<QString, QString> icon;
    QHash<QString, QString> categorie;
};
const Index &index()
{
    // Built on first use and kept, since the table does not change at run time.
    static const Index i = [] {
        Index out;
        for (const auto &[cat, tipuri] : tabelTipuri()) {
            for (const Tip &t : tipuri) {
                out.icon.insert(QString::fromLatin1(t.cod), QString::fromLatin1(t.icon));
                out.categorie.insert(QString::fromLatin1(t.cod), QString::fromLatin1(cat));
            }
        }
        return out;
    }();
    return i;
}

} // namespace

// The list is static and stays unchanged after it is built. sectiuniGeneratori hands out pointers
// to its elements, so it must not become a temporary.
const QList<Categorie> &categoriiPortofoliu()
{
    static const QList<Categorie> c = [] {
        const QList<std::pair<QString, QString>> head{
            {QStringLiteral("a) Date personale și de identificare profesională"), QStringLiteral("indigo")},
            {QStringLiteral("b) Activitatea specifică normei didactice"), QStringLiteral("blue")},
            {QStringLiteral("c) Activități complementare procesului de învățământ"), QStringLiteral("brown")},
            {QStringLiteral("d) Activități de management al clasei"), QStringLiteral("teal")},
            {QStringLiteral("e) Evoluția în cariera didactică și dezvoltarea profesională"), QStringLiteral("deepPurple")},
        };
        QList<Categorie> out;
        for (int i = 0; i < head.size(); ++i) {
            Categorie k;
            // Joins title and accent with the table row at the same position. The loop is bounded
            // by `head`, so a title without a row would read past the end of the table.
            k.cheie = QString::fromLatin1(tabelTipuri()[i].first);
            k.titlu = head[i].first;
            k.accent = head[i].second;
            for (const Tip &t : tabelTipuri()[i].second)
                k.tipuri.append(QString::fromLatin1(t.cod));
            out.append(k);
        }
        return out;
    }();
    return c;
}

// None means the kind is not in the table, which callers can tell apart from a real section key.
std::optional<QString> categorieTip(const QString &tip)
{
    const auto it = index().categorie.constFind(tip);
    if (it == index().categorie.cend())
        return std::nullopt;
    return *it;
}

// A kind outside the table gets the general "description" icon, so a card always has an icon name.
QString iconTip(const QString &tip) { return index().icon.value(tip, QStringLiteral("description")); }

bool areHtmlEditabil(const QString &tip) { return !isScanOnly(tip); }

// Follows the order of the table, not that of `templates`. A template whose code is not in the
// table is left out, and so is a section with nothing to show.
QList<SectiuneGeneratori> sectiuniGeneratori(const QList<json::object> &templates, const QString &query)
{
    // Holds pointers into `templates`, which is valid because the map lives no longer than this
    // call.
    QHash<QString, const json::object *> byCode;
    for (const json::object &t : templates)
        byCode.insert(jr::text(t, "tip_document"), &t); // a later record of a code wins
    const QString q = query.trimmed().toLower();
    const bool searching = !q.isEmpty();
    QList<SectiuneGeneratori> out;
    for (const Categorie &c : categoriiPortofoliu()) {
        SectiuneGeneratori s;
        s.categorie = &c;
        for (const QString &cod : c.tipuri) {
            const json::object *t = byCode.value(cod);
            if (!t)
                continue;
            // Matches the query inside the official name or the code, ignoring case, so "CV" finds
            // cv_europass whatever its official name is.
            if (searching && !jr::text(*t, "denumire_oficiala").toLower().contains(q) && !cod.toLower().contains(q))
                continue;
            s.templates.append(*t);
        }
        if (s.templates.isEmpty())
            continue;
        // Search results open at once, otherwise matches would sit hidden in closed sections. With
        // no search, section b alone starts open.
        s.expandata = searching || c.cheie == u"b";
        out.append(std::move(s));
    }
    return out;
}

// Locks a kind reserved for class masters when the teacher is not one; other kinds stay open to
// everybody.
bool tipBlocat(const QString &tip, bool diriginte) { return esteTipDiriginte(tip) && !diriginte; }

// Builds the line from two or three parts, for example "AI · Doar: IX,X · NECESITĂ DIRIGINTE". The
// last part uses the same esteTipDiriginte test as tipBlocat, so the text and the lock agree.
QString subtitluGenerator(const json::object &tpl, bool diriginte, const QString &clasa)
{
    QStringList parts;
    parts << (jr::isTrue(jr::member(tpl, "foloseste_ai")) ? QStringLiteral("AI") : QStringLiteral("Auto (fără AI)"));
    // A missing class list means the same as "all", and then no restriction is shown.
    const QString clase = jr::textOpt(tpl, "clase_aplicabile").value_or(QStringLiteral("all"));
    if (clase != u"all")
        parts << QStringLiteral("Doar: ") + clase;
    if (esteTipDiriginte(jr::text(tpl, "tip_document")))
        parts << (diriginte ? QStringLiteral("Clasa ta: ") + clasa : QStringLiteral("NECESITĂ DIRIGINTE"));
    return parts.join(QStringLiteral(" · "));
}

// Reorders a database date from year-month-day to day.month.year. A missing, empty or all-zero
// date becomes a blank to fill in by hand, and text that does not look like a date is returned
// untouched.
QString formatDataDB(const std::optional<QString> &data)
{
    if (!data || data->isEmpty() || *data == u"0000-00-00")
        return QStringLiteral("__.__.____");
    if (!data->contains(u'-') || data->size() < 10)
        return *data;
    // The first ten characters hold the date, so a time after it is dropped. The parts are swapped
    // as text; their digits are not checked.
    const QStringList p = data->left(10).split(u'-');
    if (p.size() != 3)
        return *data;
    return p[2] + u'.' + p[1] + u'.' + p[0];
}

// Without a student name there is no line at all, even when a class or CNP is present. Those two
// are added just when they have content.
std::optional<QString> liniaElev(const json::object &doc)
{
    const QString nume = jr::text(doc, "nume_elev");
    if (nume.isEmpty())
        return std::nullopt;
    QString s = QStringLiteral("👤 ") + nume;
    if (const QString c = jr::text(doc, "clasa"); !c.isEmpty())
        s += QStringLiteral(" (") + c + u')';
    if (const QString cnp = jr::text(doc, "cnp_elev"); !cnp.isEmpty())
        s += QStringLiteral(" · CNP ") + cnp;
    return s;
}

QString liniaInfo(const json::object &doc)
{
    QString an = jr::text(doc, "anul_scolar");
    if (an.isEmpty())
        an = QStringLiteral("—");
    QString la = jr::text(doc, "generat_la");
    // Cuts the time at its first dot, which removes fractions of a second; a time without a dot is
    // kept whole.
    if (const qsizetype dot = la.indexOf(u'.'); dot >= 0)
        la = la.left(dot);
    QString marime;
    // Rounds to the nearest whole KB, so 1536 bytes is 1.5 and shows as "2 KB", and anything under
    // 512 bytes shows as "0 KB". With no size recorded, nothing follows the page icon.
    if (const std::optional<double> b = jr::numberOpt(jr::member(doc, "marime_bytes")))
        marime = QString::number(std::llround(*b / 1024.0)) + QStringLiteral(" KB");
    return QStringLiteral("📅 An ") + an + QStringLiteral(" · 🕐 ") + la + QStringLiteral(" · 📄 ") + marime;
}

std::optional<QString> liniaInregistrare(const json::object &doc)
{
    const QString nr = jr::text(doc, "nr_inregistrare");
    const QString data = jr::text(doc, "data_inregistrare");
    // An all-zero date counts as no date, so the line disappears only when neither part says
    // anything. With just one of them, the other shows as a dash or as the blank date from
    // formatDataDB.
    if (nr.isEmpty() && (data.isEmpty() || data == u"0000-00-00"))
        return std::nullopt;
    return QStringLiteral("📋 Nr.înreg: ") + (nr.isEmpty() ? QStringLiteral("—") : nr) + QStringLiteral(" din ")
           + formatDataDB(jr::textOpt(doc, "data_inregistrare"));
}

// Derives the editable copy's path from the PDF's: "x/plan.PDF" becomes "x/plan_editabil.html".
// The 4 is the length of ".pdf", and a path with another ending is returned unchanged.
QString linkEditabil(const QString &calePdf)
{
    if (!calePdf.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return calePdf;
    return calePdf.left(calePdf.size() - 4) + QStringLiteral("_editabil.html");
}

// A missing name is passed on as an empty text, together with "OPIS.pdf" as the name to fall back
// on.
QString numeFisierOpis(const std::optional<QString> &numeFisier)
{
    return SafeFileName::baseName(numeFisier.value_or(QString()), QStringLiteral("OPIS.pdf"));
}

} // namespace Portofoliu
