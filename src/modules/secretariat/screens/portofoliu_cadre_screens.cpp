/*
 * Supplies the two screens of the secretariat's check of teachers' portfolios: a searchable list
 * of teachers and the document tree of one of them. Both are thin layers over shared base screens,
 * which receive their texts, requests and result messages through the structs built by
 * searchConfig() and exportConfig(). A reply row becomes a list item in itemFor(), and activate()
 * turns the chosen row into a route carrying the teacher's CNP and name. The details screen is
 * built from a CNP and a name, and fill() turns the server's reply into header labels, count chips
 * and tree groups. The local helpers hold no state; they read JSON leniently, so an absent member
 * shows as a blank, a zero or a group without documents.
 */
#include "modules/secretariat/screens/portofoliu_cadre_screens.h"

#include "core/json/json_read.h"
#include "core/net/api_service.h"
#include "core/text/format_ro.h"
#include "modules/secretariat/secretariat_api.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace PortofoliuSecUi;
using PortofoliuSec::CadruRow;
using PortofoliuSec::intOf;
using PortofoliuSec::textOf;

namespace {

// Whatever sets this search apart from others on the same base class is set here: texts, the JSON
// key of the result list, the result cap and the request. The rest of the variation lies in
// itemFor() and activate().
PortofoliuSearchScreen::Config searchConfig()
{
    PortofoliuSearchScreen::Config c;
    c.title = QStringLiteral("Verificare portofolii cadre");
    c.introIcon = QStringLiteral("verified");
    c.heading = QStringLiteral("Gestionare instituțională portofolii");
    c.intro = QStringLiteral("Conform art. 7 lit. b) din OMEC 3858/2026. Vezi portofoliul fiecărui cadru didactic din unitate: documente "
                             "proprii (CV, plan managerial, etc.) și documente generate pentru elevi (ca diriginte sau profesor). Export ZIP "
                             "complet pentru inspecție.");
    c.fieldLabel = QStringLiteral("Caută cadru (nume sau CNP)");
    c.emptyIcon = QStringLiteral("secPersonOff");
    // Names the reply member that holds the result rows, so it has to match the reply of
    // portofoliuCadreLista().
    c.listKey = QStringLiteral("cadre");
    c.cap = PortofoliuSec::maxCadre;
    c.capNote = PortofoliuSec::notaMaxCadre;
    c.count = [](qint64 n) { return FormatRo::count(n, QStringLiteral("cadru"), QStringLiteral("cadre")); };
    // Passes the function itself, not its result, so the text is made when the screen asks for it.
    c.emptyText = &PortofoliuSec::faraRezultateCadre;
    c.search = [](ApiService &api, QString q) { return Secretariat::Api(api).portofoliuCadreLista(q); };
    return c;
}

// Gives the details screen its ZIP export: what to fetch for a CNP and how to report the saved
// archive. The default file name is the same for all teachers, so saving a second portfolio into
// the same folder proposes the same name again.
PortofoliuDetaliiScreen::Export exportConfig()
{
    PortofoliuDetaliiScreen::Export e;
    e.buttonText = QStringLiteral("Export portofoliu CADRU complet (ZIP)");
    e.dialogTitle = QStringLiteral("Salvează portofoliul cadrului");
    e.defaultName = QStringLiteral("portofoliu_cadru.zip");
    e.fetch = [](ApiService &api, QString cnp) { return Secretariat::Api(api).portofoliuCadreZip(cnp); };
    // The message depends on z.lipsesc, the files the server could not find. With zero it is a
    // success giving the document count and the size in KB; otherwise it is a warning, since the
    // archive was saved but is incomplete. For nrDocs 12 and lipsesc 2 it reads "⚠ ZIP salvat cu
    // 12 documente. 2 fișiere lipseau pe disk."
    e.saved = [](MessageBar *bar, const PortofoliuSec::ZipReply &z, qint64 bytes) {
        if (z.lipsesc == 0)
            bar->showSuccess(QStringLiteral("✓ ZIP salvat (")
                                 + FormatRo::count(z.nrDocs, QStringLiteral("document"), QStringLiteral("documente"))
                                 + QStringLiteral(", ") + PortofoliuSec::kb(bytes) + QStringLiteral(" KB)"),
                             5000);
        else
            bar->showWarning(QStringLiteral("⚠ ZIP salvat cu ")
                                 + FormatRo::count(z.nrDocs, QStringLiteral("document"), QStringLiteral("documente"))
                                 + QStringLiteral(". ")
                                 + FormatRo::count(z.lipsesc, QStringLiteral("fișier lipsea"), QStringLiteral("fișiere lipseau"))
                                 + QStringLiteral(" pe disk."),
                             5000);
    };
    return e;
}

// One entry of the list stored under RowChipsRole. The keys "text" and "color" are a contract with
// whatever reads that role; label "Total" and n 7 give the text "Total: 7".
QVariantMap chip(const QString &label, qint64 n, const QColor &c)
{
    return {{QStringLiteral("text"), label + QStringLiteral(": ") + QString::number(n)}, {QStringLiteral("color"), c}};
}

// Widget counterpart of chip() for the details header. colourRole is a theme placeholder with its
// braces, such as "{teal}", not a colour value: it is joined into the style text before
// AppTheme::css() runs, so it is resolved together with {white}.
QLabel *statChip(const QString &label, qint64 n, const QString &colourRole, const QString &name)
{
    return plainLabel(label + QStringLiteral(": ") + QString::number(n),
                      AppTheme::css(QStringLiteral("background: ") + colourRole
                                    + QStringLiteral("; color: {white}; font-weight: 700; border-radius: 10px; "
                                                     "padding: 3px 10px;")),
                      name);
}

// An object member with at least one member; anything else counts as empty.
const json::object *nonEmptyObject(const json::object &o, std::string_view key)
{
    // The result points into o and is not a copy, so it must not be used after o is gone.
    const json::object *x = jr::objectAt(o, key);
    return x && !x->empty() ? x : nullptr;
}

// A value that is not an array gives an empty list, so callers can still add the year or subject
// group and show it with zero documents.
QList<json::object> docsOf(const json::value &v)
{
    return v.is_array() ? jr::objects(v.get_array()) : QList<json::object>();
}

// JSON keys carry data in this reply (a student's CNP, a school year, a subject), so they are
// converted for display like values.
QString key(const json::key_value_pair &kv) { return jr::fromJson(kv.key()); }

} // namespace

