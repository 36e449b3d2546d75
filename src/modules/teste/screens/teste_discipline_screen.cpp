/*
 * Shows the disciplines as foldable cards with their chapters, and runs the dialogs that change
 * them. loadTask() fills m_discipline and m_capitole, and rebuild() draws the cards from those two
 * and m_expanded. No edit touches the lists directly: a dialog hands a request to change(), which
 * sends it and, once it succeeded, loads everything again. m_loads numbers the loads, so one
 * overtaken by a newer load stops at its next check and leaves the screen to that one.
 */
#include "modules/teste/screens/teste_discipline_screen.h"

#include "core/session/app_context.h"
#include "modules/teste/screens/teste_common.h"
#include "ui/desktop_habits.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The constructor calls this while it is still building its base class, so it can use no member of
// the screen. The page comes back without a parent; whoever receives it has to take it over.
QWidget *emptyPage()
{
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("disciplineEmpty"));
    auto *el = new QVBoxLayout(empty);
    // This stretch and its twin at the end share the spare height, which keeps the block in the
    // vertical middle.
    el->addStretch();
    auto *icon = Icons::label(QStringLiteral("school"), AppTheme::border, 72);
    el->addWidget(icon, 0, Qt::AlignCenter);
    el->addWidget(plainLabel(QStringLiteral("Nicio disciplină"),
                             AppTheme::css(QStringLiteral("color: {textBody}; font-size: 15pt; font-weight: 600;")),
                             QStringLiteral("emptyTitle")),
                  0, Qt::AlignCenter);
    el->addWidget(plainLabel(QStringLiteral("Apasă + pentru a adăuga"),
                             AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("emptyHint")),
                  0, Qt::AlignCenter);
    el->addStretch();
    return empty;
}

} // namespace

TesteDisciplineScreen::TesteDisciplineScreen(AppContext &ctx, QWidget *parent)
    : TeacherListScreen(ctx, QStringLiteral("testeDisciplineScreen"), QStringLiteral("Discipline & Capitole"), emptyPage(), parent)
{
    Teacher::roundAddButton(m_add, QStringLiteral("addDisciplina"), QStringLiteral("Disciplina noua"));
    m_add->setCursor(Qt::PointingHandCursor);
    connect(m_add, &QPushButton::clicked, this, [this] { _addDisciplina(); });
    // m_loading starts out true, so this first drawing already shows the loading state and not the
    // empty page.
    rebuild();
    _load();
}

// The number is put in front of the word: 1 gives "1 capitol", 0 gives "0 capitole" and 3 gives "3
// capitole".
QString TesteDisciplineScreen::capitoleText(int n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" capitol") : QStringLiteral(" capitole"));
}

