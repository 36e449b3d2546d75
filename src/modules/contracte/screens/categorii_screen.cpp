/*
 * Loads the categories through ContracteService, narrows them by the search text and rebuilds the
 * cards, with a modal form to add or change one. Data flows one way: _incarca fills m_toate,
 * _filtreaza derives m_filtrate from it, and showList draws m_filtrate and picks the page of
 * m_stack. m_loading guards that path: while it is set, the loading page stays up whatever is
 * typed. The form builds a record from its fields and sends it, and the list is then read again
 * from the back end, not patched in place.
 */
#include "modules/contracte/screens/categorii_screen.h"

#include "modules/contracte/contracte_clienti_logic.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/growing_text_edit.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

namespace {
// Text goes in as plain text, so markup typed in a category is shown literally. Tab moves on to
// the next field instead of being inserted.
GrowingTextEdit *growing(const QString &name, const QString &text, int lines)
{
    auto *e = new GrowingTextEdit(nullptr, lines);
    e->setObjectName(name);
    e->setPlainText(text);
    e->setTabChangesFocus(true);
    return e;
}

// An empty message still gives the user something to read: "Eroare".
QString refusalText(const json::object &reply)
{
    const QString m = jr::text(reply.if_contains("message"));
    return m.isEmpty() ? QStringLiteral("Eroare") : m;
}
} // namespace

// --- the form ---

CategorieDialog::CategorieDialog(ContracteAdminService &admin, std::optional<CategorieContract> categorie, QWidget *parent)
    : QDialog(parent)
    , m_admin(admin)
    , m_categorie(std::move(categorie))
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("categorieDialog"));
    // Reads m_categorie, not the parameter, which the initializer list has already moved from.
    const QString title = m_categorie ? QStringLiteral("Editează categorie") : QStringLiteral("Categorie nouă");
    setWindowTitle(title);
    Dialogs::style(this, 440);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Dialogs::title(QStringLiteral("ctrCategory"), AppTheme::primary, title));
    l->addWidget(m_bar);
    // A new category starts from a default record, and an unset object or description shows as an
    // empty field.
    const CategorieContract c = m_categorie.value_or(CategorieContract{});
    m_tip = growing(QStringLiteral("categorieTip"), c.tip, 1);
    m_obiect = growing(QStringLiteral("categorieObiect"), c.obiect.value_or(QString()), 1);
    m_descriere = growing(QStringLiteral("categorieDescriere"), c.descriere.value_or(QString()), 2);
    for (auto [caption, field] : {std::pair<QString, QWidget *>{QStringLiteral("Tip contract *"), m_tip},
                                  {QStringLiteral("Obiect contract"), m_obiect},
                                  {QStringLiteral("Descriere"), m_descriere}}) {
        field->setFixedWidth(400);
        l->addWidget(captioned(caption, field, {.spacing = 4}));
    }
    auto *box = new QDialogButtonBox;
    m_cancel = box->addButton(QStringLiteral("Anulează"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("categorieAnuleaza"));
    m_save = box->addButton(QStringLiteral("Salvează"), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("categorieSalveaza"));
    m_save->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only the button's own click is connected, not the box's accepted signal, so pressing it does
    // not close the dialog; salveaza calls accept() itself once the save went through.
    connect(m_save, &QPushButton::clicked, this, [this] {
        auto t = salveaza();
        Q_UNUSED(t);
    });
    l->addWidget(box);
    m_tip->setFocus();
}

// Builds a fresh record from the trimmed fields, so " Servicii " is sent as "Servicii". Besides
// the typed texts, only the id and the sharing flag are carried over from the edited category; a
// field added to CategorieContract must be copied here too, or an edit sends its default. Object
// and description are always set, so one that was unset comes back as an empty string.
CategorieContract CategorieDialog::record() const
{
    CategorieContract c;
    if (m_categorie) {
        c.id = m_categorie->id;
        // Editing keeps the category's sharing as it is.
        c.partajatUnitatiScolare = m_categorie->partajatUnitatiScolare;
    }
    c.tip = m_tip->toPlainText().trimmed();
    c.obiect = m_obiect->toPlainText().trimmed();
    c.descriere = m_descriere->toPlainText().trimmed();
    return c;
}

