/*
 * Shows one library of text modules as cards and runs the add, edit and delete actions on it.
 * Neither the screen nor its dialog names a service: they go through the callables of the
 * `ModuleKind` they are given, so the same code serves all three libraries. The constructor starts
 * the first load, `show()` picks a page from `m_loading` and `m_module`, and a successful delete
 * reads the list again instead of removing a card. Requests run as guarded coroutines that stop
 * when the guard hands back nothing.
 */
#include "modules/contracte/screens/module_screen.h"

#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_texte.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

namespace {
// The three libraries' own texts; their service calls by script.
template<typename Service>
ModuleKind kindOf(QString gol, QString nou, QString editare, QString stergere)
{
    // `Service` is known only inside this template. The lambdas capture nothing and build a
    // service from the admin service at each call, so a kind is plain data that can be copied into
    // the dialog and into running coroutines.
    ModuleKind k;
    k.gol = std::move(gol);
    k.titluNou = std::move(nou);
    k.titluEditare = std::move(editare);
    k.titluStergere = std::move(stergere);
    k.list = [](const ContracteAdminService &a) { return Service(a).getModule(); };
    k.add = [](const ContracteAdminService &a, ModulContract m) { return Service(a).addModul(std::move(m)); };
    k.update = [](const ContracteAdminService &a, ModulContract m) { return Service(a).updateModul(std::move(m)); };
    k.remove = [](const ContracteAdminService &a, qint64 id) { return Service(a).deleteModul(id); };
    return k;
}

QString replyMessage(const json::object &reply)
{
    // A blank message counts as none: a reply whose message is "  " is trimmed to an empty text
    // and shown as "Eroare".
    const QString m = jr::text(reply.if_contains("message")).trimmed();
    return m.isEmpty() ? QStringLiteral("Eroare") : m;
}
} // namespace

ModuleKind ModuleKind::contracte()
{
    return kindOf<ContracteService>(QStringLiteral("Niciun modul"), QStringLiteral("Modul nou"),
                                    QStringLiteral("Editează modul"), QStringLiteral("Șterge modul"));
}

ModuleKind ModuleKind::adrese()
{
    return kindOf<AdreseService>(QStringLiteral("Niciun modul adresă"), QStringLiteral("Modul adresă nou"),
                                 QStringLiteral("Editează modul adresă"), QStringLiteral("Șterge modul adresă"));
}

ModuleKind ModuleKind::proceseVerbale()
{
    return kindOf<ProceseVerbaleService>(QStringLiteral("Niciun modul PV"), QStringLiteral("Modul PV nou"),
                                         QStringLiteral("Editează modul PV"), QStringLiteral("Șterge modul PV"));
}