// F5 during a running load simply starts another one; the generation check in loadTask() drops the
// older. The return keeps the key from travelling on to the parent widget, which is where
// QWidget's handler sends keys it has no use for.
void TesteDisciplineScreen::keyPressEvent(QKeyEvent *e)
{
    // The desktop's pull-to-refresh.
    if (e->key() == Qt::Key_F5) {
        _load();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Folding sends no request, since loadTask() has fetched the chapters for every card, open or not.
// The flag is kept by discipline id and loadTask() does not clear it, so an open card is still
// open after a reload, even if its position changed.
void TesteDisciplineScreen::setExpanded(qint64 disciplinaId, bool on)
{
    m_expanded[disciplinaId] = on;
    rebuild();
}

// Fetches the disciplines, then the chapters of each, so 5 disciplines take 6 requests. After each
// wait it checks first that the screen still exists and then that no newer load began; the order
// matters, because m_loads is itself a member of the screen.
QCoro::Task<void> TesteDisciplineScreen::loadTask()
{
    m_loading = true;
    rebuild();
    const quint64 gen = m_loads.next();
    // The coroutine can resume after the screen was destroyed, and a plain this would then dangle.
    // The QPointer turns null instead.
    QPointer<TesteDisciplineScreen> self(this);
    // Held in a local for the whole load, so the waits below do not depend on the screen to reach
    // it. It is empty when there is no session.
    const auto api = Teste::chestionare(m_ctx);
    QString failure;
    if (!api) {
        failure = LatestRequest::noSessionText;
    } else {
        try {
            json::array disc = co_await api->getDiscipline();
            if (!self || !m_loads.isCurrent(gen))
                co_return;
            m_discipline = jr::objects(disc);
            // Cleared only once the new disciplines are here: if that first request fails, the
            // previous disciplines and chapters both stay and still match each other.
            m_capitole.clear();
            // One discipline after the other; a failure keeps what came before it.
            for (const json::object &d : std::as_const(m_discipline)) {
                // The id is read before the wait. A newer load may replace m_discipline meanwhile,
                // and d would then refer to a list that is gone; the check after the wait leaves
                // before d or the loop is used again.
                const qint64 id = Teste::idOf(d);
                json::array caps = co_await api->getCapitole(id);
                if (!self || !m_loads.isCurrent(gen))
                    co_return;
                m_capitole.insert(id, jr::objects(caps));
            }
        } catch (...) {
            // The exception is at hand only inside the handler, so it is turned into text here and
            // shown after the last check below. A load that was overtaken therefore never reports
            // its failure.
            failure = LatestRequest::failureText(std::current_exception());
        }
    }
    if (!self || !m_loads.isCurrent(gen))
        co_return;
    if (!failure.isEmpty())
        m_bar->showError(QStringLiteral("Eroare: ") + failure);
    // Only the current load gets here. An overtaken one leaves m_loading as it is, because the
    // newer load still needs it to be true.
    m_loading = false;
    rebuild();
}

// All that the cards show comes from members, so whoever changes the lists, m_expanded or
// m_loading has to call this for it to be seen. The cards are made by position in m_discipline.
void TesteDisciplineScreen::rebuild()
{
    // Room for the floating button under the last card.
    showList(
        m_loading, int(m_discipline.size()), [this](int i) { return disciplinaCard(m_discipline[i], i); }, 90);
}

// The index serves only the object name. The actions carry the id or a copy of the object, so they
// still mean the same discipline if a reload has changed the order. The card is returned without a
// parent.
QWidget *TesteDisciplineScreen::disciplinaCard(const json::object &d, int index)
{
    const qint64 id = Teste::idOf(d);
    // An id that was never unfolded has no entry and gives false, so cards start folded. In the
    // same way a discipline without an entry in m_capitole gives an empty list.
    const bool open = m_expanded.value(id);
    const QList<json::object> caps = m_capitole.value(id);
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("disciplina_%1").arg(index));
    AppTheme::setRole(c, "card");
    auto *l = Layouts::vbox(c, {0, 0, 0, 0}, 0);

    auto *head = new QPushButton;
    head->setObjectName(QStringLiteral("heading"));
    head->setFlat(true);
    head->setAutoDefault(false);
    head->setCursor(Qt::PointingHandCursor);
    head->setStyleSheet(AppTheme::css(
        QStringLiteral("QPushButton#heading { text-align: left; border: none; background: transparent; "
                       "padding: 0; min-height: 56px; } QPushButton#heading:focus { background: {primaryTint}; }")));
    // The button has no text of its own: the labels laid out inside it are the heading, so the
    // whole row folds and unfolds the card, by keyboard too.
    auto *hl = Layouts::hbox(head, {14, 8, 8, 8}, 12);
    auto *book = Icons::label(QStringLiteral("book"), AppTheme::primary, 24);
    hl->addWidget(book);
    auto *texts = Layouts::vbox(nullptr, 2);
    texts->addWidget(plainLabel(Teste::denumireOf(d),
                                AppTheme::css(QStringLiteral("color: {text}; font-size: 12.5pt; font-weight: 600;")),
                                QStringLiteral("denumire")));
    texts->addWidget(plainLabel(capitoleText(int(caps.size())),
                                AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("nrCapitole")));
    hl->addLayout(texts, 1);
    auto *arrow = new Label(open ? QStringLiteral("▲") : QStringLiteral("▼"));
    arrow->setObjectName(QStringLiteral("arrow"));
    arrow->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey};")));
    hl->addWidget(arrow);
    // The flag is read again at the click and not taken from open, which only tells how the card
    // stood when it was drawn.
    connect(head, &QPushButton::clicked, this, [this, id] { setExpanded(id, !m_expanded.value(id)); });

    auto *row = Layouts::hbox(nullptr, {0, 0, 8, 0});
    row->addWidget(head, 1);
    QToolButton *more = Teacher::moreButton(QStringLiteral("disciplinaMenu"));
    // A tool button does not take ownership of a menu given to setMenu(), so the menu is made its
    // child here and goes when the button goes.
    auto *menu = new QMenu(more);
    QAction *add = menu->addAction(Icons::icon(QStringLiteral("plus"), AppTheme::success), QStringLiteral("Adaugă capitol"));
    add->setObjectName(QStringLiteral("addCapitol"));
    QAction *edit = menu->addAction(Icons::icon(QStringLiteral("pencil"), AppTheme::primary), QStringLiteral("Editează"));
    edit->setObjectName(QStringLiteral("edit"));
    QAction *del = menu->addAction(Icons::icon(QStringLiteral("bin"), AppTheme::error), QStringLiteral("Șterge"));
    del->setObjectName(QStringLiteral("delete"));
    DesktopHabits::markDanger(menu, del);
    more->setMenu(menu);
    row->addWidget(more, 0, Qt::AlignVCenter);
    l->addLayout(row);
    // d is captured as a copy. The reference points into m_discipline, which a reload replaces
    // while the card's menu may still be in use.
    connect(add, &QAction::triggered, this, [this, d] { _addCapitol(d); });
    connect(edit, &QAction::triggered, this, [this, d] { _editDisciplina(d); });
    connect(del, &QAction::triggered, this, [this, d] { _deleteDisciplina(d); });

    // A folded card has no body at all; unfolding draws the cards anew with it, so nothing here
    // has to be shown or hidden later.
    if (open) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("capitole"));
        auto *bl = Layouts::vbox(body, {0, 0, 0, 6}, 0);
        auto *line = Layouts::divider();
        bl->addWidget(line);
        if (caps.isEmpty()) {
            QLabel *none = plainLabel(QStringLiteral("Niciun capitol"),
                                      AppTheme::css(QStringLiteral("color: {textHint}; font-style: italic; padding: 8px 0 4px 48px;")),
                                      QStringLiteral("niciunCapitol"));
            bl->addWidget(none);
        }
        for (int i = 0; i < caps.size(); ++i) {
            // A copy again, for the two handlers below: caps is a local of this function and is
            // gone by the time a button is clicked.
            const json::object cap = caps[i];
            auto *r = new QWidget;
            r->setObjectName(QStringLiteral("capitol_%1").arg(i));
            auto *rl = Layouts::hbox(r, {40, 2, 8, 2});
            auto *mark = Icons::label(QStringLiteral("bookmark"), AppTheme::textSecondary, 18);
            rl->addWidget(mark);
            rl->addWidget(plainLabel(Teste::denumireOf(cap), AppTheme::css(QStringLiteral("color: {textBody};")),
                                     QStringLiteral("denumire")),
                          1);
            auto *pen = new QToolButton;
            pen->setObjectName(QStringLiteral("editCapitol"));
            pen->setIcon(Icons::icon(QStringLiteral("pencil"), AppTheme::primary, 18));
            pen->setToolTip(QStringLiteral("Editează"));
            pen->setAutoRaise(true);
            auto *bin = new QToolButton;
            bin->setObjectName(QStringLiteral("deleteCapitol"));
            bin->setIcon(Icons::icon(QStringLiteral("bin"), AppTheme::error, 18));
            bin->setToolTip(QStringLiteral("Șterge"));
            bin->setAutoRaise(true);
            rl->addWidget(pen);
            rl->addWidget(bin);
            connect(pen, &QToolButton::clicked, this, [this, cap] { _editCapitol(cap); });
            connect(bin, &QToolButton::clicked, this, [this, cap] { _deleteCapitol(cap); });
            bl->addWidget(r);
        }
        // Opens the same dialog as the menu entry. The row stands below the chapters and also
        // below the "Niciun capitol" line, so an empty discipline offers it as well.
        auto *addRow = new QPushButton(Icons::icon(QStringLiteral("plus"), AppTheme::success, 18), QStringLiteral("Adaugă capitol"));
        addRow->setObjectName(QStringLiteral("addCapitolRow"));
        AppTheme::setRole(addRow, "text");
        addRow->setAutoDefault(false);
        addRow->setStyleSheet(AppTheme::css(
            QStringLiteral("QPushButton#addCapitolRow { color: {success}; text-align: left; margin-left: 36px; }")));
        connect(addRow, &QPushButton::clicked, this, [this, d] { _addCapitol(d); });
        bl->addWidget(addRow, 0, Qt::AlignLeft);
        l->addWidget(body);
    }
    return c;
}

