// The circulation desk and its four tabs.
#include "modules/biblioteca/screens/biblio_circulatie_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/biblioteca/biblio_circulatie.h"
#include "modules/biblioteca/biblioteca_api.h"
#include "modules/biblioteca/screens/biblio_card_list.h"
#include "modules/biblioteca/screens/biblio_common.h"
#include "modules/biblioteca/screens/biblio_pick.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/centred_column.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The answer of a change on the page: a refusal said on `bar`, a success
// with `success` for four seconds when there is one. True on success.
template<typename T>
bool answered(const LatestRequest::Outcome<T> &r, MessageBar *bar, const QString &success = QString())
{
    // On refusal the caller must stop: r.value is read in this file only after ok() or a true
    // answer from here.
    if (!r.ok()) {
        bar->showError(r.failure);
        return false;
    }
    // An empty `success` leaves the bar as it was, so a caller can choose its own text from the
    // reply, as _retur does, or let the redrawn list speak, as the deletion of a set does.
    if (!success.isEmpty())
        bar->showSuccess(success, 4000);
    return true;
}

// The page numbers are a contract with the tabs that use this: 0 is the spinner, 1 the grey text
// for an empty list, 2 the list itself. Their loads pass these numbers to setCurrentIndex, so the
// order of the addWidget calls below must not change.
QStackedWidget *listBody(QWidget *list, const QString &emptyText, const QString &emptyName)
{
    auto *body = new QStackedWidget;
    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addWidget(new Spinner, 0, Qt::AlignCenter);
    body->addWidget(busy);
    body->addWidget(Biblio::greyText(emptyText, emptyName));
    body->addWidget(list);
    return body;
}

// The position of a button on the card is the number that buttonClicked reports. An open loan gets
// extend at 0, return at 1 and delete at 2, while a returned loan gets delete alone, at 0;
// BiblioImprumutList evens out the difference.
BiblioCard loanCard(const json::object &loan)
{
    const Biblio::StareImprumut s = Biblio::stareClasa(loan);
    // The colour tells the three states apart: red for late, grey for returned, and the success
    // colour for the rest. It goes to the icon; the subtitle turns red only for a late loan.
    const QColor c = s == Biblio::StareImprumut::Intarziat  ? AppTheme::darkRed
                     : s == Biblio::StareImprumut::Returnat ? AppTheme::grey
                                                            : AppTheme::success;
    BiblioCard card;
    card.icon = s == Biblio::StareImprumut::Returnat ? QStringLiteral("check") : QStringLiteral("bibBook");
    card.iconColor = c;
    card.title = Biblio::text(loan, "denumire_titlu");
    card.subtitle = Biblio::imprumutSubtitlu(loan);
    card.subtitleColor = s == Biblio::StareImprumut::Intarziat ? AppTheme::darkRed : AppTheme::textBody;
    // A returned loan can be neither extended nor returned again, so both buttons are left out
    // rather than disabled, which moves the delete button from position 2 to 0.
    if (s != Biblio::StareImprumut::Returnat) {
        card.buttons << BiblioCard::Button{QStringLiteral("calendar"), AppTheme::primary, QStringLiteral("Prelungește")};
        card.buttons << BiblioCard::Button{QStringLiteral("bibArrows"), AppTheme::primary, QStringLiteral("Retur")};
    }
    card.buttons << BiblioCard::Button{QStringLiteral("bibBin"), AppTheme::darkRed,
                                       QStringLiteral("Șterge împrumutul (corecție greșeală)")};
    return card;
}

// A question with "Nu" and a red confirming button; true for yes.
QCoro::Task<bool> intreaba(QWidget *parent, QString objectName, QString title, QString text, QString yes)
{
    // The dialog's layout is used as a QVBoxLayout below, so makeDialog has to go on giving it
    // one. The object names of the text and the two buttons are built from `objectName`:
    // "bibImprumutSterge" gives "bibImprumutStergeNu" and "bibImprumutStergeDa".
    QDialog *d = Biblio::makeDialog(parent, objectName, title, 460);
    auto *l = static_cast<QVBoxLayout *>(d->layout());
    QLabel *t = plainLabel(text, QString(), objectName + QStringLiteral("Text"));
    t->setWordWrap(true);
    l->addWidget(t);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *nu = new QPushButton(QStringLiteral("Nu"));
    nu->setObjectName(objectName + QStringLiteral("Nu"));
    AppTheme::setRole(nu, "text");
    auto *da = new QPushButton(yes);
    da->setObjectName(objectName + QStringLiteral("Da"));
    AppTheme::setRole(da, "danger");
    Dialogs::safeDefault(nu, da);
    row->addWidget(nu);
    row->addWidget(da);
    l->addLayout(row);
    QObject::connect(nu, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(da, &QPushButton::clicked, d, &QDialog::accept);
    auto wait = Biblio::awaitDialog(d);
    const int r = co_await std::move(wait);
    // Every result other than Accepted counts as no, so closing the dialog without an answer
    // changes nothing.
    co_return r == QDialog::Accepted;
}

// The frame takes over `content` through its layout, and the caller gives the frame a parent by
// adding it to a layout of its own.
QWidget *card(QWidget *content)
{
    auto *f = new QFrame;
    AppTheme::setRole(f, "card");
    auto *l = Layouts::vbox(f, {16, 14, 16, 14});
    l->addWidget(content);
    return f;
}

} // namespace

// --- the loan cards ---

