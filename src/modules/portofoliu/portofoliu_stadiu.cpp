// The portfolio status rules: bands, state lines and the card's shortcuts.
#include "modules/portofoliu/portofoliu_stadiu.h"

#include "core/json/json_read.h"
#include "core/text/format_ro.h"

namespace PortofoliuStadiu {

namespace {

// Returns a copy, so a record without "stats" gives an empty object and the two counters below
// need no null check.
json::object statsOf(const json::object &stadiu)
{
    const json::object *s = jr::objectAt(stadiu, "stats");
    return s ? *s : json::object();
}

} // namespace

// Each limit belongs to the band above it: 39 is Rosu, 40 is Portocaliu, 69 is still Portocaliu
// and 70 is Verde. Figures outside 0 to 100 are not rejected; they fall into the nearest end band.
Banda banda(qint64 procent)
{
    if (procent < 40)
        return Banda::Rosu;
    if (procent < 70)
        return Banda::Portocaliu;
    return Banda::Verde;
}

qint64 procentGlobal(const json::object &stadiu) { return jr::toInt(stadiu, "procent_global"); }
qint64 obligatoriiLipsa(const json::object &stadiu) { return jr::toInt(statsOf(stadiu), "obligatorii_lipsa"); }
qint64 recomandateLipsa(const json::object &stadiu) { return jr::toInt(statsOf(stadiu), "recomandate_lipsa"); }

QString chipObligatorii(qint64 n) { return lipsesc(n, QStringLiteral("OBLIGATORIU"), QStringLiteral("OBLIGATORII")); }
QString chipRecomandate(qint64 n) { return lipsesc(n, QStringLiteral("RECOMANDAT"), QStringLiteral("RECOMANDATE")); }

QString lipsesc(qint64 n, const QString &singular, const QString &plural)
{
    // The singular verb goes with exactly 1; 0 takes the plural "Lipsesc" as well.
    return (n == 1 ? QStringLiteral("Lipsește ") : QStringLiteral("Lipsesc ")) + FormatRo::count(n, singular, plural);
}

QString chipSectiune(const json::object &sectiune)
{
    // The number is filled in before the code is put in front, so a percent sign in the code could
    // not be taken for a placeholder. The last % is followed by no digit and stays as text: "b"
    // with 45 gives "B) 45%".
    return jr::text(sectiune, "cod").toUpper() + QStringLiteral(") %1%").arg(jr::toInt(sectiune, "procent"));
}

bool exista(const json::object &tip) { return jr::trueOrOne(jr::member(tip, "exista")); }
bool implementat(const json::object &tip) { return jr::trueOrOne(jr::member(tip, "implementat")); }

Stare stare(const json::object &tip)
{
    // Existence is tested first, so a mandatory kind that has documents is not reported as
    // missing.
    if (exista(tip))
        return Stare::Exista;
    if (jr::text(tip, "importanta") == u"obligatoriu")
        return Stare::LipsaObligatoriu;
    return Stare::Lipsa;
}

QString liniaCard(const json::object &tip)
{
    switch (stare(tip)) {
    case Stare::Exista: {
        const qint64 nr = jr::toInt(tip, "nr_docs");
        QString l = QStringLiteral("%1 doc").arg(nr);
        if (nr >= 2)
            l += u's';
        const QString data = jr::text(tip, "ultima_data");
        if (!data.isEmpty())
            l += QStringLiteral(" · ") + data;
        return l;
    }
    case Stare::LipsaObligatoriu:
        return QStringLiteral("OBLIG · lipsește");
    case Stare::Lipsa:
        // Leaves the switch for the last return, which shows the importance itself, such as
        // "RECOMANDAT" for "recomandat".
        break;
    }
    return jr::text(tip, "importanta").toUpper();
}

Alegere scurtatura(const json::object &tip, const QList<json::object> &sabloane)
{
    if (exista(tip))
        return {};
    // Tested before the templates, so an uploaded kind gets the upload shortcut even if a template
    // is listed for it.
    if (jr::text(tip, "mod_generare") == u"upload")
        return {Scurtatura::Incarcare, {}};
    const bool facut = implementat(tip);
    if (facut) {
        const QString cod = jr::text(tip, "cod");
        // The first template whose "tip_document" equals the kind's code wins, and it is copied
        // into the answer, which therefore does not depend on the list afterwards.
        for (const json::object &s : sabloane)
            if (jr::text(s, "tip_document") == cod)
                return {Scurtatura::Genereaza, s};
        return {};
    }
    return {Scurtatura::InLucru, {}};
}

QString insigna(const json::object &tip)
{
    const QString imp = jr::text(tip, "importanta", QStringLiteral("optional"));
    if (imp == u"obligatoriu")
        return QStringLiteral("OBLIG");
    if (imp == u"recomandat")
        return QStringLiteral("RECOM");
    return QStringLiteral("opt");
}

QString documente(qint64 nr)
{
    if (nr <= 0)
        return {};
    return nr == 1 ? QStringLiteral("1 doc") : QStringLiteral("%1 docs").arg(nr);
}

QString dataFaraOra(const json::object &tip)
{
    const QString d = jr::text(tip, "ultima_data");
    const qsizetype blanc = d.indexOf(u' ');
    // "2026-03-14 10:22:05" has its first blank at 10 and becomes "2026-03-14"; text without a
    // blank is returned whole.
    return blanc < 0 ? d : d.left(blanc);
}

// Looks at the two flags alone, while scurtatura also weighs the upload mode and the templates at
// hand.
bool genereazaAcum(const json::object &tip) { return !exista(tip) && implementat(tip); }

} // namespace PortofoliuStadiu