QCoro::Task<void> CategorieDialog::salveaza()
{
    // The flag is set before the first suspension, so a second call while a save is under way
    // returns without sending the record again.
    if (m_saving)
        co_return;
    m_saving = true;
    m_save->setEnabled(false);
    m_cancel->setEnabled(false);
    const CategorieContract c = record();
    const bool nou = !m_categorie;
    ContracteAdminService *admin = &m_admin;
    // The request works on a copy of the record and a pointer to the service, without touching the
    // dialog or its fields; the service must outlive it.
    auto guarded = LatestRequest::guard(this, nullptr, [admin, c, nou] {
        const ContracteService svc(*admin);
        return nou ? svc.addCategorie(c) : svc.updateCategorie(c);
    });
    const auto r = co_await std::move(guarded);
    // Without a result the coroutine ends before it touches any member.
    if (!r)
        co_return;
    m_saving = false;
    m_save->setEnabled(true);
    m_cancel->setEnabled(true);
    // Two different errors: here the call itself failed and there is no reply to read; below, a
    // reply came but did not confirm the save. Both leave the typed texts in place for another
    // try.
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    if (!jr::isTrue(r->value->if_contains("success"))) {
        m_bar->showError(refusalText(*r->value));
        co_return;
    }
    accept();
}

// --- the list ---

CategoriiScreen::CategoriiScreen(ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_admin(admin)
    , m_search(new QLineEdit)
    , m_bar(new MessageBar)
    , m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("categoriiScreen"));
    auto *l = Layouts::vbox(this, {16, 12, 16, 12}, 8);
    dressSearch(m_search, QStringLiteral("categoriiCautare"),
                QStringLiteral("Caută categorie (tip, obiect, descriere...)"), QStringLiteral("categoriiSterge"));
    connect(m_search, &QLineEdit::textChanged, this, [this] { _filtreaza(); });
    l->addWidget(m_search);
    m_bar->setObjectName(QStringLiteral("categoriiMesaj"));
    l->addWidget(m_bar);

    // The order in which pages are added matters: loading is 0, empty is 1 and the scrolled list
    // is 2, the index showList uses.
    m_loadingPage = loadingPage();
    m_stack->addWidget(m_loadingPage);
    m_empty = plainLabel(QString());
    m_empty->setObjectName(QStringLiteral("categoriiGol"));
    m_empty->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_empty, "emptyState");
    m_stack->addWidget(m_empty);
    auto *scroll = Layouts::scrollArea();
    m_listPage = new QWidget;
    AppTheme::setRole(m_listPage, "transparent");
    auto *cl = Layouts::vbox(m_listPage, {0, 0, 0, kFloatingRoom});
    // The cards have a layout of their own, so clearing it leaves the stretch below, which keeps a
    // short list at the top.
    m_cards = Layouts::vbox(nullptr, 8);
    cl->addLayout(m_cards);
    cl->addStretch();
    scroll->setWidget(m_listPage);
    m_stack->addWidget(scroll);
    l->addWidget(m_stack, 1);

    m_add = floatingAdd(this, QStringLiteral("categoriiAdauga"), QStringLiteral("Categorie nouă"));
    connect(m_add, &QPushButton::clicked, this, [this] { _formular(std::nullopt); });
    m_stack->setCurrentWidget(m_loadingPage);
    // Loading starts last, since it uses the stack and pages built above. A QCoro coroutine runs
    // on after its Task is dropped, so letting t go does not stop it.
    auto t = _incarca();
    Q_UNUSED(t);
}

void CategoriiScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The button lies outside the layout, so it has to be placed again at each resize.
    placeFloating(this, m_add);
}

