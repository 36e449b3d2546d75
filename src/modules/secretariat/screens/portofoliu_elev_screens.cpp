/*
 * Supplies the student-specific half of two generic screens: a search list and a details page. The
 * searching, loading, exporting and page switching are done by the base classes, which call back
 * into the texts, functions and overrides given here. A search reply becomes list rows through
 * itemFor; activating a row pushes the details route with the student's CNP and name. The details
 * screen then loads the grouped documents, and fill turns the reply into a header and a tree of
 * years, categories and documents, or returns false so that emptyBlock is shown instead.
 */
#include "modules/secretariat/screens/portofoliu_elev_screens.h"

#include "core/json/json_read.h"
#include "core/net/api_service.h"
#include "core/text/format_ro.h"
#include "modules/secretariat/secretariat_api.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace PortofoliuSecUi;
using PortofoliuSec::ElevRow;

namespace {

// Gathers what the base search screen needs to serve students: its texts, the key of the row array
// in the reply, and the functions that word the counter and the empty state. The base moves the
// result into its own member, so nothing here has to outlive the call.
PortofoliuSearchScreen::Config searchConfig()
{
    PortofoliuSearchScreen::Config c;
    c.title = QStringLiteral("Portofoliu digital al elevului");
    c.introIcon = QStringLiteral("sharedFolder");
    c.heading = QStringLiteral("Dosarul digital al elevului");
    c.intro = QStringLiteral("La transferul sau plecarea elevului, secretara are obligația de a-i preda dosarul cu toate documentele "
                             "generate sau uploadate de cadrele didactice. Caută elevul după nume sau CNP, apoi vezi și exportă întregul "
                             "portofoliu ca arhivă ZIP.");
    c.fieldLabel = QStringLiteral("Caută elev (nume sau CNP)");
    c.emptyIcon = QStringLiteral("secSearchOff");
    c.listKey = QStringLiteral("elevi");
    // The base shows capNote when the number of rows equals cap exactly, so the two belong
    // together and must match the limit the reply is cut at.
    c.cap = PortofoliuSec::maxElevi;
    c.capNote = PortofoliuSec::notaMaxElevi;
    c.count = &PortofoliuSec::numarElevi;
    c.emptyText = &PortofoliuSec::faraRezultateElevi;
    c.search = [](ApiService &api, QString q) { return Secretariat::Api(api).portofoliuSecSearchElevi(q); };
    return c;
}

// Describes the export to the base details screen, which runs fetch, checks and writes the
// archive, and calls saved after the file is on disk.
PortofoliuDetaliiScreen::Export exportConfig()
{
    PortofoliuDetaliiScreen::Export e;
    e.buttonText = QStringLiteral("Export arhivă ZIP");
    e.dialogTitle = QStringLiteral("Salvează arhiva portofoliului");
    // Proposed in the save dialog when the reply carries no file name or an empty one.
    e.defaultName = QStringLiteral("portofoliu_elev.zip");
    e.fetch = [](ApiService &api, QString cnp) { return Secretariat::Api(api).portofoliuSecZipElev(cnp); };
    // By the time this runs, z.nrDocs has been replaced by the count taken from the archive
    // itself, and bytes is the size of the decoded file, not of the Base64 text.
    e.saved = [](MessageBar *bar, const PortofoliuSec::ZipReply &z, qint64 bytes) {
        bar->showSuccess(QStringLiteral("✓ Arhivă salvată (")
                         + FormatRo::count(z.nrDocs, QStringLiteral("document"), QStringLiteral("documente"))
                         + QStringLiteral(", ") + PortofoliuSec::kb(bytes) + QStringLiteral(" KB)"));
    };
    return e;
}

QLabel *mono(const QString &text, const QString &name)
{
    QLabel *l = plainLabel(text, AppTheme::css(QStringLiteral("color: {textBody}; font-family: monospace;")), name);
    return l;
}

} // namespace

