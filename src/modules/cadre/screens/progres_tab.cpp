/*
 * Shows the teacher's disciplines as cards and turns an active one into a PDF of the student's
 * progress. loadTask fetches the list and rebuild redraws from two members, the loading flag and
 * the last good list, so both have to be set before rebuild is called. The first load waits until
 * the grade book is past its loading and error states; later ones come from the reload button or
 * from the callback given to the management screen. Making the PDF is a separate path: it leaves
 * the list alone, reports through the student screen's message bar and ends by opening the
 * preview.
 */
#include "modules/cadre/screens/progres_tab.h"

#include "core/session/app_context.h"
#include "core/session/auth_notifier.h"
#include "modules/cadre/pdf_progres_service.h"
#include "modules/cadre/screens/cadre_common.h"
#include "modules/cadre/screens/discipline_screen.h"
#include "modules/cadre/screens/student_detail_screen.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/status_view.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives the name printed on the sheet: the full-name field when it is filled, otherwise nume and
// prenume joined. The last trim removes the space that is left when one of the two is empty;
// without a session the result is empty.
QString profesorName(AppContext &ctx)
{
    if (!ctx.auth().session())
        return QString();
    const UserSession &s = *ctx.auth().session();
    if (!s.numePrenume.trimmed().isEmpty())
        return s.numePrenume.trimmed();
    return (s.nume + u' ' + s.prenume).trimmed();
}

QList<json::object> mapsOf(const json::object &o, std::string_view key)
{
    const json::array *a = jr::arrayAt(o, key);
    return a ? jr::objects(*a) : QList<json::object>();
}

} // namespace

ProgresTab::ProgresTab(AppContext &ctx, StudentDetailScreen *screen, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_screen(screen)
    , m_pages(new QStackedWidget)
{
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0});
    outer->addWidget(m_pages);

    // Added first, so the spinner is page 0 and the scroll area page 1; rebuild switches by these
    // numbers.
    auto *loading = spinnerPage(36);
    m_pages->addWidget(loading);

    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("progresList"));
    AppTheme::setRole(scroll, "transparent");
    auto *inner = new QWidget;
    auto *il = Layouts::vbox(inner, {0, 8, 0, 8}, 10);
    auto *head = new QHBoxLayout;
    auto *heading = new Label(QStringLiteral("Disciplinele mele"));
    heading->setObjectName(QStringLiteral("progresHeading"));
    AppTheme::setRole(heading, "heading");
    head->addWidget(heading);
    head->addStretch();
    // The desktop's stand-in for pulling the list down.
    auto *reload = new QToolButton;
    reload->setObjectName(QStringLiteral("progresReload"));
    reload->setIcon(Icons::icon(QStringLiteral("refresh"), AppTheme::grey));
    reload->setIconSize(QSize(22, 22));
    reload->setAutoRaise(true);
    reload->setToolTip(QStringLiteral("Reîncarcă"));
    auto *gear = new QToolButton;
    gear->setObjectName(QStringLiteral("gestioneazaDiscipline"));
    gear->setIcon(Icons::icon(QStringLiteral("gear"), AppTheme::grey));
    gear->setIconSize(QSize(24, 24));
    gear->setAutoRaise(true);
    gear->setToolTip(QStringLiteral("Gestionează discipline"));
    head->addWidget(reload);
    head->addWidget(gear);
    il->addLayout(head);
    // The cards get a layout of their own, so rebuild can empty it without touching the heading
    // row or the stretch below.
    m_list = Layouts::vbox(nullptr, 10);
    il->addLayout(m_list);
    il->addStretch();
    scroll->setWidget(inner);
    m_pages->addWidget(scroll);

    connect(gear, &QToolButton::clicked, this, [this] { _showDisciplineManagement(); });
    connect(reload, &QToolButton::clicked, this, [this] { _loadDiscipline(); });
    rebuild();
    // The grade book builds this page before its own status view exists.
    QTimer::singleShot(0, this, [this] { watchFirstLoad(); });
}

