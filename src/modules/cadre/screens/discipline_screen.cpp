/*
 * Shows the teacher's disciplines as cards and sends each add, rename, switch or delete to the
 * server. The cards are drawn by rebuild() from m_discipline, which only a successful load
 * replaces; no change edits the list in place. The four actions go through change(), which waits
 * for the answer, shows the message, starts a reload and then calls m_onChanged. Requests look up
 * the teacher service when they run, so a missing session is reported like any other failed
 * request.
 */
#include "modules/cadre/screens/discipline_screen.h"

#include "core/session/app_context.h"
#include "modules/cadre/screens/cadre_common.h"
#include "ui/desktop_habits.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The teacher service of the session; without a session the request fails as the server's refusal would.
std::shared_ptr<const CadreApiService> liveApi(AppContext &ctx)
{
    // Called from inside the request coroutines, so the exception is kept in the task and comes
    // out at its co_await, not in the click handler that started the request.
    std::shared_ptr<const CadreApiService> api = Cadre::api(ctx);
    if (!api)
        throw ApiException(QStringLiteral("Sesiune expirată."));
    return api;
}

} // namespace

namespace TeacherDiscipline {

// Returns 0 when there is no usable id, so a missing member, a boolean and an unreadable text look
// the same to the caller.
qint64 id(const json::object &d)
{
    const json::value *v = jr::member(d, "id");
    if (!v)
        return 0;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64())
        return qint64(v->get_uint64());
    if (v->is_double())
        return jr::wholeOf(v->get_double()).value_or(0); // out of range or not finite: no id
    if (v->is_string()) {
        bool ok = false;
        // The whole text must be a number once the spaces around it are gone: " 12 " gives 12,
        // while "12a" clears ok and gives 0.
        const qint64 n = jr::fromJson(v->get_string()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

QString denumire(const json::object &d) { return jr::text(d, "denumire"); }

// Only the number 1 counts: "1", true and the rest do not.
bool isActive(const json::object &d) { return jr::isOne(jr::member(d, "valid")); }

QCoro::Task<QList<json::object>> load(AppContext &ctx)
{
    // The local shared pointer lives in the coroutine frame and keeps the service alive until the
    // reply is in.
    const std::shared_ptr<const CadreApiService> api = liveApi(ctx);
    co_return jr::objects(co_await api->getDiscipline());
}

} // namespace TeacherDiscipline

namespace {

// A free function, because the constructor calls it for a base class argument, when the screen
// itself is not yet built. The label therefore starts without a parent.
QLabel *centredText(const QString &text, const QString &name)
{
    auto *l = new Label(text);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    AppTheme::setRole(l, "emptyStateLarge");
    return l;
}

} // namespace

DisciplineManagementScreen::DisciplineManagementScreen(AppContext &ctx, std::function<void()> onChanged, QWidget *parent)
    : TeacherListScreen(ctx, QStringLiteral("disciplineScreen"), QStringLiteral("Gestionare discipline"),
                        centredText(QStringLiteral("Nu aveți discipline"), QStringLiteral("disciplineEmpty")), parent)
    , m_onChanged(std::move(onChanged))
{
    m_add->setObjectName(QStringLiteral("addDisciplina"));
    m_add->setText(QStringLiteral("Disciplină"));
    m_add->setIcon(Icons::icon(QStringLiteral("plus"), Qt::white, 22));
    m_add->setIconSize(QSize(22, 22));
    m_add->setCursor(Qt::PointingHandCursor);
    // A radius of 24 is half the minimum height of 48, which makes the ends of the button round.
    m_add->setStyleSheet(QStringLiteral("QPushButton#addDisciplina { border-radius: 24px; min-height: 48px; "
                                        "padding: 0 22px; font-size: 12pt; }"));
    connect(m_add, &QPushButton::clicked, this, [this] { _addDisciplina(); });
    // m_isLoading starts as true, so this first drawing already shows the loading state and not
    // the empty text.
    rebuild();
    _load();
}

void DisciplineManagementScreen::placeAddButton()
{
    // The button with its text: at least 150 x 48.
    m_add->adjustSize();
    // Width and height are raised separately: a hint of 130 x 52 becomes 150 x 52. A longer text
    // still gets the width it needs.
    m_add->resize(m_add->sizeHint().expandedTo(QSize(150, 48)));
    TeacherListScreen::placeAddButton();
}

void DisciplineManagementScreen::_msg(const QString &text, bool error)
{
    if (error)
        m_bar->showError(text);
    else
        m_bar->showSuccess(text, 2000);
}

QCoro::Task<void> DisciplineManagementScreen::loadTask()
{
    // The flag is set and drawn before the wait, so the loading state is visible while the request
    // runs.
    m_isLoading = true;
    rebuild();
    // The request captures the context and not the screen, so it does not need the screen to go
    // on. m_loads is the counter shared by all loads of this screen.
    auto request = LatestRequest::guard(this, &m_loads, [ctx = &m_ctx] { return TeacherDiscipline::load(*ctx); });
    auto r = co_await std::move(request);
    // An empty result ends the task without touching a member. Code that uses the screen belongs
    // after this check.
    if (!r)
        co_return;
    // A failure leaves m_discipline alone, so the rebuild below brings back the cards of the last
    // good load.
    if (r->ok())
        m_discipline = std::move(*r->value);
    else
        m_bar->show(MessageBar::Level::Info, QStringLiteral("Eroare: ") + r->failure);
    m_isLoading = false;
    rebuild();
}

void DisciplineManagementScreen::rebuild()
{
    // Room under the last card for the floating button.
    showList(
        m_isLoading, int(m_discipline.size()), [this](int i) { return card(m_discipline[i], i); }, 80);
}

// Builds one card for the state the discipline has now. Nothing updates a card later; a new state
// appears when rebuild() makes new cards.
QWidget *DisciplineManagementScreen::card(const json::object &d, int index)
{
    const bool active = TeacherDiscipline::isActive(d);
    auto *c = new QFrame;
    // The index makes the name unique within the list, and the style below selects by that name,
    // so the border and background stay on the frame and do not reach its children.
    c->setObjectName(QStringLiteral("disciplina_%1").arg(index));
    c->setProperty("active", active);
    // css() fills in the theme colours first and leaves %1 and %2 for arg(), which puts in the
    // object name and the background.
    c->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; border: 1px solid {divider}; }"))
                         .arg(c->objectName(), active ? AppTheme::css(QStringLiteral("{white}"))
                                                      : AppTheme::css(QStringLiteral("{surfaceGrey}"))));
    auto *row = Layouts::hbox(c, {14, 10, 8, 10}, 14);