QCoro::Task<void> CategoriiScreen::_incarca()
{
    m_loading = true;
    m_stack->setCurrentWidget(m_loadingPage);
    ContracteAdminService *admin = &m_admin;
    // Loads can overlap, as a form may be saved while one is still running, so m_loads goes along
    // with the request; an empty result leaves the list and m_loading alone.
    auto guarded = LatestRequest::guard(this, &m_loads, [admin] { return ContracteService(*admin).getCategorii(); });
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    // Must be cleared before _filtreaza and showList, which would otherwise keep the loading page
    // up.
    m_loading = false;
    if (r->ok() && !r->value->refused) {
        m_toate = r->value->items;
        _filtreaza();
    } else if (r->ok()) {
        // A refusal is not an empty list: the user sees why.
        m_bar->showError(r->value->message.isEmpty() ? QStringLiteral("Eroare") : r->value->message);
    }
    showList();
}

// Starts again from m_toate each time, so deleting letters brings cards back. Typing during a load
// filters the old records without showing them; the load filters again with the text present when
// it ends.
void CategoriiScreen::_filtreaza()
{
    const QString needle = textCautare(m_search->text());
    m_filtrate.clear();
    for (const CategorieContract &c : m_toate) {
        if (categorieGasita(c, needle))
            m_filtrate.append(c);
    }
    if (!m_loading)
        showList();
}

void CategoriiScreen::showList()
{
    clearCards(m_cards);
    if (m_loading) {
        m_stack->setCurrentWidget(m_loadingPage);
        return;
    }
    if (m_filtrate.isEmpty()) {
        // Tests the text as typed, so a single space already counts as a search and gives "Niciun
        // rezultat" when nothing is left.
        m_empty->setText(m_search->text().isEmpty() ? QStringLiteral("Nicio categorie") : QStringLiteral("Niciun rezultat"));
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    for (const CategorieContract &c : m_filtrate) {
        auto *card = new QFrame;
        card->setObjectName(QStringLiteral("categorieCard"));
        AppTheme::setRole(card, "card");
        auto *row = Layouts::hbox(card, {12, 10, 8, 10});
        auto *avatar = new Label;
        avatar->setFixedSize(40, 40);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setPixmap(Icons::pixmap(QStringLiteral("ctrCategory"), AppTheme::primary, 22));
        // Half of the 40 pixel side gives a radius of 20, which makes the square a circle.
        avatar->setStyleSheet(AppTheme::css(QStringLiteral("background: {primaryTint}; border-radius: 20px;")));
        row->addWidget(avatar);
        auto *texts = new QVBoxLayout;
        auto *title = plainLabel(c.tip);
        title->setObjectName(QStringLiteral("categorieTitlu"));
        title->setWordWrap(true);
        AppTheme::setRole(title, "itemTitle");
        texts->addWidget(title);
        auto *sub = plainLabel(c.obiect.value_or(QString()));
        sub->setWordWrap(true);
        AppTheme::setRole(sub, "secondaryText");
        texts->addWidget(sub);
        row->addLayout(texts, 1);
        auto *edit = new QToolButton;
        edit->setObjectName(QStringLiteral("categorieEditeaza"));
        edit->setIcon(Icons::icon(QStringLiteral("ctrPen"), AppTheme::primary));
        edit->setToolTip(QStringLiteral("Editează"));
        edit->setAccessibleName(QStringLiteral("Editează"));
        edit->setAutoRaise(true);
        // The category is captured by value, because m_filtrate is rebuilt at each filtering and a
        // reference into it would dangle.
        connect(edit, &QToolButton::clicked, this, [this, c] { _formular(c); });
        row->addWidget(edit);
        m_cards->addWidget(card);
    }
    // Chosen by index because m_listPage sits inside the scroll area and is not itself a page of
    // the stack.
    m_stack->setCurrentIndex(2);
}

void CategoriiScreen::_formular(std::optional<CategorieContract> c)
{
    // The search text survives the reload, so a category whose new texts no longer match it is
    // missing from the cards afterwards.
    openThenReload(new CategorieDialog(m_admin, std::move(c), this), this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
}

} // namespace Contracte