PortofoliuCadreSearchScreen::PortofoliuCadreSearchScreen(AppContext &ctx, QWidget *parent)
    : PortofoliuSearchScreen(ctx, searchConfig(), parent)
{
    setObjectName(QStringLiteral("portofoliuCadreSearch"));
}

// Everything beyond the name is stored as data under the Row* roles, so a new detail needs a role
// or a line here and not a widget. The item is allocated here and handed to the caller, which
// takes over its ownership.
QStandardItem *PortofoliuCadreSearchScreen::itemFor(const json::object &row)
{
    const CadruRow c = CadruRow::from(row);
    auto *item = new QStandardItem(c.nume);
    // A row gets one badge, chosen by CadruRow::badge(), while the text lines below are decided
    // separately. A manager who is also a class teacher therefore has one badge but both lines.
    // The list's order is icon, colour, tint, and it must stay the same in the three cases.
    switch (c.badge()) {
    case CadruRow::Badge::Conducere:
        item->setData(QVariantList{QStringLiteral("secStar"), AppTheme::amber, AppTheme::amberTint}, RowBadgeRole);
        break;
    case CadruRow::Badge::Diriginte:
        item->setData(QVariantList{QStringLiteral("school"), AppTheme::teal, AppTheme::tealTint}, RowBadgeRole);
        break;
    case CadruRow::Badge::Cadru:
        item->setData(QVariantList{QStringLiteral("person"), AppTheme::indigo, AppTheme::indigoTint}, RowBadgeRole);
        break;
    }
    QVariantList lines{rowLine(QStringLiteral("CNP: ") + c.cnp + QStringLiteral("  ·  ") + c.functie,
                               AppTheme::textSecondary, false, true)};
    // Both the flag and a class name are required, otherwise the line would end after "Diriginte:
    // ".
    if (c.diriginte && !c.clasaDiriginte.isEmpty())
        lines << rowLine(QStringLiteral("Diriginte: ") + c.clasaDiriginte, AppTheme::teal, true);
    if (c.conducere)
        lines << rowLine(QStringLiteral("Funcție de conducere"), AppTheme::amber, true);
    item->setData(lines, RowLinesRole);
    // The three numbers are taken from the row as sent; the total is not added up here.
    item->setData(QVariantList{chip(QStringLiteral("Propriu"), c.nrPropriu, AppTheme::indigo),
                               chip(QStringLiteral("Pt elevi"), c.nrPentruElevi, AppTheme::teal),
                               chip(QStringLiteral("Total"), c.nrTotal, AppTheme::deepPurple)},
                  RowChipsRole);
    item->setData(true, RowChevronRole);
    item->setToolTip(c.nume);
    return item;
}