    auto *sw = new QCheckBox;
    sw->setObjectName(QStringLiteral("validSwitch"));
    sw->setChecked(active);
    sw->setCursor(Qt::PointingHandCursor);
    sw->setToolTip(active ? QStringLiteral("Apare la notare") : QStringLiteral("Nu apare la notare"));
    sw->setStyleSheet(AppTheme::css(QStringLiteral(
        "QCheckBox::indicator { width: 40px; height: 22px; border-radius: 11px; }"
        "QCheckBox::indicator:unchecked { background: {border}; border: 2px solid {border}; image: none; }"
        "QCheckBox::indicator:checked { background: {successBright}; border: 2px solid {successBright}; image: none; }")));
    auto *knob = new Label(sw);
    knob->setFixedSize(18, 18);
    knob->setStyleSheet(QStringLiteral("background: white; border-radius: 9px;"));
    // With its 2 px borders the indicator is 44 x 26. The 18 px knob covers 4 to 22 when off and
    // 22 to 40 when on, which leaves 4 px at either end.
    knob->move(active ? 22 : 4, 4);
    // Without this a click on the knob would stop at the label and not reach the check box.
    knob->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(sw, 0, Qt::AlignVCenter);

    auto *texts = Layouts::vbox(nullptr, 2);
    auto *name = new Label(TeacherDiscipline::denumire(d));
    name->setObjectName(QStringLiteral("denumire"));
    name->setTextFormat(Qt::PlainText);
    QFont f = name->font();
    f.setPointSizeF(12.5);
    f.setWeight(QFont::DemiBold);
    f.setStrikeOut(!active);
    name->setFont(f);
    name->setStyleSheet(active ? AppTheme::css(QStringLiteral("color: {text}; border: none;"))
                               : AppTheme::css(QStringLiteral("color: {textHint}; border: none;")));
    auto *sub = new Label(active ? QStringLiteral("Apare la notare") : QStringLiteral("Nu apare la notare"));
    sub->setObjectName(QStringLiteral("stare"));
    sub->setStyleSheet(active ? AppTheme::css(QStringLiteral("color: {success}; border: none;"))
                              : AppTheme::css(QStringLiteral("color: {textHint}; border: none;")));
    texts->addWidget(name);
    texts->addWidget(sub);
    row->addLayout(texts, 1);