ModulDialog::ModulDialog(ContracteAdminService &admin, const ModuleKind &kind, std::optional<ModulContract> m, QWidget *parent)
    : QDialog(parent)
    , m_admin(admin)
    , m_kind(kind)
    , m_modul(std::move(m))
    , m_bar(new MessageBar)
    , m_titlu(new QLineEdit)
    , m_ordine(new QLineEdit)
    , m_continut(new QPlainTextEdit)
    , m_titluEroare(new Label)
{
    setObjectName(QStringLiteral("modulDialog"));
    // Having no module means a new one. `salveaza()` makes the same test to choose between add and
    // update, so the title and the write agree.
    const QString title = m_modul ? kind.titluEditare : kind.titluNou;
    setWindowTitle(title);
    Dialogs::style(this, 540);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Dialogs::title(QStringLiteral("apps"), AppTheme::primary, title));
    l->addWidget(m_bar);
    auto *body = new QWidget;
    body->setFixedSize(500, 400);
    auto *bl = Layouts::vbox(body, {0, 0, 0, 0});
    auto caption = [bl](const QString &text, QWidget *field) {
        auto *c = new Label(text);
        AppTheme::setRole(c, "fieldLabel");
        c->setBuddy(field);
        bl->addWidget(c);
        // Only the multi-line editor gets a stretch, so it takes the height left over in the fixed
        // 500 by 400 body while the one-line fields keep theirs.
        bl->addWidget(field, field->inherits("QPlainTextEdit") ? 1 : 0);
    };
    // A new module starts from a default record, so the fields below are filled the same way in
    // both cases.
    const ModulContract v = m_modul.value_or(ModulContract{});
    m_titlu->setObjectName(QStringLiteral("modulTitlu"));
    m_titlu->setText(v.titlu);
    caption(QStringLiteral("Titlu modul *"), m_titlu);
    m_titluEroare->setObjectName(QStringLiteral("modulTitluEroare"));
    AppTheme::setRole(m_titluEroare, "fieldError");
    m_titluEroare->hide();
    bl->addWidget(m_titluEroare);
    // `textEdited` is emitted for the user's typing and not for `setText()`, so the message goes
    // away once the user starts correcting the title.
    connect(m_titlu, &QLineEdit::textEdited, m_titluEroare, &QLabel::hide);
    m_ordine->setObjectName(QStringLiteral("modulOrdine"));
    m_ordine->setText(QString::number(v.ordine));
    m_ordine->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    caption(QStringLiteral("Ordine"), m_ordine);
    m_continut->setObjectName(QStringLiteral("modulContinut"));
    m_continut->setPlainText(v.continut);
    // Tab moves to the next widget instead of typing a tab character, which keeps the buttons
    // reachable from the keyboard.
    m_continut->setTabChangesFocus(true);
    caption(QStringLiteral("Conținut (cu {{placeholdere}})"), m_continut);
    l->addWidget(body);
    // The helper receives the addresses of `m_cancel` and `m_save`, which `salveaza()` later
    // passes to the write. Dropping the returned task does not stop the coroutine.
    l->addWidget(saveButtons(this, QStringLiteral("modul"), &m_cancel, &m_save, [this] {
        auto t = salveaza();
        Q_UNUSED(t);
    }));
    m_titlu->setFocus();
}

QCoro::Task<void> ModulDialog::salveaza()
{
    // A second press during a write ends here. The flag is not set in this method but handed to
    // `dialogWrite()` below.
    if (m_saving)
        co_return;
    ModulContract m;
    if (m_modul) {
        m.id = m_modul->id;
        // The module keeps its own category.
        m.categorieId = m_modul->categorieId;
    }
    // The texts are trimmed before the check, so a title of spaces is refused like an empty one.
    // Content has no such check and may be empty.
    m.titlu = m_titlu->text().trimmed();
    m.continut = m_continut->toPlainText().trimmed();
    m.ordine = intregSauZero(m_ordine->text());
    if (m.titlu.isEmpty()) {
        m_titluEroare->setText(QStringLiteral("Obligatoriu"));
        m_titluEroare->show();
        m_titlu->setFocus();
        co_return;
    }
    // The write works on copies and a pointer to the admin service, not on `this`, so it reads no
    // dialog member once it has started. The admin service has to outlive it.
    ContracteAdminService *admin = &m_admin;
    const bool nou = !m_modul;
    const ModuleKind kind = m_kind;
    auto write = dialogWrite(this, m_saving, m_bar, m_save, m_cancel,
                             [admin, kind, m, nou] { return nou ? kind.add(*admin, m) : kind.update(*admin, m); });
    co_await std::move(write);
}

ModuleScreen::ModuleScreen(ContracteAdminService &admin, ModuleKind kind, QWidget *parent)
    : QWidget(parent)
    , m_admin(admin)
    , m_kind(std::move(kind))
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("moduleScreen"));
    auto *l = Layouts::vbox(this, {16, 12, 16, 12});
    m_bar->setObjectName(QStringLiteral("moduleMesaj"));
    l->addWidget(m_bar);
    // `show()` relies on the page order of this stack: 0 while loading, 1 for the empty text, 2
    // for the cards.
    const CardPages pages = cardPages(QStringLiteral("moduleGol"), m_kind.gol);
    m_stack = pages.stack;
    m_empty = pages.empty;
    m_cards = pages.cards;
    l->addWidget(m_stack, 1);
    m_add = floatingAdd(this, QStringLiteral("moduleAdauga"), m_kind.titluNou);
    connect(m_add, &QPushButton::clicked, this, [this] { _formular(); });
    // This stays last: the coroutine runs at once up to its first wait and calls `show()`, which
    // needs `m_stack`.
    auto t = _incarca();
    Q_UNUSED(t);
}

void ModuleScreen::resizeEvent(QResizeEvent *e)
{
    // The add button is in no layout, so it has to be placed again whenever the size changes.
    QWidget::resizeEvent(e);
    placeFloating(this, m_add);
}

