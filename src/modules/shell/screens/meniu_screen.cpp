/*
 * Builds the main menu, with its school-year picker, and the second-level menu of tiles for one
 * group. Both screens lay out their widgets once in the constructor and then let refresh() bring
 * them in line with the shared notifiers, first directly and later on each stateChanged. Picking a
 * year goes to the school-year notifier rather than to the widgets, so the group menu can read the
 * same selection and enable its tiles from it. Tiles navigate through the router, and signing out
 * waits for the logout task before it changes route.
 */
#include "modules/shell/screens/meniu_screen.h"

#include "core/app_constants.h"
#include "core/session/app_context.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/menu_tile.h"
#include "ui/widgets/screen_frame.h"
#include "ui/widgets/trimite_mesaj_dialog.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Without a router instance the click does nothing. The optional map travels with the route as its
// arguments, and std::nullopt means the route gets none.
void pushRoute(const QString &route, std::optional<QVariantMap> extra = std::nullopt)
{
    if (Router *r = Router::instance())
        r->push(route, std::move(extra));
}

// The label starts without a parent, so the caller has to put it in a layout, which then gives it
// an owner.
QLabel *sectionCaption(const QString &text)
{
    auto *l = new Label(text);
    l->setStyleSheet(AppTheme::css(QStringLiteral("font-size: 13pt; font-weight: bold; color: {textBody};")));
    return l;
}

} // namespace