    QToolButton *more = Teacher::moreButton(QStringLiteral("disciplinaMenu"));
    // setMenu() does not take ownership, so the button is made the parent and the menu goes away
    // with the card.
    auto *menu = new QMenu(more);
    QAction *edit = menu->addAction(Icons::icon(QStringLiteral("pencil"), AppTheme::textBody), QStringLiteral("Editează"));
    edit->setObjectName(QStringLiteral("edit"));
    QAction *del = menu->addAction(Icons::icon(QStringLiteral("bin"), AppTheme::error), QStringLiteral("Șterge"));
    del->setObjectName(QStringLiteral("delete"));
    DesktopHabits::markDanger(menu, del);
    more->setMenu(menu);
    row->addWidget(more, 0, Qt::AlignVCenter);

    // The handler keeps its own copy of d, because a reload replaces the list the card was built
    // from.
    connect(sw, &QCheckBox::toggled, this, [this, sw, d, active] {
        // The switch follows the server: it shows the new state after the reload.
        const QSignalBlocker block(sw);
        // Puts back the state from before the click. The blocker is needed because this would emit
        // toggled again and re-enter the handler.
        sw->setChecked(active);
        _toggleValid(d);
    });
    connect(edit, &QAction::triggered, this, [this, d] { _editDisciplina(d); });
    connect(del, &QAction::triggered, this, [this, d] { _deleteDisciplina(d); });
    return c;
}

// The arguments are taken by value because the coroutine goes on after the caller has returned.
// The dialog is a QPointer since it may be closed during the wait.
QCoro::Task<void> DisciplineManagementScreen::change(std::function<QCoro::Task<void>()> request, QString success,
                                                     QPointer<QDialog> from)
{
    // No counter is passed, unlike in loadTask: a change is not numbered among the loads, so a
    // later load or change does not take its place.
    auto guarded = LatestRequest::guard(this, nullptr, std::move(request));
    const auto r = co_await std::move(guarded);
    // A failed change stops here, with no success text, no reload and no callback.
    // DialogSave::answer gets both the dialog, which may be null, and the message bar.
    if (!r || !DialogSave::answer(from, m_bar, *r))
        co_return;
    _msg(success);
    // Only starts the reload; m_onChanged runs without waiting for the new list, so the callback
    // must not count on discipline() being current.
    _load();
    // The callback is optional, and calling an empty std::function would throw.
    if (m_onChanged)
        m_onChanged();
}