void ProgresTab::watchFirstLoad()
{
    if (!m_screen || !m_screen->statusView())
        return;
    StatusView *status = m_screen->statusView();
    auto check = [this, status] {
        // Leaving early does not set m_autoLoaded, so the next page change of the status view
        // tries again.
        if (m_autoLoaded || !m_screen || m_screen->isLoading() || status->isLoading() || status->isError())
            return;
        // Set before the load starts, so further page changes cannot start a second one. It is set
        // even when the reload button got there first.
        m_autoLoaded = true;
        if (m_discipline.isEmpty() && !m_isLoadingDiscipline)
            _loadDiscipline();
    };
    // The direct call after the connect covers a grade book that has already finished loading and
    // would send no further page change.
    connect(status, &QStackedWidget::currentChanged, this, check);
    check();
}

QCoro::Task<void> ProgresTab::loadTask()
{
    ++m_loadsStarted;
    m_isLoadingDiscipline = true;
    rebuild();
    auto request = LatestRequest::guard(this, &m_loads, [ctx = &m_ctx] { return TeacherDiscipline::load(*ctx); });
    auto r = co_await std::move(request);
    // An empty result ends the task before it touches the list, the flag or the page.
    if (!r)
        co_return;
    // On failure the earlier list stays and is shown again along with the message.
    if (r->ok())
        m_discipline = std::move(*r->value);
    else if (m_screen)
        m_screen->messageBar()->showError(QStringLiteral("Eroare încărcare discipline: ") + r->failure);
    // rebuild reads this flag; left set, the spinner page would stay in front.
    m_isLoadingDiscipline = false;
    rebuild();
}

void ProgresTab::rebuild()
{
    // takeAt hands the item over, so it is deleted here; the item does not own its widget, which
    // needs its own deletion.
    while (QLayoutItem *it = m_list->takeAt(0)) {
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
    if (m_isLoadingDiscipline) {
        m_pages->setCurrentIndex(0);
        return;
    }
    m_pages->setCurrentIndex(1);
    if (m_discipline.isEmpty()) {
        auto *empty = new Label(QStringLiteral("Nu aveți discipline configurate.\nApăsați rotița pentru a adăuga."));
        empty->setObjectName(QStringLiteral("progresEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 13pt; padding: 48px;")));
        m_list->addWidget(empty);
        return;
    }
    for (int i = 0; i < m_discipline.size(); ++i)
        m_list->addWidget(card(m_discipline[i], i));
}

QWidget *ProgresTab::card(const json::object &d, int index)
{
    const bool active = TeacherDiscipline::isActive(d);
    const QString name = TeacherDiscipline::denumire(d);
    auto *c = new QFrame;
    // The name is also the style sheet's selector, so the border stays on this frame and is not
    // inherited by the labels inside.
    c->setObjectName(QStringLiteral("progresDisciplina_%1").arg(index));
    c->setProperty("active", active);
    // The colours filled in by arg go through css on their own, because the outer css call has
    // already run by then.
    c->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; border: 1px solid {divider}; }"))
                         .arg(c->objectName(), active ? AppTheme::css(QStringLiteral("{white}"))
                                                      : AppTheme::css(QStringLiteral("{surfaceGrey}"))));
    auto *row = Layouts::hbox(c, {14, 10, 14, 10}, 14);
    auto *badge = new Label;
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(Icons::pixmap(QStringLiteral("school"), active ? AppTheme::primary : AppTheme::textHint, 24));
    badge->setStyleSheet(active ? AppTheme::css(QStringLiteral("background: {primaryTint}; border-radius: 22px; border: none;"))
                                : AppTheme::css(QStringLiteral("background: {divider}; border-radius: 22px; border: none;")));
    row->addWidget(badge);
    auto *texts = Layouts::vbox(nullptr, 2);
    auto *title = new Label(name);
    title->setObjectName(QStringLiteral("denumire"));
    title->setTextFormat(Qt::PlainText);
    QFont f = title->font();
    f.setPointSizeF(12.5);
    f.setWeight(QFont::DemiBold);
    f.setStrikeOut(!active);
    title->setFont(f);
    title->setStyleSheet(active ? AppTheme::css(QStringLiteral("color: {text}; border: none;"))
                                : AppTheme::css(QStringLiteral("color: {textHint}; border: none;")));
    auto *sub = new Label(active ? QStringLiteral("Activ în catalog") : QStringLiteral("Inactiv (nu apare la notare)"));
    sub->setObjectName(QStringLiteral("stare"));
    sub->setStyleSheet(active ? AppTheme::css(QStringLiteral("color: {success}; font-size: 10pt; border: none;"))
                              : AppTheme::css(QStringLiteral("color: {textHint}; font-size: 10pt; border: none;")));
    texts->addWidget(title);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    if (active) {
        auto *fisa = new QPushButton(QStringLiteral("Fișa"));
        fisa->setObjectName(QStringLiteral("fisaButton"));
        fisa->setIcon(Icons::icon(QStringLiteral("pdf"), Qt::white, 20));
        fisa->setCursor(Qt::PointingHandCursor);
        fisa->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton#fisaButton { background: {warning}; color: white; border: none; "
                                                         "border-radius: 18px; padding: 8px 18px; font-weight: 600; }"
                                                         "QPushButton#fisaButton:hover { background: {warningDark}; }")));
        // Id and name are copied for the click, which does not depend on m_discipline still
        // holding this entry after a reload.
        const qint64 id = TeacherDiscipline::id(d);
        connect(fisa, &QPushButton::clicked, this, [this, id, name] { _generateProgressPdf(id, name); });
        row->addWidget(fisa, 0, Qt::AlignVCenter);
    }
    return c;
}