// Every add, rename and delete passes through here. The parameters are taken by value because the
// callers do not wait for the task: a reference to one of their temporaries would dangle after the
// first wait.
QCoro::Task<void> TesteDisciplineScreen::change(Change request, QString success, QPointer<QDialog> from)
{
    // No generation is given, unlike for loads that replace one another: two changes sent in quick
    // succession are both wanted, and neither should cancel the other's answer.
    auto guarded = LatestRequest::guard(this, nullptr, Teste::chestionare(m_ctx), std::move(request));
    const auto r = co_await std::move(guarded);
    // The failure alone: for a refusal "Exception: " and the server's words.
    if (!r || !DialogSave::answer(from, m_bar, *r))
        co_return;
    // The lists are fetched again and not patched by hand, so the cards show what the server
    // holds, with the ids it gave to new entries. A failed change has returned above and leaves
    // them as they were.
    _load();
    m_bar->showSuccess(success, 4000);
}

// The part the four add and rename dialogs share. They differ in texts and in onName; capitalise
// is switched on for all of them.
QDialog *TesteDisciplineScreen::nameDialog(const QString &objectName, const QString &title, const QString &hint,
                                           const QString &initial, const QString &okText,
                                           std::function<bool(QDialog *, QString)> onName)
{
    Teacher::NameDialog spec;
    spec.objectName = objectName;
    spec.title = title;
    spec.hint = hint;
    spec.initial = initial;
    spec.okText = okText;
    spec.capitalise = true;
    return Teacher::nameDialog(this, spec, std::move(onName));
}