void ModuleScreen::show()
{
    // This hides `QWidget::show()`: it refreshes the pages and does not make the widget visible.
    if (m_loading) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // Cards are appended below, so the old ones go first; otherwise a reload would list the
    // modules twice.
    clearCards(m_cards);
    if (m_module.isEmpty()) {
        m_stack->setCurrentIndex(1);
        return;
    }
    for (const ModulContract &m : m_module) {
        QHBoxLayout *row = nullptr;
        QFrame *card = cardFrame(QStringLiteral("modulCard"), &row);
        QLabel *badge = numberCircle(QString::number(m.ordine));
        badge->setObjectName(QStringLiteral("modulOrdineBadge"));
        row->addWidget(badge, 0, Qt::AlignTop);
        auto *texts = Layouts::vbox(nullptr, 2);
        QLabel *title = plainLabel(m.titlu);
        AppTheme::setRole(title, "itemTitle");
        QLabel *text = plainLabel(scurtat(m.continut, 80));
        text->setObjectName(QStringLiteral("modulText"));
        text->setWordWrap(true);
        AppTheme::setRole(text, "secondaryText");
        texts->addWidget(title);
        texts->addWidget(text);
        row->addLayout(texts, 1);
        QToolButton *edit = cardButton(QStringLiteral("modulEditeaza"), QStringLiteral("ctrPen"), AppTheme::primary,
                                       m_kind.titluEditare);
        // The module is captured by value because `m_module` is replaced on reload, and a
        // reference into it could then dangle.
        connect(edit, &QToolButton::clicked, this, [this, m] { _formular(m); });
        QToolButton *del = cardButton(QStringLiteral("modulSterge"), QStringLiteral("ctrDelete"), AppTheme::error,
                                      m_kind.titluStergere);
        connect(del, &QToolButton::clicked, this, [this, m] {
            auto t = _sterge(m);
            Q_UNUSED(t);
        });
        row->addWidget(edit, 0, Qt::AlignVCenter);
        row->addWidget(del, 0, Qt::AlignVCenter);
        m_cards->addWidget(card);
    }
    m_stack->setCurrentIndex(2);
}

QCoro::Task<void> ModuleScreen::_incarca()
{
    m_loading = true;
    show();
    ContracteAdminService *admin = &m_admin;
    const ModuleKind kind = m_kind;
    auto guarded = LatestRequest::guard(
        this, &m_loads, [admin, kind] { return kind.list(*admin); }, LatestRequest::Texts::Stripped);
    // An empty result ends the coroutine before it touches a member.
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    // The flag must drop before `show()`, which would otherwise stay on the loading page.
    m_loading = false;
    listingTaken(m_bar, *r, m_module);
    show();
}

void ModuleScreen::_formular(std::optional<ModulContract> m)
{
    openThenReload(new ModulDialog(m_admin, m_kind, std::move(m), this), this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
}

QCoro::Task<void> ModuleScreen::_sterge(ModulContract m)
{
    // The question waits for an answer while events go on, and the screen may be destroyed
    // meanwhile. `self` is therefore tested first. A module without an id has nothing to delete.
    QPointer<ModuleScreen> self(this);
    const bool yes = Dialogs::confirm(this, m_kind.titluStergere,
                                      QStringLiteral("Sigur doriți să ștergeți modulul \"%1\"?").arg(m.titlu),
                                      QStringLiteral("Da, șterge"), QStringLiteral("Nu"), true);
    if (!self || !yes || !m.id)
        co_return;
    ContracteAdminService *admin = &m_admin;
    const ModuleKind kind = m_kind;
    const qint64 id = *m.id;
    auto guarded = LatestRequest::guard(
        this, nullptr, [admin, kind, id] { return kind.remove(*admin, id); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    // There are two kinds of failure: the call itself failed, or it returned a reply without a
    // true "success". The second shows the reply's own message.
    if (!r->ok()) {
        m_bar->show(MessageBar::Level::Info, QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    if (!jr::isTrue(r->value->if_contains("success"))) {
        m_bar->showError(replyMessage(*r->value));
        co_return;
    }
    m_bar->showSuccess(QStringLiteral("Modul șters"), 4000);
    auto reload = _incarca();
    co_await std::move(reload);
}

} // namespace Contracte