// Builds the widgets before connecting the notifiers, because refresh() dereferences the title,
// progress bar and combo box without checking them.
MeniuScreen::MeniuScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("meniuScreen"));
    // Own title bar: two lines, no back control, one sign-out action.
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setMinimumHeight(56);
    auto *bl = Layouts::hbox(bar, {16, 4, 8, 4});
    auto *titles = Layouts::vbox(nullptr, 0);
    m_title = new Label;
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    // Account data ends up in this label, so plain text keeps characters such as < from being read
    // as markup.
    m_title->setTextFormat(Qt::PlainText);
    m_subtitle = new Label;
    m_subtitle->setObjectName(QStringLiteral("appBarSubtitle"));
    m_subtitle->setTextFormat(Qt::PlainText);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    bl->addLayout(titles, 1);
    QToolButton *logout = appBarButton(QStringLiteral("logout"), QStringLiteral("Ieșire"), QStringLiteral("meniuLogout"));
    connect(logout, &QToolButton::clicked, this, &MeniuScreen::signOut);
    bl->addWidget(logout);

    auto *frame = new ScreenFrame(bar, true, 760);
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0});
    outer->addWidget(frame);
    QVBoxLayout *b = frame->body();

    b->addWidget(sectionCaption(QStringLiteral("An școlar")));
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("anProgress"));
    // A range of 0 to 0 makes Qt show a busy animation instead of a percentage, which fits a load
    // of unknown length.
    m_progress->setRange(0, 0);
    m_progress->setFixedHeight(6);
    m_progress->setTextVisible(false);
    b->addWidget(m_progress);
    m_ani = new QComboBox;
    m_ani->setObjectName(QStringLiteral("anCombo"));
    m_ani->setPlaceholderText(QStringLiteral("Selectează"));
    m_ani->setMinimumHeight(40);
    // activated fires on a choice by the user, not on setCurrentIndex(), so refilling the list in
    // refresh() does not select a year. It also fires when the current entry is chosen again.
    connect(m_ani, &QComboBox::activated, this, &MeniuScreen::onYearPicked);
    b->addWidget(m_ani);
    b->addSpacing(8);

    // One row per tile. Labels hold Romanian letters and are decoded as UTF-8 below, while the
    // name, icon and route are plain ASCII and go through fromLatin1.
    struct T {
        const char *name, *label, *icon, *route;
        QColor color;
    };
    const T tiles[] = {
        {"tileIsj", "Inspectoratul Școlar\nJudețean (ISJ)", "building", "/grup-isj", AppTheme::primary},
        {"tileAdministrare", "Administrare\nViderad azoror", "apps", "/grup-administrare", AppTheme::tealBright},
        {"tileScim", "Modul SCIM\nProceduri & Documente", "folder", "/scim", AppTheme::purpleDark},
        {"tileContracte", "Modul Contracte\nGenerare contracte & documente", "document", "/contracte", AppTheme::warning},
    };
    auto *grid = Layouts::grid(nullptr, 16);
    // The bound has to match the number of rows in tiles.
    for (int i = 0; i < 4; ++i) {
        auto *t = new MenuTile(QString::fromUtf8(tiles[i].label), QString::fromLatin1(tiles[i].icon), tiles[i].color);
        t->setObjectName(QString::fromLatin1(tiles[i].name));
        // The table is local to the constructor, so the click handler captures its own copy of the
        // route rather than a reference into the table.
        const QString route = QString::fromLatin1(tiles[i].route);
        connect(t, &QToolButton::clicked, this, [route] { pushRoute(route); });
        // Fills two columns row by row: i = 3 gives row 1, column 1.
        grid->addWidget(t, i / 2, i % 2);
    }
    b->addLayout(grid);
    b->addSpacing(8);

    // The contact block.
    auto *contact = new QFrame;
    contact->setObjectName(QStringLiteral("blocContact"));
    // QLabel derives from QFrame, so a bare QFrame selector would also draw the border around the
    // labels inside. The object name limits the first rule to the block, and the second clears the
    // labels.
    contact->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#blocContact { background: white; border: 1px solid {primaryLight}; border-radius: 8px; }"
                                                        "QFrame#blocContact QLabel { background: transparent; border: none; }")));
    auto *cl = Layouts::hbox(contact, {16, 12, 16, 12}, 14);
    auto *ci = Icons::label(QStringLiteral("mail"), AppTheme::primary, 32);
    cl->addWidget(ci);
    auto *ct = new Label(QStringLiteral("Ne ajuți să îmbunătățim aplicația? Trimite-ne modele de documente SCIM care lipsesc, "
                                        "sugestii sau observații. Mesajul ajunge la ")
                         + TrimiteMesajDialog::supportEmail() + u'.');
    ct->setTextFormat(Qt::PlainText);
    ct->setWordWrap(true);
    ct->setStyleSheet(AppTheme::css(QStringLiteral("color: {textBody}; font-size: 11pt;")));
    cl->addWidget(ct, 1);
    auto *send = new QPushButton(QStringLiteral("Trimite mesaj"));
    send->setObjectName(QStringLiteral("contactButton"));
    send->setIcon(Icons::icon(QStringLiteral("mail"), Qt::white, 18));
    connect(send, &QPushButton::clicked, this, [this] {
        // open() returns at once, so the dialog has to live on the heap. With this screen as
        // parent it is destroyed along with the screen at the latest.
        auto *d = new TrimiteMesajDialog(m_ctx, {}, QString(), this);
        d->open();
    });
    cl->addWidget(send);
    b->addWidget(contact);

    auto *iesire = new QPushButton(QStringLiteral("Ieșire"));
    iesire->setObjectName(QStringLiteral("meniuIesire"));
    AppTheme::setRole(iesire, "danger");
    iesire->setIcon(Icons::icon(QStringLiteral("logout"), Qt::white, 18));
    // Shares signOut() with the title bar button, so both ways out behave the same.
    connect(iesire, &QPushButton::clicked, this, &MeniuScreen::signOut);
    b->addWidget(iesire, 0, Qt::AlignHCenter);
    b->addStretch();

    // Session changes affect the title and year changes affect the combo box, but both signals run
    // the same full refresh. The direct call after them draws the current state, since a signal
    // emitted earlier is not repeated.
    connect(&ctx.auth(), &AuthNotifier::stateChanged, this, &MeniuScreen::refresh);
    connect(&ctx.anScolar(), &AnScolarNotifier::stateChanged, this, &MeniuScreen::refresh);
    refresh();
    // The years are loaded once the menu has been drawn.
    QTimer::singleShot(0, this, [c = &ctx] { c->anScolar().load(); });
}