// The callback holds a QPointer because it runs when the dialog is answered, which may be after
// the screen has gone. An empty name sends nothing.
QDialog *TesteDisciplineScreen::_addDisciplina()
{
    QPointer<TesteDisciplineScreen> self(this);
    return nameDialog(
        QStringLiteral("addDisciplinaDialog"), QStringLiteral("Disciplina noua"), QStringLiteral("ex: Matematica"),
        QString(), QStringLiteral("Adaugă"), [self](QDialog *dialog, QString name) {
            if (!self || name.isEmpty())
                return false;
            // The inner lambda is a coroutine, and its captures live in the lambda object, not in
            // the coroutine's frame. The Change that holds it must therefore be kept until the
            // request has finished.
            self->change([name](const ChestionareApiService &s) -> QCoro::Task<void> { co_await s.addDisciplina(name); },
                         QStringLiteral("Disciplina adaugata"), dialog);
            return true;
        });
}

// Only the id goes into the request; the discipline's name is needed just for the dialog's title.
QDialog *TesteDisciplineScreen::_addCapitol(json::object disciplina)
{
    QPointer<TesteDisciplineScreen> self(this);
    const qint64 id = Teste::idOf(disciplina);
    return nameDialog(
        QStringLiteral("addCapitolDialog"), QStringLiteral("Capitol nou - ") + Teste::denumireOf(disciplina),
        QStringLiteral("ex: Algebra"), QString(), QStringLiteral("Adaugă"), [self, id](QDialog *dialog, QString name) {
            if (!self || name.isEmpty())
                return false;
            self->change([id,
                          name](const ChestionareApiService &s) -> QCoro::Task<void> { co_await s.addCapitol(id, name); },
                         QStringLiteral("Capitol adaugat"), dialog);
            return true;
        });
}