// The base constructor does not call itemFor or activate; the first search waits for the first
// show, when this object is complete and its overrides are in force.
PortofoliuElevSearchScreen::PortofoliuElevSearchScreen(AppContext &ctx, QWidget *parent)
    : PortofoliuSearchScreen(ctx, searchConfig(), parent)
{
    setObjectName(QStringLiteral("portofoliuElevSearch"));
}

// Stores everything PersonRowDelegate draws as data roles on one item, so the list needs no widget
// per row. The badge must hold exactly three values in the order icon, colour, tint, or the
// delegate leaves it out.
QStandardItem *PortofoliuElevSearchScreen::itemFor(const json::object &row)
{
    const ElevRow e = ElevRow::from(row);
    auto *item = new QStandardItem(e.nume);
    const bool gol = e.gol();
    item->setData(gol ? QVariantList{QStringLiteral("secFolderOff"), AppTheme::textHint, AppTheme::surfaceGrey}
                      : QVariantList{QStringLiteral("folder"), AppTheme::indigo, AppTheme::indigoTint},
                  RowBadgeRole);
    QVariantList lines{rowLine(QStringLiteral("CNP: ") + e.cnp, AppTheme::textSecondary, false, true)};
    const QString info = e.linieInfo();
    // An empty line would still be given its height by the delegate, so it is left out rather than
    // added blank.
    if (!info.isEmpty())
        lines << rowLine(info, AppTheme::textSecondary);
    item->setData(lines, RowLinesRole);
    item->setData(QVariantMap{{QStringLiteral("text"), PortofoliuSec::numarDoc(e.nrDocumente)},
                              {QStringLiteral("bg"), gol ? AppTheme::surfaceGrey : AppTheme::indigo},
                              {QStringLiteral("fg"), gol ? AppTheme::textBody : AppTheme::white}},
                  RowPillRole);
    // The delegate cuts long text with an ellipsis; the tooltip gives the name and the info line
    // in full.
    item->setToolTip(info.isEmpty() ? e.nume : e.nume + QLatin1Char('\n') + info);
    return item;
}

// The row number of the list is also the index into rows(), because the base rebuilds both from
// the same reply in the same order. A student without documents gets a message and no navigation.
void PortofoliuElevSearchScreen::activate(int row)
{
    if (row < 0 || row >= rows().size())
        return;
    const ElevRow e = ElevRow::from(rows().at(row));
    if (e.gol()) {
        messageBar()->show(MessageBar::Level::Info, QStringLiteral("Acest elev nu are documente în portofoliu."), 4000);
        return;
    }
    if (Router *r = Router::instance())
        r->push(PortofoliuSec::locatieDetalii(detailsRoute, e.cnp, e.nume));
}

// The loader and the export description are handed over as functions; the base calls the first on
// the first show and the second when the user exports.
PortofoliuElevDetaliiScreen::PortofoliuElevDetaliiScreen(AppContext &ctx, QString cnp, QString nume, QWidget *parent)
    : PortofoliuDetaliiScreen(
        ctx, std::move(cnp), std::move(nume),
        [](ApiService &a, QString c) { return Secretariat::Api(a).portofoliuSecDocsElev(c); }, exportConfig(), parent)
{
    setObjectName(QStringLiteral("portofoliuElevDetalii"));
}