void ProgresTab::_showDisciplineManagement()
{
    // The management screen may outlive this tab, so the callback holds a guarded pointer and does
    // nothing once the tab is gone.
    QPointer<ProgresTab> self(this);
    QVariantMap extra;
    extra.insert(QStringLiteral("onChanged"), QVariant::fromValue(DisciplineChangedCallback{[self] {
                     if (self)
                         self->_loadDiscipline();
                 }}));
    Cadre::Nav::openModule(QStringLiteral("discipline"), std::move(extra));
}

QCoro::Task<void> ProgresTab::_generateProgressPdf(qint64 id, QString name)
{
    // The rest of the task uses this local pointer and the parameters; after the wait no member of
    // the tab is read.
    QPointer<StudentDetailScreen> screen = m_screen;
    if (!screen)
        co_return;
    screen->messageBar()->show(MessageBar::Level::Info, QStringLiteral("Se generează fișa de progres..."), 1000);
    // Copied before the wait, so the sheet is about the student on show at the click.
    const Student student = screen->student;
    const QString className = screen->classRoom.numeClasa;
    const QString teacher = profesorName(m_ctx);
    // The answer's names win over what the screen knows.
    auto request = LatestRequest::guard(screen, nullptr, [=, ctx = &m_ctx]() -> QCoro::Task<QByteArray> {
        // The shared pointer keeps the service alive across the awaited request.
        const std::shared_ptr<const CadreApiService> api = Cadre::api(*ctx);
        if (!api)
            throw ApiException(QStringLiteral("Sesiune expirată."));
        const json::object answer = co_await api->getStudentProgress(student.idEleviSiiir, id);
        // Each name falls back by itself: an answer with just "clasa" still takes the student from
        // the screen and the subject from the card.
        const QString elev = jr::textOpt(answer, "elev").value_or(student.displayName());
        const QString clasa = jr::textOpt(answer, "clasa").value_or(className);
        const QString disciplina = jr::textOpt(answer, "disciplina").value_or(name);
        const QList<json::object> note = mapsOf(answer, "note");
        const QList<json::object> absente = mapsOf(answer, "absente");
        auto document = PdfProgresService::genereazaFisaProgres(elev, clasa, disciplina, teacher,
                                                                student.calificativ == 1, note, absente);
        const QString base64 = co_await std::move(document);
        co_return QByteArray::fromBase64(base64.toLatin1());
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        screen->messageBar()->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    QVariantMap extra;
    extra.insert(QStringLiteral("bytes"), *r->value);
    // The title uses the card's name, even if the answer carried another one for the sheet itself.
    extra.insert(QStringLiteral("title"), QStringLiteral("Fișa progres — ") + name);
    Cadre::Nav::openModule(QStringLiteral("pdf"), std::move(extra));
}