// An unchanged name counts as no change: with "Algebra" as the current name, confirming "Algebra"
// sends nothing, while "Algebra 2" sends an update.
QDialog *TesteDisciplineScreen::_editDisciplina(json::object disciplina)
{
    QPointer<TesteDisciplineScreen> self(this);
    const qint64 id = Teste::idOf(disciplina);
    const QString current = Teste::denumireOf(disciplina);
    return nameDialog(QStringLiteral("editDisciplinaDialog"), QStringLiteral("Editează disciplina"), QString(), current,
                      QStringLiteral("Salvează"), [self, id, current](QDialog *dialog, QString name) {
                          if (!self || name.isEmpty() || name == current)
                              return false;
                          self->change([id, name](const ChestionareApiService &s)
                                           -> QCoro::Task<void> { co_await s.updateDisciplina(id, name); },
                                       QStringLiteral("Disciplina actualizata"), dialog);
                          return true;
                      });
}

// Works as _editDisciplina() does. The chapter's own id is enough for the request, so the
// discipline it belongs to is not passed.
QDialog *TesteDisciplineScreen::_editCapitol(json::object capitol)
{
    QPointer<TesteDisciplineScreen> self(this);
    const qint64 id = Teste::idOf(capitol);
    const QString current = Teste::denumireOf(capitol);
    return nameDialog(QStringLiteral("editCapitolDialog"), QStringLiteral("Editează capitol"), QString(), current,
                      QStringLiteral("Salvează"), [self, id, current](QDialog *dialog, QString name) {
                          if (!self || name.isEmpty() || name == current)
                              return false;
                          self->change([id, name](const ChestionareApiService &s)
                                           -> QCoro::Task<void> { co_await s.updateCapitol(id, name); },
                                       QStringLiteral("Capitol actualizat"), dialog);
                          return true;
                      });
}

// The question names what goes along with the discipline before anything is sent. The callback
// gives change() no dialog, so `from` stays null and the answer is left to the page's own message
// bar.
QDialog *TesteDisciplineScreen::_deleteDisciplina(json::object disciplina)
{
    QPointer<TesteDisciplineScreen> self(this);
    const qint64 id = Teste::idOf(disciplina);
    const QString text = QStringLiteral("Se vor șterge și toate capitolele din \"") + Teste::denumireOf(disciplina)
                         + QStringLiteral("\".\n\nDacă disciplina are chestionare asociate, nu se va putea șterge.");
    return Dialogs::ask(this, QStringLiteral("deleteDisciplinaDialog"), QStringLiteral("Șterge disciplina?"), text,
                        QStringLiteral("Șterge"), true, [self, id] {
                            if (self)
                                self->change([id](const ChestionareApiService &s)
                                                 -> QCoro::Task<void> { co_await s.deleteDisciplina(id); },
                                             QStringLiteral("Disciplina ștearsă"));
                        });
}

// Same path as deleting a discipline: confirm, send by id, reload. The name is used only for the
// question.
QDialog *TesteDisciplineScreen::_deleteCapitol(json::object capitol)
{
    QPointer<TesteDisciplineScreen> self(this);
    const qint64 id = Teste::idOf(capitol);
    const QString text = QStringLiteral("Sigur doriți să ștergeți \"") + Teste::denumireOf(capitol)
                         + QStringLiteral("\"?\n\nDacă are chestionare asociate, nu se va putea șterge.");
    return Dialogs::ask(
        this, QStringLiteral("deleteCapitolDialog"), QStringLiteral("Șterge capitol?"), text, QStringLiteral("Șterge"),
        true, [self, id] {
            if (self)
                self->change([id](const ChestionareApiService &s) -> QCoro::Task<void> { co_await s.deleteCapitol(id); },
                             QStringLiteral("Capitol șters"));
        });
}