// Rebuilds the visible state from the notifiers and keeps nothing from the previous run, so it can
// be called at any time and any number of times after construction.
void MeniuScreen::refresh()
{
    AppContext *ctx = &m_ctx;
    const std::optional<UserSession> &s = ctx->auth().session();
    // With code ab1 and county X the title reads "VELATRO III - AB1 - X", then two spaces, v and
    // the version. Without a session the code and county are empty, but the separators and version
    // remain.
    m_title->setText(QStringLiteral("VELATRO III - ") + (s ? s->cod.toUpper() : QString()) + QStringLiteral(" - ")
                     + (s ? s->judetDenumire : QString()) + QStringLiteral("  v") + AppConstants::version());
    m_subtitle->setVisible(s.has_value());
    m_subtitle->setText(s ? s->numePrenume : QString());

    const AnScolarState &an = ctx->anScolar().state();
    // The progress bar and the combo box swap places, so no year can be picked while the list is
    // loading.
    m_progress->setVisible(an.isLoading);
    m_ani->setVisible(!an.isLoading);
    // Clearing and refilling move the current index, and the flag makes onYearPicked() ignore
    // anything that arrives meanwhile. It must be reset after the last change to the combo box.
    m_filling = true;
    m_ani->clear();
    for (const json::object &a : an.ani) {
        // The id is read with lenientInt here and again in onYearPicked(), so both sides compare
        // the same converted number.
        const qint64 id = AnScolarNotifier::lenientInt(a.if_contains("id_an_scolar"));
        const json::value *label = a.if_contains("an_scolar");
        // The id is stored as item data and the text is for display only. An entry with id 7 and a
        // missing or null an_scolar is shown as "7".
        m_ani->addItem(label && !label->is_null() ? jr::text(label) : QString::number(id), id);
    }
    // An id below 1 counts as no selection. Index -1, which findData() also returns for an id not
    // in the list, leaves the combo box on its placeholder.
    m_ani->setCurrentIndex(an.idSelectat >= 1 ? m_ani->findData(an.idSelectat) : -1);
    m_filling = false;
}

// Turns the picked row back into its full JSON object, because selectAn() takes the whole entry
// and the combo box stores just the id.
void MeniuScreen::onYearPicked(int index)
{
    if (m_filling || index < 0)
        return;
    AnScolarNotifier &n = m_ctx.anScolar();
    const qint64 id = m_ani->itemData(index).toLongLong();
    for (const json::object &a : n.state().ani) {
        // The first entry with the id wins if the list holds duplicates. Returning right after
        // selectAn() also means the loop does not go on over the list once the selection has been
        // handed over.
        if (AnScolarNotifier::lenientInt(a.if_contains("id_an_scolar")) == id) {
            n.selectAn(a);
            return;
        }
    }
    // Reached when no entry in the current list has the picked id; the notifier then receives an
    // empty object.
    n.selectAn(json::object());
}

// The route changes once the logout task has finished, not when the button is clicked. With this
// as context, the continuation is skipped if the screen is gone by then.
void MeniuScreen::signOut()
{
    QCoro::connect(m_ctx.auth().logout(), this, [] {
        if (Router *r = Router::instance())
            r->go(Routes::login);
    });
}