BiblioImprumutList::BiblioImprumutList(AppContext &ctx, MessageBar *message, bool fitContents,
                                       std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_message(message)
    , m_onChanged(std::move(onChanged))
    , m_view(new BiblioCardList(QStringLiteral("bibImprumuturi"), fitContents))
{
    auto *l = Layouts::vbox(this, {0, 0, 0, 0});
    l->addWidget(m_view);
    // Translates a button position into an action of act(). On a returned loan the single button
    // sits at 0 but means delete, so it is sent as 2; on an open loan positions 0, 1 and 2 are
    // already the action numbers.
    connect(m_view, &BiblioCardList::buttonClicked, this, [this](int row, int b) {
        const bool returned = Biblio::stareClasa(m_loans.at(row)) == Biblio::StareImprumut::Returnat;
        act(row, returned ? 2 : b);
    });
}

// Cards are made in the order of m_loans and a click comes back as a row number, so the two lists
// must be replaced together. Changing m_loans alone would make a button act on another loan.
void BiblioImprumutList::setLoans(QList<json::object> loans)
{
    m_loans = std::move(loans);
    QList<BiblioCard> cards;
    cards.reserve(m_loans.size());
    for (const json::object &o : m_loans)
        cards << loanCard(o);
    m_view->setCards(std::move(cards));
}

// The actions are 0 for extend, 1 for return and 2 for delete. The state is checked again here, so
// a call with 0 or 1 on a returned loan does nothing, as does a row outside the list.
void BiblioImprumutList::act(int row, int action)
{
    if (row < 0 || row >= m_loans.size())
        return;
    // A copy, handed on by value: the coroutines below keep their own loan in their frame, and a
    // setLoans() during the wait cannot pull it away.
    const json::object loan = m_loans.at(row);
    const bool returned = Biblio::stareClasa(loan) == Biblio::StareImprumut::Returnat;
    if (action == 0 && !returned)
        _prelungeste(loan);
    else if (action == 1 && !returned)
        _retur(loan);
    else if (action == 2)
        _sterge(loan);
}

QCoro::Task<> BiblioImprumutList::_prelungeste(json::object loan)
{
    // The id is taken out before the request so that the lambda carries a plain number, with no
    // reference to the loan or to this widget.
    const qint64 id = Biblio::num(loan, "id_imprumut");
    auto call = Biblio::request(this, nullptr, [&api = m_ctx.api(), id] { return Biblioteca::Api(api).prelungire(id); });
    const auto r = co_await std::move(call);
    // An empty r ends the method before a member is touched. The owner's callback runs on success
    // alone, since a refused extension leaves the list as it was.
    if (r && answered(*r, m_message, QStringLiteral("Prelungit.")))
        m_onChanged();
}

// Returns one known loan, so the loan id is sent and the inventory number stays empty; the desk's
// _returneaza does the opposite. No question comes first, unlike the deletion.
QCoro::Task<> BiblioImprumutList::_retur(json::object loan)
{
    const qint64 id = Biblio::num(loan, "id_imprumut");
    auto call = Biblio::request(this, nullptr,
                                [&api = m_ctx.api(), id] { return Biblioteca::Api(api).retur(id, std::nullopt); });
    const auto r = co_await std::move(call);
    // No success text is given here because it depends on the reply, which is read below.
    if (!r || !answered(*r, m_message))
        co_return;
    // A woken reservation is said here as at the desk.
    const json::value *woken = jr::member(*r->value, "rezervare_trezita");
    // A missing member and a JSON null both mean that no reservation was woken; another value
    // brings the longer message, shown for six seconds instead of four.
    if (woken && !woken->is_null())
        m_message->showSuccess(QStringLiteral("Retur ok — există o rezervare în așteptare pe titlu!"), 6000);
    else
        m_message->showSuccess(QStringLiteral("Retur înregistrat."), 4000);
    m_onChanged();
}

QCoro::Task<> BiblioImprumutList::_sterge(json::object loan)
{
    // The question may stay open while the desk changes tab, which deletes this list. The pointer
    // is tested after the wait, before `this` is used again.
    QPointer<BiblioImprumutList> self(this);
    auto ask = intreaba(this, QStringLiteral("bibImprumutSterge"), QStringLiteral("Șterge împrumutul?"),
                        Biblio::imprumutStergeText(loan), QStringLiteral("Șterge"));
    const bool yes = co_await std::move(ask);
    if (!self || !yes)
        co_return;
    const qint64 id = Biblio::num(loan, "id_imprumut");
    auto call = Biblio::request(this, nullptr,
                                [&api = m_ctx.api(), id] { return Biblioteca::Api(api).imprumutSterge(id); });
    const auto r = co_await std::move(call);
    if (r && answered(*r, m_message, QStringLiteral("Împrumut șters.")))
        m_onChanged();
}

// --- "Împrumut / Retur" ---

BiblioTabImprumutRetur::BiblioTabImprumutRetur(AppContext &ctx, MessageBar *message, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_message(message)
{
    setObjectName(QStringLiteral("bibTabImprumutRetur"));
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0});
    // centredColumn hands back the scroll area and fills `cl` with the layout of the column inside
    // it, so `cl` is usable only after that call.
    QVBoxLayout *cl = nullptr;
    auto *scroll = centredColumn(&cl, 720, {0, 8, 0, 24}, 10);
    outer->addWidget(scroll);

    auto *desk = new QWidget;
    auto *dl = Layouts::vbox(desk, {0, 0, 0, 0}, 10);
    auto *readerRow = new QHBoxLayout;
    auto *person = Icons::label(QStringLiteral("person"), AppTheme::primary, 24);
    readerRow->addWidget(person);
    m_nume = plainLabel(QStringLiteral("Niciun cititor selectat"), QStringLiteral("font-weight: bold;"),
                        QStringLiteral("bibCircCititor"));
    readerRow->addWidget(m_nume, 1);
    m_alege = new QPushButton(QStringLiteral("Alege cititor"));
    m_alege->setObjectName(QStringLiteral("bibCircAlegeCititor"));
    AppTheme::setRole(m_alege, "secondary");
    m_alege->setIcon(Icons::icon(QStringLiteral("bibSearch"), AppTheme::primary, 16));
    readerRow->addWidget(m_alege);
    dl->addLayout(readerRow);
    QLabel *invLabel = plainLabel(QStringLiteral("Nr. inventar"), QString(), QString());
    AppTheme::setRole(invLabel, "fieldLabel");
    dl->addWidget(invLabel);
    auto *invRow = new QHBoxLayout;
    m_inventar = new QLineEdit;
    m_inventar->setObjectName(QStringLiteral("bibCircInventar"));
    m_inventar->setPlaceholderText(QStringLiteral("tastează / scanează codul de bare"));
    m_inventar->addAction(Icons::icon(QStringLiteral("bibBarcode"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    // The buddy ties the label to the field, for screen readers and for a mnemonic if the label
    // gets one.
    invLabel->setBuddy(m_inventar);
    invRow->addWidget(m_inventar, 1);
    m_cauta = new QPushButton(QStringLiteral("Caută carte"));
    m_cauta->setObjectName(QStringLiteral("bibCircCautaCarte"));
    AppTheme::setRole(m_cauta, "secondary");
    m_cauta->setIcon(Icons::icon(QStringLiteral("bibSearch"), AppTheme::primary, 16));
    invRow->addWidget(m_cauta);
    dl->addLayout(invRow);
    m_sugList = new QListWidget;
    m_sugList->setObjectName(QStringLiteral("bibCircSugestii"));
    m_sugList->setMaximumHeight(220);
    // showSugestii() alone shows and hides this list later, depending on whether there are
    // suggestions.
    m_sugList->hide();
    dl->addWidget(m_sugList);
    auto *buttons = new QHBoxLayout;
    m_imprumuta = new QPushButton(QStringLiteral("Împrumută"));
    m_imprumuta->setObjectName(QStringLiteral("bibCircImprumuta"));
    m_returneaza = new QPushButton(QStringLiteral("Returnează"));
    m_returneaza->setObjectName(QStringLiteral("bibCircReturneaza"));
    AppTheme::setRole(m_returneaza, "secondary");
    buttons->addWidget(m_imprumuta, 1);
    buttons->addWidget(m_returneaza, 1);
    dl->addLayout(buttons);
    cl->addWidget(card(desk));

    m_loansBox = new QWidget;
    auto *ll = Layouts::vbox(m_loansBox, {0, 6, 0, 0});
    ll->addWidget(plainLabel(QStringLiteral("Împrumuturile cititorului"),
                             QStringLiteral("font-weight: bold; font-size: 12pt;"), QString()));
    m_loansEmpty = plainLabel(QStringLiteral("Niciun împrumut."), AppTheme::css(QStringLiteral("color: {grey};")),
                              QStringLiteral("bibCircFaraImprumuturi"));
    ll->addWidget(m_loansEmpty);
    // A change made on one of these cards fetches the reader's loans again, the same path as after
    // a loan or a return at the desk.
    m_loans = new BiblioImprumutList(m_ctx, m_message, true, [this] { _reloadClient(); });
    ll->addWidget(m_loans);
    // The box stays hidden until setCititor() has a reader whose loans it can show.
    m_loansBox->hide();
    cl->addWidget(m_loansBox);
    cl->addStretch();

    connect(m_alege, &QPushButton::clicked, this, [this] { _alegeCititor(); });
    connect(m_inventar, &QLineEdit::textChanged, this, [this](const QString &t) { _cautaInventar(t); });
    // Return, which a barcode scanner commonly sends after the code, lends the book. setBusy()
    // disables the buttons but not this field, so the flag has to be tested here, or a second
    // Return would send a second loan.
    connect(m_inventar, &QLineEdit::returnPressed, this, [this] {
        if (!m_busy)
            _imprumuta();
    });
    connect(m_cauta, &QPushButton::clicked, this, [this] { _cautaCarte(); });
    connect(m_imprumuta, &QPushButton::clicked, this, [this] { _imprumuta(); });
    connect(m_returneaza, &QPushButton::clicked, this, [this] { _returneaza(); });
    connect(m_sugList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *it) { alegeSugestie(m_sugList->row(it)); });
    // Activation brings in the keyboard. Where a single click raises both signals, the first call
    // has already emptied m_sugestii, and the second fails the row check in alegeSugestie().
    connect(m_sugList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *it) { alegeSugestie(m_sugList->row(it)); });
    m_inventar->setFocus();
}

// Guards the time between a press and its answer: the three buttons go grey, and m_busy stops the
// Return key, which no disabled button covers. Each path that ends with the desk still on screen
// and an outcome in hand has to switch it off again.
void BiblioTabImprumutRetur::setBusy(bool on)
{
    m_busy = on;
    m_cauta->setEnabled(!on);
    m_imprumuta->setEnabled(!on);
    m_returneaza->setEnabled(!on);
}

// The one place where the desk's reader changes. The name, the button's text and the box of loans
// follow from it, and the loans are fetched without waiting for them.
void BiblioTabImprumutRetur::setCititor(const json::object &c)
{
    m_cititor = c;
    m_nume->setText(Biblio::text(c, "nume_complet"));
    m_alege->setText(QStringLiteral("Schimbă"));
    m_loansBox->show();
    _reloadClient();
}

QCoro::Task<> BiblioTabImprumutRetur::_alegeCititor()
{
    QPointer<BiblioTabImprumutRetur> self(this);
    auto pick = Biblio::pickClient(m_ctx, this);
    const std::optional<json::object> c = co_await std::move(pick);
    // Leaving the picker without a choice keeps the reader chosen before.
    if (self && c)
        setCititor(*c);
}

// Fetches the loans of the chosen reader in all states, returned ones included ("toate"). It is
// run on a change of reader, by the card list after a change, and by _imprumuta() and
// _returneaza(), which wait for its end.
QCoro::Task<> BiblioTabImprumutRetur::_reloadClient()
{
    // The desk can take a book back with no reader chosen, and this method still runs afterwards;
    // there is nothing to ask the server then.
    if (!m_cititor) {
        m_loans->setLoans({});
        co_return;
    }
    const qint64 id = Biblio::num(*m_cititor, "id_client");
    // These loads share m_loanLoads, so that when the reader is changed quickly the loans of the
    // former one do not land under the new name.
    auto get = Biblio::request(this, &m_loanLoads, [&api = m_ctx.api(), id] {
        return Biblioteca::Api(api).imprumuturi(QStringLiteral("toate"), id);
    });
    const auto r = co_await std::move(get);
    if (!r)
        co_return;
    if (r->ok()) {
        m_loans->setLoans(jr::objects(*r->value));
    } else {
        // The list stays as it was; the failure is said.
        m_message->showError(r->failure);
    }
    // Worked out from the list as it stands, after a failure too: if two loans were shown before a
    // failed load, they stay in sight and the empty text stays hidden.
    m_loansEmpty->setVisible(m_loans->loans().isEmpty());
    m_loans->setVisible(!m_loans->loans().isEmpty());
}

// Runs on a change of the field's text and offers matching copies once typing pauses. Code that
// fills the field itself blocks the signal, so that it does not end up here.
void BiblioTabImprumutRetur::_cautaInventar(const QString &text)
{
    m_timer.cancel();
    const QString t = text.trimmed();
    // An emptied field is answered at once, without the timer. The invalidation matters as much as
    // the clearing: a reply still on its way for the earlier text would otherwise bring the list
    // back under an empty field.
    if (t.isEmpty()) {
        m_sugLoads.invalidate();
        m_sugestii.clear();
        showSugestii();
        return;
    }
    // The text is captured as it was at the last keystroke. Typing "1", "12", "123" without a
    // pause cancels the first two timers and looks up "123" alone.
    m_timer.start([this, t] {
        auto find = Biblio::request(this, &m_sugLoads,
                                    [&api = m_ctx.api(), t] { return Biblioteca::Api(api).exemplarCauta(t); });
        // With `this` as context, the continuation is dropped if the tab is gone by the time the
        // reply arrives.
        QCoro::connect(std::move(find), this, [this](auto r) {
            if (!r)
                return;
            // A failure empties the suggestions, without a message.
            m_sugestii = r->ok() ? jr::objects(*r->value) : QList<json::object>();
            showSugestii();
        });
    });
}

// Rows are added in the order of m_sugestii, because alegeSugestie() uses the row number as an
// index into it.
void BiblioTabImprumutRetur::showSugestii()
{
    m_sugList->clear();
    for (const json::object &c : m_sugestii) {
        // Copies that are not free are listed too, with a grey icon and red text, and they can be
        // picked; whether they can be lent is left to the server's answer.
        const bool free = Biblio::copieLibera(c);
        auto *item = new QListWidgetItem(Icons::icon(QStringLiteral("bibBarcode"), free ? AppTheme::success : AppTheme::grey, 20),
                                         Biblio::sugestieTitlu(c) + u'\n' + Biblio::sugestieDetalii(c));
        item->setForeground(free ? AppTheme::textBody : AppTheme::darkRed);
        m_sugList->addItem(item);
    }
    m_sugList->setVisible(!m_sugestii.isEmpty());
}

void BiblioTabImprumutRetur::alegeSugestie(int row)
{
    if (row < 0 || row >= m_sugestii.size())
        return;
    m_timer.cancel();
    // The number is read before m_sugestii is cleared below, which destroys the object it comes
    // from.
    const QString inv = Biblio::text(m_sugestii.at(row), "inventar");
    // Stopping the timer covers a lookup that has not begun; this covers one already sent, whose
    // reply would open the list again after the pick.
    m_sugLoads.invalidate();
    m_sugestii.clear();
    {
        // setText() would emit textChanged, start a new lookup for the picked number and show
        // suggestions for it
        const QSignalBlocker block(m_inventar); // a pick only fills the field
        m_inventar->setText(inv);
    }
    // Called by hand because the blocked signal would otherwise have led here; with m_sugestii
    // empty it hides the list.
    showSugestii();
}

// Finds a copy by way of its title: pick the title, fetch it with its copies, keep those that can
// be lent, and put one inventory number into the field. Nothing is lent here; that takes the
// button or Return, as for a typed number.
QCoro::Task<> BiblioTabImprumutRetur::_cautaCarte()
{
    QPointer<BiblioTabImprumutRetur> self(this);
    auto pick = Biblio::pickTitlu(m_ctx, this);
    const std::optional<json::object> t = co_await std::move(pick);
    if (!self || !t)
        co_return;
    // A picked row without an id cannot be fetched, so the search ends quietly and the field keeps
    // its text.
    const std::optional<qint64> id = Biblio::numOpt(*t, "id_titlu");
    if (!id)
        co_return;
    const qint64 idTitlu = *id;
    auto get = Biblio::request(this, nullptr,
                               [&api = m_ctx.api(), idTitlu] { return Biblioteca::Api(api).titluGet(idTitlu); });
    const auto r = co_await std::move(get);
    if (!r || !answered(*r, m_message))
        co_return;
    const json::array *ex = jr::arrayAt(*r->value, "exemplare");
    // A reply without "exemplare" counts as a title with no copies and ends in the warning below.
    const QList<json::object> lendable = Biblio::copiiImprumutabile(ex ? jr::objects(*ex) : QList<json::object>());
    const QString titlu = Biblio::text(*t, "titlu");
    if (lendable.isEmpty()) {
        m_message->showWarning(QStringLiteral("Nicio copie disponibilă pentru împrumut la „") + titlu + QStringLiteral("\"."));
        co_return;
    }
    std::optional<json::object> copy;
    // With one lendable copy there is nothing to choose and its number goes straight into the
    // field; from two upwards the librarian picks, and picking none leaves the field as it was.
    if (lendable.size() == 1) {
        copy = lendable.first();
    } else {
        auto choose = Biblio::alegeCopie(this, lendable, titlu);
        copy = co_await std::move(choose);
        if (!self || !copy)
            co_return;
    }
    // As in alegeSugestie(), the filled-in number must not set off a lookup of its own. The block
    // lasts to the end of the method.
    const QSignalBlocker block(m_inventar);
    m_inventar->setText(Biblio::text(*copy, "inventar"));
}

// Turns what was typed or scanned into an inventory number for _imprumuta() and _returneaza(). An
// empty result has several causes, such as an empty field, no match or a dialog closed without a
// choice; m_alegereAnulata marks that last one so that the callers can stay silent.
QCoro::Task<std::optional<qint64>> BiblioTabImprumutRetur::_inventarDin(QString text)
{
    // Labels carry the barcode: the text is looked up, so that a scanned code
    // names its own copy and not the copy with that inventory number.
    QPointer<BiblioTabImprumutRetur> self(this);
    const QString t = text.trimmed();
    // Reset on each run, before the first exit. A flag left from an earlier cancelled choice would
    // swallow the warning due for an empty field now.
    m_alegereAnulata = false;
    if (t.isEmpty())
        co_return std::nullopt;
    auto find = Biblio::request(this, nullptr, [&api = m_ctx.api(), t] { return Biblioteca::Api(api).exemplarCauta(t); });
    const auto r = co_await std::move(find);
    if (!r)
        co_return std::nullopt;
    if (!r->ok())
        co_return Biblio::inventarDinText(t); // no lookup: the number as typed
    // The matching gives either one number, used as it is, or a list of copies to choose from.
    // With neither, the code is unknown and the result is empty.
    const Biblio::CopieCautata c = Biblio::rezolvaCod(t, jr::objects(*r->value));
    if (c.inventar)
        co_return c.inventar;
    if (c.deAles.isEmpty())
        co_return std::nullopt;
    auto choose = Biblio::alegeCopie(this, c.deAles, t);
    const std::optional<json::object> chosen = co_await std::move(choose);
    // The tab may have gone while the dialog was open, so this test has to come before the flag is
    // written.
    if (!self)
        co_return std::nullopt;
    if (!chosen) {
        m_alegereAnulata = true; // the librarian chose none: nothing to say
        co_return std::nullopt;
    }
    co_return Biblio::inventarDinText(Biblio::text(*chosen, "inventar"));
}

// Lends one copy to the chosen reader: resolve the field to an inventory number, send the loan,
// then fetch the reader's loans again. The desk is busy from the lookup to the end of the reload.
QCoro::Task<> BiblioTabImprumutRetur::_imprumuta()
{
    QPointer<BiblioTabImprumutRetur> self(this);
    // Checked before setBusy(true), so this exit has nothing to switch back on.
    if (!m_cititor) {
        m_message->showWarning(QStringLiteral("Alege întâi cititorul."));
        co_return;
    }
    // Set before the lookup, not just before the loan: the lookup waits on the server and perhaps
    // on a dialog, and a second press in that time would start a second loan.
    setBusy(true);
    auto resolve = _inventarDin(m_inventar->text());
    const std::optional<qint64> inv = co_await std::move(resolve);
    if (!self)
        co_return;
    if (!inv) {
        setBusy(false);
        // A choice the librarian closed needs no warning; the other causes of an empty number do.
        if (!m_alegereAnulata)
            m_message->showWarning(QStringLiteral("Introdu nr. de inventar."));
        co_return;
    }
    const qint64 idClient = Biblio::num(*m_cititor, "id_client");
    const qint64 inventar = *inv;
    auto lend = Biblio::request(this, nullptr, [&api = m_ctx.api(), idClient, inventar] {
        return Biblioteca::Api(api).imprumutNou(idClient, inventar);
    });
    const auto r = co_await std::move(lend);
    if (!r)
        co_return;
    if (r->ok()) {
        // clear() emits textChanged, and the empty branch of _cautaInventar() then stops the timer
        // and hides the suggestions. After a refusal the text is kept, so it can be corrected or
        // tried again.
        m_inventar->clear();
        m_message->showSuccess(QStringLiteral("Împrumut înregistrat."), 4000);
        // Waited for, so that the buttons come back only once the reload of the loans has
        // finished.
        auto reload = _reloadClient();
        co_await std::move(reload);
        if (!self)
            co_return;
    } else {
        m_message->showError(r->failure);
    }
    setBusy(false);
}

// Same path as _imprumuta(), but without a reader: the inventory number alone tells the server
// which loan ends, so a book can be taken back from whoever brings it.
QCoro::Task<> BiblioTabImprumutRetur::_returneaza()
{
    QPointer<BiblioTabImprumutRetur> self(this);
    setBusy(true);
    auto resolve = _inventarDin(m_inventar->text());
    const std::optional<qint64> inv = co_await std::move(resolve);
    if (!self)
        co_return;
    if (!inv) {
        setBusy(false);
        if (!m_alegereAnulata)
            m_message->showWarning(QStringLiteral("Introdu nr. de inventar pentru retur."));
        co_return;
    }
    const qint64 inventar = *inv;
    // The loan id stays empty here and the inventory number is sent, the reverse of the return
    // button on a loan card.
    auto ret = Biblio::request(this, nullptr, [&api = m_ctx.api(), inventar] {
        return Biblioteca::Api(api).retur(std::nullopt, inventar);
    });
    const auto r = co_await std::move(ret);
    if (!r)
        co_return;
    if (r->ok()) {
        m_inventar->clear();
        const json::value *woken = jr::member(*r->value, "rezervare_trezita");
        if (woken && !woken->is_null())
            m_message->showSuccess(QStringLiteral("Retur ok — există o rezervare în așteptare pe titlu!"), 6000);
        else
            m_message->showSuccess(QStringLiteral("Retur înregistrat."), 4000);
        // Refreshes the chosen reader's loans; with no reader it only empties a list that is still
        // hidden. The returned book may belong to someone else, in which case the list comes back
        // unchanged.
        auto reload = _reloadClient();
        co_await std::move(reload);
        if (!self)
            co_return;
    } else {
        m_message->showError(r->failure);
    }
    setBusy(false);
}

// --- "Împrumuturi" ---

namespace {
// One filter chip: `value` is the state kept in m_filtru and part of the chip's object name,
// `label` is the text on it.
struct Filtru {
    const char *value;
    const char *label;
};
// The chips appear in this order. The values are plain ASCII and the labels hold Romanian letters
// in UTF-8, which is why buildChips() converts the two differently.
const Filtru kFiltre[] = {{"active", "Active"}, {"intarziat", "Întârziate"}, {"returnat", "Returnate"}, {"toate", "Toate"}};
} // namespace

BiblioTabImprumuturi::BiblioTabImprumuturi(AppContext &ctx, MessageBar *message, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_message(message)
{
    setObjectName(QStringLiteral("bibTabImprumuturi"));
    auto *l = Layouts::vbox(this, {0, 8, 0, 0});
    m_chips = new QWidget;
    new FlowLayout(m_chips, 8);
    l->addWidget(m_chips);
    auto *row = new QHBoxLayout;
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("bibImprSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută după cititor sau titlu…"));
    m_search->addAction(Icons::icon(QStringLiteral("bibSearch"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    row->addWidget(m_search, 1);
    QToolButton *refresh = Biblio::iconButton(QStringLiteral("bibRefresh"), AppTheme::primary,
                                              QStringLiteral("Reîncarcă"), QStringLiteral("bibImprRefresh"));
    row->addWidget(refresh);
    l->addLayout(row);
    // Here the list gets false for fitContents and fills the tab, while the desk passes true and
    // lets its column do the scrolling.
    m_loans = new BiblioImprumutList(m_ctx, m_message, false, [this] { _reload(); });
    m_body = listBody(m_loans, QStringLiteral("Niciun împrumut."), QStringLiteral("bibImprGol"));
    l->addWidget(m_body, 1);
    buildChips();
    // Typing waits for a pause before it asks the server; Return and the refresh button load at
    // once.
    connect(m_search, &QLineEdit::textChanged, this, [this] { m_timer.start([this] { _reload(); }); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { _reload(); });
    connect(refresh, &QToolButton::clicked, this, [this] { _reload(); });
    _reload();
}

// Makes the chips anew instead of changing their state, so the marked one always follows m_filtru.
void BiblioTabImprumuturi::buildChips()
{
    auto *flow = static_cast<FlowLayout *>(m_chips->layout());
    // takeAt() gives up the layout item but does not delete the widget it holds, so both are
    // deleted, the widget first because the item is needed to reach it.
    while (QLayoutItem *it = flow->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    for (const Filtru &f : kFiltre) {
        const QString value = QString::fromLatin1(f.value);
        auto *chip = new ChoiceChip(QString::fromUtf8(f.label), AppTheme::primary, value == m_filtru);
        chip->setObjectName(QStringLiteral("bibImprChip_") + value);
        connect(chip, &QPushButton::clicked, this, [this, value] { setFiltru(value); });
        flow->addWidget(chip);
    }
}

// m_filtru is set first, since the rebuild and the reload both read it. The rebuild is queued
// because buildChips() deletes the very chip whose clicked signal is still running.
void BiblioTabImprumuturi::setFiltru(const QString &value)
{
    m_filtru = value;
    // Rebuilt after the click that asked for it has finished.
    QMetaObject::invokeMethod(
        this, [this] { buildChips(); }, Qt::QueuedConnection);
    _reload();
}

// Loads the list for the current chip and search text. The spinner takes the whole body meanwhile,
// and the last line picks the page from what the list then holds.
QCoro::Task<> BiblioTabImprumuturi::_reload()
{
    m_loading = true;
    m_body->setCurrentIndex(0);
    // "Active" is the server's own default: no state is sent.
    const QString stare = m_filtru == QLatin1String("active") ? QString() : m_filtru;
    const QString q = m_search->text().trimmed();
    // No reader is given, so the loans of all readers are searched. Chip, text and refresh all
    // start loads through m_loads, so that an earlier, slower reply does not replace a later one.
    auto get = Biblio::request(this, &m_loads, [&api = m_ctx.api(), stare, q] {
        return Biblioteca::Api(api).imprumuturi(stare, std::nullopt, q);
    });
    const auto r = co_await std::move(get);
    // Leaving here keeps the spinner and m_loading as they are; they are settled by a load that
    // comes back with an outcome.
    if (!r)
        co_return;
    if (r->ok())
        m_loans->setLoans(jr::objects(*r->value));
    else
        m_message->showError(r->failure);
    m_loading = false;
    // After a failure this counts the earlier loans, so a list that was full is shown again under
    // the error message.
    m_body->setCurrentIndex(m_loans->loans().isEmpty() ? 1 : 2);
}

// --- "Seturi" ---

BiblioTabSeturi::BiblioTabSeturi(AppContext &ctx, MessageBar *message, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_message(message)
{
    setObjectName(QStringLiteral("bibTabSeturi"));
    auto *l = Layouts::vbox(this, {0, 8, 0, 0});
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *inner = new QWidget;
    m_list = Layouts::vbox(inner, {0, 0, 0, 80}, 8);
    // The stretch keeps the cards at the top and stays the last item for good. show() relies on
    // it: it removes items until one is left and inserts before that one.
    m_list->addStretch();
    scroll->setWidget(inner);
    m_body = listBody(scroll, QStringLiteral("Niciun set. Creează un pachet de titluri."), QStringLiteral("bibSeturiGol"));
    l->addWidget(m_body, 1);
    auto *add = new Biblio::FloatingButton(QStringLiteral("bibPlus"), QStringLiteral("Set nou"), QStringLiteral("bibSetNou"), this);
    // The local button named `add` hides the method of the same name, hence this->add().
    connect(add, &QPushButton::clicked, this, [this] { this->add(); });
    _reload();
}

// Fetches the sets and redraws the cards. A failure leaves m_seturi untouched, so the earlier sets
// come back in sight under the message.
QCoro::Task<> BiblioTabSeturi::_reload()
{
    m_loading = true;
    m_body->setCurrentIndex(0);
    auto get = Biblio::request(this, &m_loads, [&api = m_ctx.api()] { return Biblioteca::Api(api).seturi(); });
    const auto r = co_await std::move(get);
    if (!r)
        co_return;
    if (r->ok())
        m_seturi = jr::objects(*r->value);
    else
        m_message->showError(r->failure);
    // Cleared before show(), which would otherwise choose the spinner page.
    m_loading = false;
    show();
}

// Redraws the cards from m_seturi. The name hides QWidget::show() for code that holds this type,
// so a call here rebuilds the list and does not change the visibility of the tab.
void BiblioTabSeturi::show()
{
    // With three cards the layout counts four items; the loop removes from the front until the
    // stretch alone remains.
    while (m_list->count() > 1) {
        QLayoutItem *it = m_list->takeAt(0);
        delete it->widget();
        delete it;
    }
    for (int i = 0; i < m_seturi.size(); ++i) {
        const json::object &s = m_seturi.at(i);
        auto *row = new QFrame;
        row->setObjectName(QStringLiteral("bibSet_%1").arg(i));
        AppTheme::setRole(row, "card");
        auto *rl = Layouts::hbox(row, {14, 8, 8, 8});
        auto *icon = Icons::label(QStringLiteral("bibBook"), AppTheme::indigo, 24);
        rl->addWidget(icon);
        auto *texts = Layouts::vbox(nullptr, 2);
        texts->addWidget(plainLabel(Biblio::text(s, "nume"), QStringLiteral("font-weight: bold;"), QStringLiteral("bibSetNume")));
        texts->addWidget(plainLabel(Biblio::setSubtitlu(s), AppTheme::css(QStringLiteral("color: {textSecondary};")),
                                    QStringLiteral("bibSetSubtitlu")));
        rl->addLayout(texts, 1);
        auto *lend = new QPushButton(QStringLiteral("Împrumută"));
        lend->setObjectName(QStringLiteral("bibSetImprumuta"));
        AppTheme::setRole(lend, "secondary");
        lend->setIcon(Icons::icon(QStringLiteral("bibArrows"), AppTheme::primary, 16));
        QToolButton *edit = Biblio::iconButton(QStringLiteral("bibPencil"), AppTheme::primary,
                                               QStringLiteral("Editează"), QStringLiteral("bibSetEdit"));
        QToolButton *del = Biblio::iconButton(QStringLiteral("bibBin"), AppTheme::darkRed, QStringLiteral("Șterge"),
                                              QStringLiteral("bibSetSterge"));
        // The buttons remember a position in m_seturi. That holds because the cards are rebuilt
        // whenever the list is replaced; the methods called check the range once more.
        connect(lend, &QPushButton::clicked, this, [this, i] { imprumuta(i); });
        connect(edit, &QToolButton::clicked, this, [this, i] { this->edit(i); });
        connect(del, &QToolButton::clicked, this, [this, i] { remove(i); });
        rl->addWidget(lend);
        rl->addWidget(edit);
        rl->addWidget(del);
        // Inserts before the stretch: the first card finds a count of 1 and goes to 0, the second
        // finds 2 and goes to 1, so the cards keep the order of m_seturi.
        m_list->insertWidget(m_list->count() - 1, row);
    }
    m_body->setCurrentIndex(m_loading ? 0 : m_seturi.isEmpty() ? 1 : 2);
}

// The coroutine takes the set by value, so a reload during its waits does not affect the set being
// lent. The same holds for edit() and remove().
void BiblioTabSeturi::imprumuta(int row)
{
    if (row >= 0 && row < m_seturi.size())
        _imprumutaSet(m_seturi.at(row));
}

void BiblioTabSeturi::edit(int row)
{
    if (row >= 0 && row < m_seturi.size())
        _editorSet(m_seturi.at(row));
}

void BiblioTabSeturi::remove(int row)
{
    if (row >= 0 && row < m_seturi.size())
        _sterge(m_seturi.at(row));
}

// No set at all means a new one: the editor starts empty and the body is built without an id.
void BiblioTabSeturi::add() { _editorSet(std::nullopt); }

QCoro::Task<> BiblioTabSeturi::_sterge(json::object set)
{
    QPointer<BiblioTabSeturi> self(this);
    // A set goes only after a question.
    auto ask = intreaba(this, QStringLiteral("bibSetStergeDialog"), QStringLiteral("Ștergi setul?"),
                        QStringLiteral("Setul „") + Biblio::text(set, "nume") + QStringLiteral("\" va fi șters."),
                        QStringLiteral("Șterge"));
    const bool yes = co_await std::move(ask);
    if (!self || !yes)
        co_return;
    const qint64 id = Biblio::num(set, "id_set");
    auto del = Biblio::request(this, nullptr, [&api = m_ctx.api(), id] { return Biblioteca::Api(api).setDel(id); });
    const auto r = co_await std::move(del);
    // Success has no message of its own; the card disappears with the reload.
    if (r && answered(*r, m_message))
        _reload();
}

// Lends a whole set to one reader in a single request. The sets themselves do not change by it, so
// there is no reload.
QCoro::Task<> BiblioTabSeturi::_imprumutaSet(json::object set)
{
    QPointer<BiblioTabSeturi> self(this);
    auto pick = Biblio::pickClient(m_ctx, this);
    const std::optional<json::object> c = co_await std::move(pick);
    if (!self || !c)
        co_return;
    const qint64 idSet = Biblio::num(set, "id_set");
    const qint64 idClient = Biblio::num(*c, "id_client");
    auto lend = Biblio::request(this, nullptr, [&api = m_ctx.api(), idSet, idClient] {
        return Biblioteca::Api(api).imprumutSet(idSet, idClient);
    });
    const auto r = co_await std::move(lend);
    if (!r || !answered(*r, m_message))
        co_return;
    // An accepted request may still have lent just part of the set. rezultatSet() makes the text
    // from the reply and the reader's name, and `complet` decides between a success that fades
    // after six seconds and a warning.
    const Biblio::RezultatSet res = Biblio::rezultatSet(*r->value, Biblio::text(*c, "nume_complet"));
    if (res.complet)
        m_message->showSuccess(res.text, 6000);
    else
        m_message->showWarning(res.text);
}

// Edits a set, or makes one when none is given. The titles live in a shared list that the dialog's
// buttons change in memory; the server hears of them only when the save button sends the whole set
// at once.
QCoro::Task<> BiblioTabSeturi::_editorSet(std::optional<json::object> set)
{
    QPointer<BiblioTabSeturi> self(this);
    // Shared between this coroutine and the handlers of the dialog, so that adding, removing,
    // redrawing and saving work on the same list.
    auto titluri = std::make_shared<QList<json::object>>();
    // The row in the tab is not enough to edit from: the titles are fetched fresh, before the
    // dialog is made, so a failure here opens nothing.
    if (set) {
        const qint64 id = Biblio::num(*set, "id_set");
        auto get = Biblio::request(this, nullptr, [&api = m_ctx.api(), id] { return Biblioteca::Api(api).setGet(id); });
        const auto r = co_await std::move(get);
        if (!r)
            co_return;
        if (!r->ok()) {
            // Saving an editor without the set's titles would empty the set.
            m_message->showError(r->failure);
            co_return;
        }
        if (const json::array *a = jr::arrayAt(*r->value, "titluri"))
            *titluri = jr::objects(*a);
    }
    QDialog *d = Biblio::makeDialog(this, QStringLiteral("bibSetEditor"),
                                    set ? QStringLiteral("Editează set") : QStringLiteral("Set nou"), 480);
    auto *l = static_cast<QVBoxLayout *>(d->layout());
    // Makes a label with its field and returns the field. Capturing by reference is fine because
    // it is called just below, before the coroutine waits again.
    auto field = [&](const char *name, const QString &label, const QString &value) {
        QLabel *lab = plainLabel(label, QString(), QString());
        AppTheme::setRole(lab, "fieldLabel");
        l->addWidget(lab);
        auto *e = new QLineEdit(value);
        e->setObjectName(QString::fromLatin1(name));
        lab->setBuddy(e);
        l->addWidget(e);
        return e;
    };
    QLineEdit *nume = field("bibSetEdNume", QStringLiteral("Nume set (ex. „Manuale clasa V\")"),
                            set ? Biblio::text(*set, "nume") : QString());
    QLineEdit *descriere = field("bibSetEdDescriere", QStringLiteral("Descriere (opțional)"),
                                 set ? Biblio::text(*set, "descriere") : QString());
    auto *head = new QHBoxLayout;
    head->addWidget(plainLabel(QStringLiteral("Titluri în set"), QStringLiteral("font-weight: bold;"), QString()), 1);
    auto *addTitle = new QPushButton(QStringLiteral("Adaugă titlu"));
    addTitle->setObjectName(QStringLiteral("bibSetEdAdauga"));
    AppTheme::setRole(addTitle, "text");
    addTitle->setIcon(Icons::icon(QStringLiteral("bibPlus"), AppTheme::primary, 16));
    head->addWidget(addTitle);
    l->addLayout(head);
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("bibSetEdTitluri"));
    list->setFixedHeight(200);
    l->addWidget(list);
    QLabel *error = Biblio::dialogError(QStringLiteral("bibSetEdEroare"));
    l->addWidget(error);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    no->setObjectName(QStringLiteral("bibSetEdRenunta"));
    AppTheme::setRole(no, "text");
    auto *save = new QPushButton(QStringLiteral("Salvează"));
    save->setObjectName(QStringLiteral("bibSetEdSalveaza"));
    save->setDefault(true);
    row->addWidget(no);
    row->addWidget(save);
    l->addLayout(row);

    // Held through a shared pointer because three places need the same function: the first
    // filling, the handler that adds a title, and the remove buttons that the function itself
    // creates.
    auto refill = std::make_shared<std::function<void()>>();
    // The list redraws itself after a removal; a weak reference keeps it from owning itself.
    *refill = [list, titluri, weak = std::weak_ptr<std::function<void()>>(refill)] {
        // Clearing the list also deletes the row widgets, the remove buttons among them. That is
        // why a removal may not redraw directly from its own click.
        list->clear();
        if (titluri->isEmpty()) {
            list->addItem(QStringLiteral("Niciun titlu. Adaugă din căutare."));
            // Without flags the hint cannot be selected or clicked as if it were a title.
            list->item(0)->setFlags(Qt::NoItemFlags);
            return;
        }
        for (int i = 0; i < titluri->size(); ++i) {
            auto *item = new QListWidgetItem;
            list->addItem(item);
            auto *w = new QWidget;
            auto *wl = Layouts::hbox(w, {6, 0, 0, 0});
            QLabel *t = plainLabel(Biblio::text(titluri->at(i), "titlu"), QString(), QStringLiteral("bibSetEdTitlu"));
            wl->addWidget(t, 1);
            QToolButton *x = Biblio::iconButton(QStringLiteral("bibClose"), AppTheme::darkRed,
                                                QStringLiteral("Scoate din set"), QStringLiteral("bibSetEdScoate"));
            // A removal goes by title id and not by row, so it stays right whatever has happened
            // to the positions since the row was drawn.
            const qint64 id = Biblio::num(titluri->at(i), "id_titlu");
            QObject::connect(x, &QToolButton::clicked, list, [list, titluri, weak, id] {
                titluri->removeIf([id](const json::object &o) { return Biblio::num(o, "id_titlu") == id; });
                // Queued so that the redraw starts after the click handler has returned; it
                // deletes the button that was clicked. With `list` as context the call is dropped
                // if the dialog is destroyed first.
                QMetaObject::invokeMethod(
                    list,
                    [weak] {
                        if (auto re = weak.lock())
                            (*re)();
                    },
                    Qt::QueuedConnection);
            });
            wl->addWidget(x);
            item->setSizeHint(QSize(0, 34));
            list->setItemWidget(item, w);
        }
    };
    (*refill)();
    QPointer<QDialog> dp(d);
    // This connection holds `refill` strongly for as long as the dialog lives, which is what lets
    // the weak references in the remove buttons be locked.
    connect(addTitle, &QPushButton::clicked, d, [ctx = &m_ctx, d, titluri, refill] {
        // The lambda captures nothing and takes its data as parameters: a coroutine copies
        // parameters into its frame, while captures belong to the lambda object, which is gone
        // when the handler returns, long before the pick is made.
        auto pick = [](AppContext *c, QDialog *dlg, std::shared_ptr<QList<json::object>> ts,
                       std::shared_ptr<std::function<void()>> re) -> QCoro::Task<> {
            QPointer<QDialog> alive(dlg);
            auto p = Biblio::pickTitlu(*c, dlg);
            const std::optional<json::object> t = co_await std::move(p);
            if (!alive || !t)
                co_return;
            const qint64 id = Biblio::num(*t, "id_titlu");
            const bool there = std::any_of(ts->begin(), ts->end(),
                                           [id](const json::object &o) { return Biblio::num(o, "id_titlu") == id; });
            // A title already in the set is left out silently, so picking 7 for a set of 3 and 7
            // changes nothing.
            if (!there) {
                ts->append(*t);
                (*re)();
            }
        };
        pick(ctx, d, titluri, refill);
    });
    connect(no, &QPushButton::clicked, d, &QDialog::reject);
    const std::optional<json::value> idSet = set ? std::optional<json::value>(*jr::member(*set, "id_set")) : std::nullopt;
    connect(save, &QPushButton::clicked, d, [api = &m_ctx.api(), d, nume, descriere, titluri, idSet, error, save] {
        // Built like the pick above, with parameters in place of captures. The titles come by
        // value, so what is saved is the list at the moment of the click.
        auto run = [](ApiService *a, QDialog *dlg, QString n, QString desc, QList<json::object> ts,
                      std::optional<json::value> id, QLabel *err, QPushButton *btn) -> QCoro::Task<> {
            QPointer<QDialog> alive(dlg);
            // Spaces alone do not make a name. The test comes before the button is disabled, so
            // the dialog stays ready for another try.
            if (n.trimmed().isEmpty()) {
                err->setStyleSheet(AppTheme::css(QStringLiteral("color: {warningDark}; font-size: 13pt;")));
                err->setText(QStringLiteral("Numele setului e obligatoriu."));
                err->show();
                co_return;
            }
            err->hide();
            // Keeps a second click from saving the set twice while the first request is under way.
            btn->setEnabled(false);
            const json::object body = Biblio::setBody(id, n, desc, ts);
            auto call = Biblio::request(dlg, nullptr, [a, body] { return Biblioteca::Api(*a).setSave(body); });
            const auto r = co_await std::move(call);
            if (!r || !alive)
                co_return;
            // Past the test for a living dialog, the label and the button are still there to be
            // used, as they are its children.
            btn->setEnabled(true);
            // A refusal leaves the dialog open with the name, description and titles as entered.
            if (!r->ok()) {
                err->setStyleSheet(AppTheme::css(QStringLiteral("color: {error}; font-size: 13pt;")));
                err->setText(r->failure);
                err->show();
                co_return;
            }
            // Ends the wait of _editorSet(), which then loads the sets again.
            dlg->accept();
        };
        run(api, d, nume->text(), descriere->text(), *titluri, idSet, error, save);
    });
    nume->setFocus();
    auto wait = Biblio::awaitDialog(d);
    co_await std::move(wait);
    // The outcome of the dialog is not looked at, so the sets are fetched again after a cancel as
    // well.
    if (self)
        _reload();
}

// --- "Rezervări" ---

BiblioTabRezervari::BiblioTabRezervari(AppContext &ctx, MessageBar *message, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_message(message)
{
    setObjectName(QStringLiteral("bibTabRezervari"));
    auto *l = Layouts::vbox(this, {0, 8, 0, 0});
    auto *row = new QHBoxLayout;
    m_chips = new QWidget;
    new FlowLayout(m_chips, 8);
    row->addWidget(m_chips, 1);
    QToolButton *refresh = Biblio::iconButton(QStringLiteral("bibRefresh"), AppTheme::primary,
                                              QStringLiteral("Reîncarcă"), QStringLiteral("bibRezRefresh"));
    row->addWidget(refresh, 0, Qt::AlignTop);
    l->addLayout(row);
    m_view = new BiblioCardList(QStringLiteral("bibRezervariList"), false);
    m_body = listBody(m_view, QStringLiteral("Nicio rezervare."), QStringLiteral("bibRezGol"));
    l->addWidget(m_body, 1);
    auto *add = new Biblio::FloatingButton(QStringLiteral("bibPlus"), QStringLiteral("Rezervare"),
                                           QStringLiteral("bibRezNoua"), this);
    connect(add, &QPushButton::clicked, this, [this] { this->add(); });
    connect(refresh, &QToolButton::clicked, this, [this] { _reload(); });
    // Follows the order in which show() adds the buttons: 0 lends the reserved title, the other
    // one cancels.
    connect(m_view, &BiblioCardList::buttonClicked, this, [this](int r, int b) {
        if (b == 0)
            onoreaza(r);
        else
            anuleaza(r);
    });
    buildChips();
    _reload();
}

void BiblioTabRezervari::buildChips()
{
    auto *flow = static_cast<FlowLayout *>(m_chips->layout());
    while (QLayoutItem *it = flow->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    // Two chips, active ones first; the one equal to m_toate is marked.
    for (bool toate : {false, true}) {
        auto *chip = new ChoiceChip(toate ? QStringLiteral("Toate") : QStringLiteral("Doar active"), AppTheme::primary,
                                    toate == m_toate);
        chip->setObjectName(toate ? QStringLiteral("bibRezToate") : QStringLiteral("bibRezActive"));
        connect(chip, &QPushButton::clicked, this, [this, toate] { setToate(toate); });
        flow->addWidget(chip);
    }
}

// The same order as in setFiltru(): the choice is stored first, then the chips are rebuilt after
// the click, since the rebuild deletes the chip that sent it.
void BiblioTabRezervari::setToate(bool toate)
{
    m_toate = toate;
    QMetaObject::invokeMethod(
        this, [this] { buildChips(); }, Qt::QueuedConnection);
    _reload();
}

QCoro::Task<> BiblioTabRezervari::_reload()
{
    m_loading = true;
    m_body->setCurrentIndex(0);
    // An empty state stands for the chip with the active reservations; "toate" asks for them all.
    const QString stare = m_toate ? QStringLiteral("toate") : QString();
    auto get = Biblio::request(this, &m_loads,
                               [&api = m_ctx.api(), stare] { return Biblioteca::Api(api).rezervari(stare); });
    const auto r = co_await std::move(get);
    if (!r)
        co_return;
    if (r->ok())
        m_rezervari = jr::objects(*r->value);
    else
        m_message->showError(r->failure);
    m_loading = false;
    show();
}

// Turns m_rezervari into cards in the same order, so that a reported row is an index into it. As
// in the sets tab, the name hides QWidget::show().
void BiblioTabRezervari::show()
{
    QList<BiblioCard> cards;
    for (const json::object &r : m_rezervari) {
        BiblioCard c;
        // The state "disponibila" changes just the icon and its colour. Whether the reservation
        // can be honoured depends on the number in "disp", so the bell alone does not switch the
        // button on.
        const bool gata = Biblio::text(r, "stare") == QLatin1String("disponibila");
        c.icon = gata ? QStringLiteral("bibBell") : QStringLiteral("bibBookmark");
        c.iconColor = gata ? AppTheme::success : AppTheme::warningDark;
        c.title = Biblio::text(r, "denumire_titlu");
        c.subtitle = Biblio::rezervareSubtitlu(r);
        // The last value applies the test that onoreaza() repeats: with "disp" at 0 it is false,
        // with 1 or more it is true.
        c.buttons << BiblioCard::Button{QStringLiteral("bibArrows"), AppTheme::primary,
                                        QStringLiteral("Onorează (împrumută)"), Biblio::num(r, "disp") >= 1};
        c.buttons << BiblioCard::Button{QStringLiteral("bibBin"), AppTheme::darkRed, QStringLiteral("Anulează")};
        cards << c;
    }
    m_view->setCards(std::move(cards));
    m_body->setCurrentIndex(m_loading ? 0 : m_rezervari.isEmpty() ? 1 : 2);
}

void BiblioTabRezervari::onoreaza(int row)
{
    // Only a title with a free copy can be lent.
    if (row >= 0 && row < m_rezervari.size() && Biblio::num(m_rezervari.at(row), "disp") >= 1)
        _onoreaza(m_rezervari.at(row));
}

void BiblioTabRezervari::anuleaza(int row)
{
    if (row >= 0 && row < m_rezervari.size())
        _anuleaza(m_rezervari.at(row));
}

void BiblioTabRezervari::add() { _adauga(); }

// One request both honours the reservation and creates the loan, so the card needs no second call,
// only a reload.
QCoro::Task<> BiblioTabRezervari::_onoreaza(json::object rez)
{
    const qint64 id = Biblio::num(rez, "id_rezervare");
    auto call = Biblio::request(this, nullptr,
                                [&api = m_ctx.api(), id] { return Biblioteca::Api(api).rezervareOnoreaza(id); });
    const auto r = co_await std::move(call);
    if (r && answered(*r, m_message, QStringLiteral("Rezervare onorată — împrumut creat.")))
        _reload();
}

QCoro::Task<> BiblioTabRezervari::_anuleaza(json::object rez)
{
    QPointer<BiblioTabRezervari> self(this);
    // A reservation is cancelled only after a question.
    auto ask = intreaba(this, QStringLiteral("bibRezAnuleazaDialog"), QStringLiteral("Anulezi rezervarea?"),
                        QStringLiteral("Rezervarea pentru „") + Biblio::text(rez, "denumire_titlu") + QStringLiteral("\" (")
                            + Biblio::text(rez, "nume_client") + QStringLiteral(") va fi anulată."),
                        QStringLiteral("Anulează rezervarea"));
    const bool yes = co_await std::move(ask);
    if (!self || !yes)
        co_return;
    const qint64 id = Biblio::num(rez, "id_rezervare");
    auto call = Biblio::request(this, nullptr,
                                [&api = m_ctx.api(), id] { return Biblioteca::Api(api).rezervareAnuleaza(id); });
    const auto r = co_await std::move(call);
    // As with a deleted set, success is told by the reloaded list and not by a message.
    if (r && answered(*r, m_message))
        _reload();
}

// Asks for the reader, then for the title. Leaving either picker ends the method before a request
// is sent, so no half-made reservation can remain.
QCoro::Task<> BiblioTabRezervari::_adauga()
{
    QPointer<BiblioTabRezervari> self(this);
    auto pc = Biblio::pickClient(m_ctx, this);
    const std::optional<json::object> c = co_await std::move(pc);
    if (!self || !c)
        co_return;
    auto pt = Biblio::pickTitlu(m_ctx, this);
    const std::optional<json::object> t = co_await std::move(pt);
    // Tested again after the second picker, because the tab may have been closed during either
    // wait.
    if (!self || !t)
        co_return;
    const qint64 idClient = Biblio::num(*c, "id_client");
    const qint64 idTitlu = Biblio::num(*t, "id_titlu");
    auto call = Biblio::request(this, nullptr, [&api = m_ctx.api(), idClient, idTitlu] {
        return Biblioteca::Api(api).rezervareNou(idClient, idTitlu);
    });
    const auto r = co_await std::move(call);
    if (r && answered(*r, m_message, QStringLiteral("Rezervare adăugată.")))
        _reload();
}

// --- the screen ---

BiblioCirculatieScreen::BiblioCirculatieScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    const Biblio::Page page = Biblio::makePage(m_ctx, this, QStringLiteral("bibCirculatieScreen"), QStringLiteral("Circulație"));
    // The bar belongs to the page and is lent to the tabs, so a message stays in sight when the
    // tab that raised it is replaced.
    m_message = page.message;
    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("bibCircTabs"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->addTab(Icons::icon(QStringLiteral("bibArrows"), Qt::white, 18), QStringLiteral("Împrumut / Retur"));
    m_tabs->addTab(Icons::icon(QStringLiteral("bibBook"), Qt::white, 18), QStringLiteral("Împrumuturi"));
    m_tabs->addTab(Icons::icon(QStringLiteral("bibCopy"), Qt::white, 18), QStringLiteral("Seturi"));
    m_tabs->addTab(Icons::icon(QStringLiteral("bibBookmark"), Qt::white, 18), QStringLiteral("Rezervări"));
    page.body->addWidget(m_tabs);
    // Made without a parent; addLayout() below hands it to the page. It holds the current tab and
    // nothing else.
    m_host = Layouts::vbox(nullptr, {0, 0, 0, 0});
    page.body->addLayout(m_host, 1);
    // Connected after the tabs are added and m_host exists: the first addTab() on an empty bar
    // already emits currentChanged, and showTab() would then run without a host. The first tab is
    // therefore shown by hand on the next line.
    connect(m_tabs, &QTabBar::currentChanged, this, &BiblioCirculatieScreen::showTab);
    showTab(0);
}

// Replaces the content under the bar with a newly made tab, so its constructor loads fresh data
// where it loads any, and typed text or a chosen reader is gone after a switch.
void BiblioCirculatieScreen::showTab(int index)
{
    // A tab keeps nothing once another is shown.
    if (m_tab) {
        m_host->removeWidget(m_tab);
        // Leaving the layout does not hide a widget, and deleteLater() waits for the event loop;
        // unhidden, the old tab would still be painted until then.
        m_tab->hide();
        // From here on the old tab's coroutines may wake after it is gone, which is what their
        // tests of `self` and of an empty reply are for.
        m_tab->deleteLater();
    }
    switch (index) {
    case 1:
        m_tab = new BiblioTabImprumuturi(m_ctx, m_message);
        break;
    case 2:
        m_tab = new BiblioTabSeturi(m_ctx, m_message);
        break;
    case 3:
        m_tab = new BiblioTabRezervari(m_ctx, m_message);
        break;
    // Index 0 comes here, as does a number without a tab, so the desk is what shows in doubt.
    default:
        m_tab = new BiblioTabImprumutRetur(m_ctx, m_message);
        break;
    }
    m_host->addWidget(m_tab, 1);
    // True when the call did not come from the bar. The signal is blocked because currentChanged
    // would lead back here and build the same tab a second time.
    if (m_tabs->currentIndex() != index) {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
}