void PortofoliuCadreSearchScreen::activate(int row)
{
    // Guards the at() below against an index outside the current rows, such as -1 for no
    // selection.
    if (row < 0 || row >= rows().size())
        return;
    // A teacher without documents opens too: the details show it so.
    const CadruRow c = CadruRow::from(rows().at(row));
    // Without a router the activation does nothing. The name travels along with the CNP so that
    // the details screen has something to show if its reply brings no name.
    if (Router *r = Router::instance())
        r->push(PortofoliuSec::locatieDetalii(detailsRoute, c.cnp, c.nume));
}

// The request and the export both work by CNP; the name serves display only.
PortofoliuCadreDetaliiScreen::PortofoliuCadreDetaliiScreen(AppContext &ctx, QString cnp, QString nume, QWidget *parent)
    : PortofoliuDetaliiScreen(
        ctx, std::move(cnp), std::move(nume),
        [](ApiService &a, QString c) { return Secretariat::Api(a).portofoliuCadreDocs(c); }, exportConfig(), parent)
{
    setObjectName(QStringLiteral("portofoliuCadreDetalii"));
}

// Adds to the header and the tree without clearing them, so they are expected to be empty on
// entry. Members are read one by one with fallbacks, so a partial reply still gives a usable page
// and the result is true on every path.
bool PortofoliuCadreDetaliiScreen::fill(const json::object &reply, QVBoxLayout *header, PortofoliuTree *tree, QLabel *treeEmpty)
{
    // Stands in for an absent "cadru" or "stats". Both are references that may bind to this
    // object, so it has to live until the end of the function.
    const json::object none;
    const json::object *cp = jr::objectAt(reply, "cadru");
    const json::object &cadru = cp ? *cp : none;
    const json::object *sp = jr::objectAt(reply, "stats");
    const json::object &stats = sp ? *sp : none;

    // The header band.
    auto *top = Layouts::hbox(nullptr, 12);
    auto *icon = Icons::label(QStringLiteral("person"), AppTheme::deepPurple, 32);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto *who = Layouts::vbox(nullptr, 2);
    const QString nume = textOf(cadru, "nume_complet");
    // The name in the reply wins over the one given to the constructor. The this-> is needed
    // because the local variable hides the method of the same name.
    who->addWidget(plainLabel(nume.isEmpty() ? this->nume() : nume,
                              AppTheme::css(QStringLiteral("color: {text}; font-weight: 700; font-size: 13pt;")),
                              QStringLiteral("psNume")));
    who->addWidget(plainLabel(QStringLiteral("CNP: ") + cnp(),
                              AppTheme::css(QStringLiteral("color: {textBody}; font-family: monospace;")), QStringLiteral("psCnp")));
    const QString functie = textOf(cadru, "functie");
    if (!functie.isEmpty())
        who->addWidget(plainLabel(QStringLiteral("Funcție: ") + functie,
                                  AppTheme::css(QStringLiteral("color: {textBody};")), QStringLiteral("psFunctie")));
    const QString clasa = textOf(cadru, "clasa_diriginte");
    if (jr::isTrue(jr::member(cadru, "este_diriginte")) && !clasa.isEmpty())
        who->addWidget(plainLabel(QStringLiteral("Diriginte: ") + clasa,
                                  AppTheme::css(QStringLiteral("color: {teal}; font-weight: 700;")), QStringLiteral("psDiriginte")));
    top->addLayout(who, 1);
    header->addLayout(top);

    // These counts come from the server's "stats" and are not recounted from the documents added
    // below. The section headings reuse propriu, dirig and prof, so a heading and its leaves agree
    // only if the reply is consistent.
    const qint64 total = intOf(stats, "total");
    const qint64 propriu = intOf(stats, "propriu");
    const qint64 dirig = intOf(stats, "elev_diriginte");
    const qint64 prof = intOf(stats, "elev_profesor");
    auto *chips = new QWidget;
    chips->setObjectName(QStringLiteral("psStats"));
    auto *flow = new FlowLayout(chips, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(statChip(QStringLiteral("Total"), total, QStringLiteral("{deepPurple}"), QStringLiteral("psStatTotal")));
    flow->addWidget(statChip(QStringLiteral("Propriu"), propriu, QStringLiteral("{indigo}"), QStringLiteral("psStatPropriu")));
    flow->addWidget(statChip(QStringLiteral("Diriginte"), dirig, QStringLiteral("{teal}"), QStringLiteral("psStatDiriginte")));
    flow->addWidget(statChip(QStringLiteral("Profesor"), prof, QStringLiteral("{blue}"), QStringLiteral("psStatProfesor")));
    header->addWidget(chips);
    // The base class supplies the button; this function decides its place, below the chips, and
    // does so even when the portfolio has no documents.
    exportButton()->setMinimumHeight(44);
    header->addWidget(exportButton());

    // Section 1: the teacher's own documents by subsection.
    const json::array *s1 = jr::arrayAt(reply, "sectiunea_1_propriu");
    // An absent or empty array adds no heading at all, so the tree can stay without groups.
    if (s1 && !s1->empty()) {
        QStandardItem *sec = tree->addGroup(nullptr, QStringLiteral("SECȚIUNEA 1 — Portofoliu profesional propriu"),
                                            FormatRo::count(propriu, QStringLiteral("document personal"), QStringLiteral("documente personale"))
                                                + QStringLiteral(" (CV, declarații, plan managerial, etc.)"),
                                            QStringLiteral("person"), AppTheme::deepPurple, Bold, true);
        for (const json::object &sub : jr::objects(*s1)) {
            const json::array *docs = jr::arrayAt(sub, "docs");
            // A subsection without a "docs" array is still listed, with a count of zero.
            const QList<json::object> list = docs ? jr::objects(*docs) : QList<json::object>();
            QStandardItem *it = tree->addGroup(sec, textOf(sub, "eticheta"), PortofoliuSec::numarDoc(list.size()),
                                               QStringLiteral("folder"), AppTheme::indigo, SemiBold);
            for (const json::object &d : list)
                tree->addDocument(it, PortofoliuSec::Document::cadru(d));
        }
    }

    // Section 2: documents made for students, in the reply's order of members.
    const json::object *s2a = nonEmptyObject(reply, "sectiunea_2a_diriginte");
    const json::object *s2b = nonEmptyObject(reply, "sectiunea_2b_profesor");
    // One non-empty half is enough for the section, and the missing half gets no group. With dirig
    // 5 and prof 3 the subtitle reads "8 documente (5 ca diriginte + 3 ca profesor)".
    if (s2a || s2b) {
        QStandardItem *sec = tree->addGroup(nullptr, QStringLiteral("SECȚIUNEA 2 — Portofoliu generat pentru elevi"),
                                            FormatRo::count(dirig + prof, QStringLiteral("document"), QStringLiteral("documente"))
                                                + QStringLiteral(" (") + QString::number(dirig) + QStringLiteral(" ca diriginte + ")
                                                + QString::number(prof) + QStringLiteral(" ca profesor)"),
                                            QStringLiteral("school"), AppTheme::deepPurple, Bold, false);
        // Shared by both halves: the member's key is the student's CNP and its value holds the
        // name. A value that is not an object, or has no name, is shown as "—" so the CNP stays
        // visible.
        auto student = [tree](QStandardItem *parent, const json::key_value_pair &kv) {
            const json::object *o = kv.value().is_object() ? &kv.value().get_object() : nullptr;
            const QString n = o ? textOf(*o, "nume_elev") : QString();
            return tree->addGroup(parent, n.isEmpty() ? QStringLiteral("—") : n, QStringLiteral("CNP: ") + key(kv),
                                  QString(), QColor(), SemiBold, false, true);
        };
        if (s2a) {
            QStandardItem *g = tree->addGroup(sec, QStringLiteral("2.a) Ca DIRIGINTE"), PortofoliuSec::numarElevi(s2a->size()),
                                              QStringLiteral("badge"), AppTheme::teal, Bold, false, false, true);
            for (const json::key_value_pair &kv : *s2a) {
                // The student's group is added before "ani" is checked, so a student without years
                // still appears and the groups match the size() shown above them.
                QStandardItem *st = student(g, kv);
                const json::object *ani = kv.value().is_object() ? jr::objectAt(kv.value().get_object(), "ani") : nullptr;
                if (!ani)
                    continue;
                // In this half a year holds its documents directly, so the depth is student, year,
                // document.
                for (const json::key_value_pair &an : *ani) {
                    const QList<json::object> list = docsOf(an.value());
                    QStandardItem *y = tree->addGroup(st, QStringLiteral("An: ") + key(an), PortofoliuSec::numarDoc(list.size()),
                                                      QStringLiteral("calendar"), AppTheme::teal, Plain);
                    for (const json::object &d : list)
                        tree->addDocument(y, PortofoliuSec::Document::cadru(d));
                }
            }
        }
        if (s2b) {
            QStandardItem *g = tree->addGroup(sec, QStringLiteral("2.b) Ca PROFESOR (non-diriginte)"),
                                              PortofoliuSec::numarElevi(s2b->size()), QStringLiteral("book"),
                                              AppTheme::blue, Bold, false, false, true);
            // This half has one level more than the previous one: student, year, subject,
            // document. That is why the two loops are not merged.
            for (const json::key_value_pair &kv : *s2b) {
                QStandardItem *st = student(g, kv);
                const json::object *ani = kv.value().is_object() ? jr::objectAt(kv.value().get_object(), "ani") : nullptr;
                if (!ani)
                    continue;
                for (const json::key_value_pair &an : *ani) {
                    // The year shows no count, since its documents are counted per subject below.
                    // It is added before the type check, so a malformed year remains as an empty
                    // group.
                    QStandardItem *y = tree->addGroup(st, QStringLiteral("An: ") + key(an), QString(),
                                                      QStringLiteral("calendar"), AppTheme::blue, Plain);
                    if (!an.value().is_object())
                        continue;
                    for (const json::key_value_pair &disc : an.value().get_object()) {
                        const QList<json::object> list = docsOf(disc.value());
                        QStandardItem *d = tree->addGroup(y, QStringLiteral("Disciplină: ") + key(disc),
                                                          PortofoliuSec::numarDoc(list.size()), QString(), QColor(), SmallItalic);
                        for (const json::object &doc : list)
                            tree->addDocument(d, PortofoliuSec::Document::cadru(doc));
                    }
                }
            }
        }
    }
    // Set whether or not groups were added; this function does not show or hide the label.
    treeEmpty->setText(QStringLiteral("Acest cadru nu are documente în portofoliu."));
    return true;
}