// Chooses the title, tile table and colour from the group name, then builds one grid from them.
// Tiles are recorded in m_tiles as they are made, so refresh() must come after the loop.
MeniuGrupScreen::MeniuGrupScreen(AppContext &ctx, const QString &grup, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("meniuGrupScreen"));
    // The match is exact and case-sensitive; any other group name gives the administration menu.
    const bool isj = grup == QLatin1String("isj");
    auto *bar = new VelatroAppBar(m_ctx, isj ? QStringLiteral("Inspectoratul Școlar Județean")
                                             : QStringLiteral("Administrare viderad azoror"));
    auto *frame = new ScreenFrame(bar, true, 760);
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0});
    outer->addWidget(frame);
    QVBoxLayout *b = frame->body();

    m_notice = new Label(QStringLiteral("Selectează un an școlar din meniul principal pentru a activa toate funcțiile."));
    m_notice->setObjectName(QStringLiteral("grupNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(AppTheme::css(QStringLiteral("color: {darkRed}; font-size: 12pt; font-weight: 600;")));
    b->addWidget(m_notice);

    // tip is null for routes that take no argument. needsYear marks tiles that stay disabled until
    // a school year is selected.
    struct T {
        const char *label, *icon, *route, *tip;
        bool needsYear;
    };
    // Three of these tiles open the same /incadrare route, so the tip value is what tells the
    // target which one was clicked.
    static const T isjTiles[] = {
        {"Lucrări", "assignment", "/lucrari", nullptr, true},
        {"Print\nFișă de Încadrare", "printer", "/incadrare", "incadrare_fisa", true},
        {"Print\nProiect de Încadrare", "printer", "/incadrare", "incadrare_proiect", true},
        {"Print\nVacante - Rezervate", "printer", "/incadrare", "incadrare_vacante", true},
    };
    // Row order sets both the grid position and the object name grupTileN, so inserting a row in
    // the middle renames the tiles after it.
    static const T adminTiles[] = {
        {"Generare\nCataloage PDF & Web", "pdf", "/cataloage", nullptr, true},
        {"Statistici la sfârșit\nde an școlar", "chart", "/situatii-statistice", nullptr, true},
        {"Rapoarte secretar\nExcel & PDF din catalog", "table", "/rapoarte-secretar", nullptr, true},
        {"Burse școlare\nconectate la catalog", "savings", "/burse", nullptr, false},
        {"Condică de Prezență\nCadre - Auxiliar", "calendar", "/condica", nullptr, true},
        {"Condică electronică\nAdministrare (secretar)", "calendar", "/condica-admin", nullptr, true},
        {"Foi Matricole\nAdeverințe de studii", "school", "/foi-matricole", nullptr, false},
        {"Diplome\nBacalaureat", "award", "/diplome-bac", nullptr, true},
        {"Certificate de\ncompetențe", "verified", "/certificate-competente", nullptr, true},
        {"Secretariat\nAdeverință elev / Situație școlară", "badge", "/secretariat-documente", nullptr, true},
        {"Portofoliul digital al elevului\nDosar transfer / plecare", "sharedFolder", "/secretariat-portofoliu-elev", nullptr, false},
        {"Verificare portofolii cadre\nOMEC 3858/2026", "verified", "/secretariat-cadre", nullptr, false},
        {"Contul meu\nParolă & recuperare", "person", "/parole-acces", nullptr, false},
    };
    const T *tiles = isj ? isjTiles : adminTiles;
    // These counts must equal the lengths of the two tables, since the pointer in tiles carries no
    // size. Adding a row without raising its count leaves the new tile out, and a count that is
    // too high reads past the end.
    const int n = isj ? 4 : 13;
    const QColor colour = isj ? AppTheme::primary : AppTheme::tealBright;
    auto *grid = Layouts::grid(nullptr, 14);
    for (int i = 0; i < n; ++i) {
        auto *t = new MenuTile(QString::fromUtf8(tiles[i].label), QString::fromLatin1(tiles[i].icon), colour);
        t->setObjectName(QStringLiteral("grupTile%1").arg(i + 1));
        const QString route = QString::fromLatin1(tiles[i].route);
        // Stays empty when the row has no tip, so the route is pushed without arguments rather
        // than with an empty map.
        std::optional<QVariantMap> extra;
        if (tiles[i].tip)
            extra = QVariantMap{{QStringLiteral("tip"), QString::fromLatin1(tiles[i].tip)}};
        connect(t, &QToolButton::clicked, this, [route, extra] { pushRoute(route, extra); });
        // Three columns, filled row by row: the thirteenth administration tile, i = 12, lands
        // alone in row 4, column 0.
        grid->addWidget(t, i / 3, i % 3);
        // Pairs the button with its year rule so refresh() does not need the table again.
        m_tiles.append({t, tiles[i].needsYear});
    }
    // Empty cells complete the last row so every tile has the same width.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    b->addLayout(grid);
    b->addStretch();

    // Keeps the tiles right if the year changes while this screen exists; the direct call below
    // sets their first state.
    connect(&m_ctx.anScolar(), &AnScolarNotifier::stateChanged, this, &MeniuGrupScreen::refresh);
    refresh();
}

// Reads the selection from the shared notifier, so a year picked on the main menu counts here too.
void MeniuGrupScreen::refresh()
{
    const bool selected = m_ctx.anScolar().state().idSelectat > 0;
    m_notice->setVisible(!selected);
    // A tile that needs no year stays enabled in both cases. With no year selected, needsYear =
    // true gives false and the button is disabled.
    for (const Tile &t : m_tiles)
        t.button->setEnabled(!t.needsYear || selected);
}