QDialog *DisciplineManagementScreen::_addDisciplina()
{
    QPointer<DisciplineManagementScreen> self(this);
    Teacher::NameDialog spec;
    spec.objectName = QStringLiteral("addDisciplinaDialog");
    spec.title = QStringLiteral("Adaugă disciplină");
    spec.hint = QStringLiteral("Denumire disciplină");
    spec.okText = QStringLiteral("Adaugă");
    spec.minWidth = 460;
    return Teacher::nameDialog(this, spec, [self](QDialog *dialog, QString name) {
        // The dialog's callback may run after the screen is gone, so self is checked before any
        // use. An empty name sends nothing and answers false.
        if (!self || name.isEmpty())
            return false;
        // The captures of a coroutine lambda live in the closure and not in the coroutine frame,
        // so the closure is moved along into change() and must outlast the request.
        self->change(
            [ctx = &self->m_ctx, name]() -> QCoro::Task<void> {
                const auto api = liveApi(*ctx);
                co_await api->addDisciplina(name);
            },
            QStringLiteral("Disciplină adăugată"), dialog);
        return true;
    });
}

QDialog *DisciplineManagementScreen::_editDisciplina(json::object d)
{
    QPointer<DisciplineManagementScreen> self(this);
    // Only the id is kept for the request; the rest of d serves to fill the dialog.
    const qint64 id = TeacherDiscipline::id(d);
    Teacher::NameDialog spec;
    spec.objectName = QStringLiteral("editDisciplinaDialog");
    spec.title = QStringLiteral("Editează disciplină");
    spec.warning = QStringLiteral("Atenție! Schimbarea denumirii va afecta toate notele existente cu această disciplină.");
    spec.hint = QStringLiteral("Denumire");
    spec.initial = TeacherDiscipline::denumire(d);
    spec.okText = QStringLiteral("Salvează");
    spec.minWidth = 460;
    return Teacher::nameDialog(this, spec, [self, id](QDialog *dialog, QString name) {
        if (!self || name.isEmpty())
            return false;
        self->change(
            [ctx = &self->m_ctx, id, name]() -> QCoro::Task<void> {
                const auto api = liveApi(*ctx);
                // nullopt for the last argument means the rename carries no new state for the
                // switch.
                co_await api->updateDisciplina(id, name, std::nullopt);
            },
            QStringLiteral("Disciplină actualizată"), dialog);
        return true;
    });
}

void DisciplineManagementScreen::_toggleValid(json::object d)
{
    const bool wasActive = TeacherDiscipline::isActive(d);
    const qint64 id = TeacherDiscipline::id(d);
    // Follows isActive, so every value except the number 1 counts as off: a 0, a missing member or
    // the text "1" leads to 1 being sent.
    const qint64 valid = wasActive ? 0 : 1;
    change(
        [ctx = &m_ctx, id, valid]() -> QCoro::Task<void> {
            const auto api = liveApi(*ctx);
            // The reverse of the rename: the state is sent and the name is left out.
            co_await api->updateDisciplina(id, std::nullopt, valid);
        },
        wasActive ? QStringLiteral("Disciplină dezactivată") : QStringLiteral("Disciplină activată"));
}

QDialog *DisciplineManagementScreen::_deleteDisciplina(json::object d)
{
    QPointer<DisciplineManagementScreen> self(this);
    const qint64 id = TeacherDiscipline::id(d);
    const QString text = QStringLiteral("Ștergeți \"") + TeacherDiscipline::denumire(d)
                         + QStringLiteral("\"?\n\nNu se poate șterge dacă are note în catalog.");
    return Dialogs::ask(this, QStringLiteral("deleteDisciplinaDialog"), QStringLiteral("Ștergere disciplină"), text,
                        QStringLiteral("Șterge"), true, [self, id] {
                            if (!self)
                                return;
                            // No dialog is handed on, so change() has only the message bar for a
                            // refusal.
                            self->change(
                                [ctx = &self->m_ctx, id]() -> QCoro::Task<void> {
                                    const auto api = liveApi(*ctx);
                                    co_await api->deleteDisciplina(id);
                                },
                                QStringLiteral("Disciplină ștearsă"));
                        });
}
