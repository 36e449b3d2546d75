/*
 * Shows the register's entries and the reasons for absence or holidays over a period and school
 * year fixed when the screen is built. The body is a stack of three pages, 0 while loading, 1 for
 * an error and 2 for the list; each load starts on 0 and its answer leads to 1 or 2. The server's
 * answer is turned into row texts by CondicaAdmin, and the code here only chooses icons and lays
 * the rows out.
 */
#include "modules/condica/screens/situatie_condica_screen.h"

#include "core/session/app_context.h"
#include "modules/condica/condica_admin.h"
#include "modules/condica/condica_api.h"
#include "modules/condica/screens/condica_common.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"
#include "ui/widgets/page_column.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace CA = CondicaAdmin;

namespace {
// Builds one line of the list: the icon at the top left, the bold title over a wrapping subtitle.
// Used by both sections, which differ in the object name given to the row.
QWidget *row(const QString &icon, const QColor &color, const CA::Rand &r, const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    auto *l = Layouts::hbox(w, {8, 4, 8, 4});
    auto *i = new Label;
    i->setObjectName(QStringLiteral("situatieIcon"));
    // The icon's name is kept as a property because the pixmap alone no longer tells which icon it
    // came from.
    i->setProperty("icon", icon);
    i->setPixmap(Icons::icon(icon, color).pixmap(20, 20));
    l->addWidget(i, 0, Qt::AlignTop);
    auto *t = Layouts::vbox(nullptr, 0);
    t->addWidget(plainLabel(r.titlu, QStringLiteral("font-weight: bold;"), QStringLiteral("situatieTitlu")));
    QLabel *s = plainLabel(r.subtitlu, QString(), QStringLiteral("situatieSubtitlu"));
    AppTheme::setRole(s, "secondaryText");
    s->setWordWrap(true);
    t->addWidget(s);
    l->addLayout(t, 1);
    return w;
}
QLabel *heading(const QString &text)
{
    QLabel *h = plainLabel(text, QStringLiteral("font-weight: bold; font-size: 12pt;"), QStringLiteral("situatieAntet"));
    return h;
}
// Stands in for the rows of a section that has none, so that its heading is not left over a blank
// space.
QLabel *empty(const QString &text)
{
    QLabel *e = plainLabel(text, QString(), QStringLiteral("situatieGol"));
    AppTheme::setRole(e, "secondaryText");
    return e;
}
} // namespace

SituatieCondicaScreen::SituatieCondicaScreen(AppContext &ctx, qint64 idAnScolar, QString dataStart, QString dataStop, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_an(idAnScolar)
    , m_start(std::move(dataStart))
    , m_stop(std::move(dataStop))
{
    setObjectName(QStringLiteral("condicaSituatie"));
    auto *outer = pageColumn(this);
    auto *bar = new VelatroAppBar(m_ctx, QStringLiteral("Situație condică"));
    CondicaUi::paginaAjutor(this);
    QToolButton *refresh = appBarButton(QStringLiteral("condicaRefresh"), QString(), QStringLiteral("situatieReincarca"));
    refresh->setAccessibleName(QStringLiteral("Reîncarcă"));
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    bar->addAction(refresh);
    // F5 does the same as the button in the title bar.
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { _load(); });
    outer->addWidget(bar);
    // Also fills m_error, which _load clears first thing, so this must come before the call below.
    m_body = CondicaUi::corpCuIncarcare(QStringLiteral("situatieEroare"), &m_error);
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *content = new QWidget;
    m_list = Layouts::vbox(content, {16, 12, 16, 16}, 4);
    scroll->setWidget(content);
    // Becomes page 2, the index _load switches to; a page added before it would shift that number.
    m_body->addWidget(scroll);
    outer->addWidget(m_body, 1);
    // Called once the body and the list exist, since the coroutine starts running immediately.
    _load();
}

// Runs at opening and on each refresh, always for the same period and year. A failure replaces the
// list with its text rather than showing an empty register.
QCoro::Task<void> SituatieCondicaScreen::_load()
{
    m_loading = true;
    m_error->clear();
    m_body->setCurrentIndex(0);
    ApiService *api = &m_ctx.api();
    // Local copies, so that the request's lambda does not capture the screen.
    const QString start = m_start, stop = m_stop;
    const qint64 an = m_an;
    auto task = LatestRequest::guard(this, &m_loads, [=] { return Condica::Api(*api).secSituatie(start, stop, an); });
    const auto r = co_await std::move(task);
    // No result to use: the page and m_loading are left as they are.
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        m_error->setText(r->failure);
        m_body->setCurrentIndex(1);
        co_return;
    }
    // Filled while the loading page still covers the list, so the old rows are not shown as the
    // new answer.
    fill(*r->value);
    m_body->setCurrentIndex(2);
}

// Rebuilds the whole list from one answer; nothing is kept from the previous one.
void SituatieCondicaScreen::fill(const boost::json::object &data)
{
    // Spacings and the final stretch are layout items without a widget, so widget() may be null
    // here, which delete accepts.
    while (QLayoutItem *it = m_list->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    const CA::Situatie s = CA::citesteSituatie(data);
    m_list->addWidget(heading(QStringLiteral("Înregistrări (semnături / intervenții)")));
    if (s.inregistrari.isEmpty())
        m_list->addWidget(empty(QStringLiteral("— nicio înregistrare —")));
    for (const boost::json::object &e : s.inregistrari) {
        // An entry marked absent gets the "close" icon in the error colour, any other the "check"
        // icon in the success colour. s.nume goes to both kinds of rows, here and below.
        const CA::Rand r = CA::randInregistrare(e, s.nume);
        m_list->addWidget(r.absent ? row(QStringLiteral("close"), AppTheme::error, r, QStringLiteral("situatieInregistrare"))
                                   : row(QStringLiteral("check"), AppTheme::success, r, QStringLiteral("situatieInregistrare")));
    }
    auto *line = Layouts::divider();
    m_list->addSpacing(6);
    m_list->addWidget(line);
    m_list->addSpacing(6);
    m_list->addWidget(heading(QStringLiteral("Motivări / sărbători în perioadă")));
    if (s.motivari.isEmpty())
        m_list->addWidget(empty(QStringLiteral("— nicio motivare —")));
    for (const boost::json::object &m : s.motivari)
        m_list->addWidget(row(QStringLiteral("calendar"), AppTheme::warning, CA::randMotivare(m, s.nume),
                              QStringLiteral("situatieMotivare")));
    // Keeps the rows together at the top when they do not fill the page.
    m_list->addStretch();
}