// The empty case is settled before anything is added to the header, so a false return leaves the
// base's widgets untouched. Both a missing and an empty year array count as empty.
bool PortofoliuElevDetaliiScreen::fill(const json::object &reply, QVBoxLayout *header, PortofoliuTree *tree, QLabel *)
{
    using PortofoliuSec::textOf;
    const json::array *ani = jr::arrayAt(reply, "ani_grupare");
    if (!ani || ani->empty())
        return false;
    const json::object *elev = jr::objectAt(reply, "elev");
    // An empty object takes the place of a missing "elev", so the lookups below need no null
    // checks. It is a named local because el may refer to it until the end of the method.
    const json::object none;
    const json::object &el = elev ? *elev : none;

    auto *top = Layouts::hbox(nullptr, 12);
    auto *icon = Icons::label(QStringLiteral("person"), AppTheme::indigo, 32);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto *who = Layouts::vbox(nullptr, 2);
    // The name in the reply wins; without one the header uses the name the screen was opened with.
    const QString nume = textOf(el, "nume_complet");
    who->addWidget(plainLabel(nume.isEmpty() ? this->nume() : nume,
                              AppTheme::css(QStringLiteral("color: {text}; font-weight: 700; font-size: 13pt;")),
                              QStringLiteral("psNume")));
    who->addWidget(mono(QStringLiteral("CNP: ") + cnp(), QStringLiteral("psCnp")));
    const QString clasa = textOf(el, "ultima_clasa");
    if (!clasa.isEmpty())
        who->addWidget(plainLabel(QStringLiteral("Ultima clasă: ") + clasa,
                                  AppTheme::css(QStringLiteral("color: {textBody};")), QStringLiteral("psUltimaClasa")));
    top->addLayout(who, 1);
    header->addLayout(top);

    auto *row = new QHBoxLayout;
    QLabel *total = plainLabel(FormatRo::count(PortofoliuSec::intOf(reply, "total_docs"), QStringLiteral("document"),
                                               QStringLiteral("documente")),
                               AppTheme::css(QStringLiteral("background: {indigo}; color: {white}; font-weight: 700; "
                                                            "border-radius: 11px; padding: 3px 12px;")),
                               QStringLiteral("psTotal"));
    row->addWidget(total);
    row->addStretch();
    // The base creates the export button but does not place it. Adding it here makes it visible,
    // which the Ctrl+S shortcut also requires.
    row->addWidget(exportButton());
    header->addLayout(row);

    // Years start open and categories closed. The year's number is read from the reply, while a
    // category's is the length of its own document list, so a category without "docs" appears with
    // zero.
    for (const json::object &an : jr::objects(*ani)) {
        const QString anScolar = textOf(an, "an_scolar");
        QStandardItem *card = tree->addGroup(
            nullptr, QStringLiteral("An școlar: ") + (anScolar.isEmpty() ? QStringLiteral("fără an") : anScolar),
            FormatRo::count(PortofoliuSec::intOf(an, "nr_total"), QStringLiteral("document"), QStringLiteral("documente")),
            QStringLiteral("calendar"), AppTheme::indigo, Bold, true);
        const json::array *cats = jr::arrayAt(an, "categorii");
        // The year's card is already in the tree at this point, so a year without categories still
        // shows, with no children.
        if (!cats)
            continue;
        for (const json::object &cat : jr::objects(*cats)) {
            const json::array *docs = jr::arrayAt(cat, "docs");
            const QList<json::object> list = docs ? jr::objects(*docs) : QList<json::object>();
            QStandardItem *c = tree->addGroup(card, textOf(cat, "eticheta"), PortofoliuSec::numarDoc(list.size()),
                                              QStringLiteral("folder"), AppTheme::indigo, SemiBold, false);
            for (const json::object &d : list)
                tree->addDocument(c, PortofoliuSec::Document::elev(d));
        }
    }
    return true;
}

// Called by the base when fill returns false. The page is added to the base's stack, which becomes
// its owner, so it is created without a parent.
QWidget *PortofoliuElevDetaliiScreen::emptyBlock()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("psFaraDocumente"));
    auto *l = new QVBoxLayout(page);
    l->addStretch();
    auto *icon = Icons::label(QStringLiteral("secFolderOff"), AppTheme::textHint, 72);
    l->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel *t = plainLabel(QStringLiteral("Acest elev nu are documente în portofoliul digital."),
                           AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 12pt;")),
                           QStringLiteral("psFaraDocumenteText"));
    t->setAlignment(Qt::AlignCenter);
    t->setWordWrap(true);
    l->addWidget(t);
    l->addStretch();
    return page;
}
