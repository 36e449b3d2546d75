/*
 * Shows the year's national and local amounts as two lists of cards, and lets the local ones be
 * added, edited and deleted. A load puts both lists into the shared state and its change signal
 * makes refresh rebuild the cards, so the cards hold no state of their own. Adding and editing
 * share one dialog, which sends the value itself; the tab reloads once the dialog is accepted.
 * Deleting goes through the base class's command, which reloads on success. The record id decides
 * between the two uses of the dialog: below 1 means a new value.
 */
#include "modules/burse/screens/burse_valori_tab.h"

#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "modules/burse/burse_api.h"
#include "modules/burse/burse_records.h"
#include "modules/burse/screens/burse_screen.h"
#include "modules/burse/screens/burse_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/trimite_mesaj_dialog.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Falls back only when the field gives no whole number. The range is not checked, so callers must
// cope with a month outside 1 to 12.
int monthOr(const json::object &v, std::string_view key, int fallback)
{
    const std::optional<qint64> m = Burse::whole(v, key);
    return m ? int(*m) : fallback;
}

// Gives 0 both for no record and for a record without a usable id; the dialog takes either as a
// new value.
qint64 valoareId(const std::optional<json::object> &v)
{
    return v ? Burse::whole(*v, "id_burse_valori_cl").value_or(0) : 0;
}

// A month out of range is shown as its number: 13 gives "13", while 9 gives the ninth month's
// name.
QString monthName(int m) { return m >= 1 && m <= 12 ? Burse::numeLuna(m) : QString::number(m); }

QWidget *bandOf(const QString &name, const QString &title, const QString &bg, const QString &fg, QPushButton *action)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    // A plain QWidget paints a style sheet background only with this attribute set.
    w->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the background and radius do not spread to the label
    // and button inside. The colours come in as theme placeholders such as {warningTint} and are
    // put in before AppTheme::css reads the text.
    w->setStyleSheet(AppTheme::css(QStringLiteral("QWidget#%1 { background: %2; border-radius: 6px; }").arg(name, bg)));
    auto *l = Layouts::hbox(w, {12, 6, 8, 6});
    l->addWidget(plainLabel(title, AppTheme::css(QStringLiteral("font-weight: bold; color: %1;").arg(fg))), 1);
    l->addWidget(action);
    return w;
}

void clear(QVBoxLayout *l)
{
    // takeAt hands the item over to the caller, so it is deleted here, and deleting it does not
    // delete its widget. The widget goes by deleteLater because a redraw can start from a signal
    // still being handled by a child of the card. Only widgets placed directly in the layout are
    // removed, which is all that refresh puts there.
    while (QLayoutItem *it = l->takeAt(0)) {
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
}

} // namespace

ValoriTab::ValoriTab(BurseScreen &screen)
    : BurseTab(screen, QStringLiteral("burseTabValori"))
{
    // Must come before the tab's own page is added: it creates the stack and takes indexes 0 and
    // 1.
    statePages(QStringLiteral("valoriFaraAni"));
    auto *scroll = Layouts::scrollArea();
    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {12, 10, 12, 10}, 8);
    auto *mesaj = new QPushButton(Icons::icon(QStringLiteral("mail"), AppTheme::warningDark, 18),
                                  QStringLiteral("Mesaj administrator"));
    mesaj->setObjectName(QStringLiteral("valoriMesaj"));
    AppTheme::setRole(mesaj, "text");
    connect(mesaj, &QPushButton::clicked, this, &ValoriTab::_mesajAdministrator);
    cl->addWidget(bandOf(QStringLiteral("valoriBandNat"), QStringLiteral("Valori NAȚIONALE — informativ (doar vizualizare)"),
                         QStringLiteral("{warningTint}"), QStringLiteral("{warningDark}"), mesaj));
    QLabel *note = plainLabel(QStringLiteral("ℹ️ Valorile naționale se administrează centralizat de administratorul platformei "
                                             "(pentru toate județele). Aici doar le vizualizezi."),
                              AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
    note->setWordWrap(true);
    cl->addWidget(note);
    // Left empty here; refresh fills and empties this layout and the local one below, while the
    // bands around them stay for the tab's whole life.
    m_nationale = new QVBoxLayout;
    cl->addLayout(m_nationale);
    cl->addSpacing(8);
    auto *adauga = new QPushButton(Icons::icon(QStringLiteral("bursePlus"), AppTheme::primary, 18), QStringLiteral("Adaugă"));
    adauga->setObjectName(QStringLiteral("valoriAdauga"));
    AppTheme::setRole(adauga, "text");
    // No record means a new value; the card's edit button passes its own record instead.
    connect(adauga, &QPushButton::clicked, this, [this] { _editValoare(std::nullopt); });
    cl->addWidget(bandOf(QStringLiteral("valoriBandLoc"), QStringLiteral("Contribuție CONSILIU LOCAL — unitatea ta"),
                         QStringLiteral("{primaryTint}"), QStringLiteral("{primary}"), adauga));
    m_locale = new QVBoxLayout;
    cl->addLayout(m_locale);
    cl->addStretch();
    scroll->setWidget(content);
    // Becomes page 2, the index refresh switches to.
    m_pages->addWidget(scroll);
    connect(&m_state, &BurseState::valoriChanged, this, &ValoriTab::refresh);
    resetWithYear(m_state.loadingValori);
    // Draws what the state holds already. It has to be last, since it uses the stack and both
    // layouts.
    refresh();
}

// Builds one row for a national or local value. The index serves only to make the object names
// distinct, so a card's names follow its place in the list and not its record.
QWidget *ValoriTab::card(const json::object &v, bool local, int index)
{
    auto *w = new QFrame;
    // The first local card is "localCard0", and its parts add a suffix, as in "localCard0Titlu".
    w->setObjectName(QStringLiteral("%1Card%2").arg(local ? QStringLiteral("local") : QStringLiteral("national")).arg(index));
    AppTheme::setRole(w, "card");
    auto *l = Layouts::hbox(w, {12, 6, 8, 6});
    auto *texts = new QVBoxLayout;
    texts->addWidget(plainLabel(jr::text(v, "tip_bursa", QStringLiteral("—")), QStringLiteral("font-weight: 600;"),
                                w->objectName() + QStringLiteral("Titlu")));
    // Missing months read as 1 and 12, so a record without them is shown as covering the whole
    // year. The two names are filled in by one arg call and the year by the next, which takes the
    // remaining %3.
    texts->addWidget(plainLabel(QStringLiteral("%1 – %2 %3")
                                    .arg(monthName(monthOr(v, "luna_start", 1)), monthName(monthOr(v, "luna_stop", 12)))
                                    .arg(m_state.idAnul.value_or(0)),
                                AppTheme::css(QStringLiteral("color: {grey};")), w->objectName() + QStringLiteral("Luni")));
    l->addLayout(texts, 1);
    l->addWidget(plainLabel(Burse::lei(Burse::amount(v, "valoare")) + QStringLiteral(" lei"),
                            AppTheme::css(QStringLiteral("color: {success}; font-weight: bold;")),
                            w->objectName() + QStringLiteral("Valoare")));
    // National cards get no buttons, which is what keeps them read only in this tab.
    if (local) {
        auto *edit = new QToolButton;
        edit->setObjectName(w->objectName() + QStringLiteral("Edit"));
        edit->setIcon(Icons::icon(QStringLiteral("burseEdit"), AppTheme::primary, 18));
        edit->setToolTip(QStringLiteral("Editează"));
        edit->setAccessibleName(QStringLiteral("Editează"));
        auto *del = new QToolButton;
        del->setObjectName(w->objectName() + QStringLiteral("Sterge"));
        del->setIcon(Icons::icon(QStringLiteral("burseBin"), AppTheme::error, 18));
        del->setToolTip(QStringLiteral("Șterge"));
        del->setAccessibleName(QStringLiteral("Șterge"));
        // The record is captured by value: a reload replaces the state's list, and a reference
        // into it would not survive that.
        connect(edit, &QToolButton::clicked, this, [this, v] { _editValoare(v); });
        connect(del, &QToolButton::clicked, this, [this, v] { _stergeValoare(v); });
        l->addWidget(edit);
        l->addWidget(del);
    }
    return w;
}

void ValoriTab::refresh()
{
    // Returning here leaves the old cards in place behind the state page; they are cleared at the
    // next full redraw.
    if (showsStatePage(m_state.loadingValori))
        return;
    m_pages->setCurrentIndex(2);
    clear(m_nationale);
    clear(m_locale);
    // The year is present here, because showsStatePage returns true without one.
    const QString an = QString::number(*m_state.idAnul);
    auto hint = [](const QString &t, const QString &name) {
        return plainLabel(t, AppTheme::css(QStringLiteral("color: {grey};")), name);
    };
    for (int i = 0; i < m_state.valoriNationale.size(); ++i)
        m_nationale->addWidget(card(m_state.valoriNationale.at(i), false, i));
    // An empty list gets a hint in place of cards, so the band never stands above a blank space.
    if (m_state.valoriNationale.isEmpty())
        m_nationale->addWidget(hint(QStringLiteral("Nicio valoare națională pentru %1.").arg(an), QStringLiteral("valoriNatGol")));
    for (int i = 0; i < m_state.valoriLocale.size(); ++i)
        m_locale->addWidget(card(m_state.valoriLocale.at(i), true, i));
    if (m_state.valoriLocale.isEmpty())
        m_locale->addWidget(hint(QStringLiteral("Nicio contribuție locală pentru %1.").arg(an), QStringLiteral("valoriLocGol")));
}

// On success both lists are replaced before valoriChanged is emitted, so refresh never sees one
// new list beside an old one. On failure the former rows and the loaded flag stay as they were.
QCoro::Task<void> ValoriTab::loadTask()
{
    return loadYear(
        m_state.loadingValori, &BurseState::valoriChanged, QStringLiteral("Eroare valori: "), LatestRequest::Texts::KeepPrefix,
        [](Burse::Api api, Scope at) { return api.get(QStringLiteral("valori_lista"), at.unit, at.county, at.an); },
        [this](const json::object &v) {
            const json::array *l = jr::arrayAt(v, "locale");
            m_state.valoriNationale = rowsOf(v, "nationale");
            // A missing array counts as an empty list and ends up as the hint for no local
            // contributions.
            m_state.valoriLocale = l ? jr::objects(*l) : QList<json::object>();
            m_state.valoriIncarcate = true;
        });
}

QCoro::Task<void> ValoriTab::editTask(std::optional<json::object> v)
{
    // The dialog is built for one fixed year, so there must be one; the year is copied into it and
    // a later change in the header does not reach it.
    if (!m_screen.session() || !m_state.idAnul)
        co_return;
    auto *d = new ValoareDialog(m_screen.ctx(), v, m_state.tipBurse, *m_state.idAnul, this);
    auto shown = BurseUi::runOwnDialog(this, d);
    // Emitted before the wait, so that listeners get the dialog while it is still open.
    Q_EMIT dialogShown(d);
    const std::optional<int> result = co_await std::move(shown);
    // An empty result also differs from Accepted, so a dialog that ended without one is treated
    // like a cancelled one.
    if (result != QDialog::Accepted)
        co_return;
    m_screen._snack(QStringLiteral("Salvat."), true);
    load();
    Q_EMIT actionFinished();
}

QCoro::Task<void> ValoriTab::stergeTask(json::object v)
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s)
        co_return;
    // Asked before anything is sent; declining leaves the tab untouched and emits nothing.
    if (!m_screen._confirm(QStringLiteral("Ștergi valoarea pentru „%1\"?").arg(jr::text(v, "tip_bursa", QStringLiteral("—")))))
        co_return;
    json::object body = BurseUi::unitBody(*s);
    body["id_valoare"] = Burse::whole(v, "id_burse_valori_cl").value_or(0);
    // The command tells the outcome, reloads on success and emits actionFinished either way, so
    // nothing is left to do after the wait.
    auto sent = command(QStringLiteral("valoare_cl_delete"), body, QStringLiteral("Șters."));
    co_await std::move(sent);
}

void ValoriTab::_mesajAdministrator()
{
    auto *d = new TrimiteMesajDialog(m_screen.ctx(), {},
                                     QStringLiteral("Solicitare privind valorile naționale de burse (an, tip bursă, cuantum): "),
                                     this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the signal below goes out with the dialog on screen; closing the
    // dialog deletes it.
    d->open();
    Q_EMIT dialogShown(d);
}

ValoareDialog::ValoareDialog(AppContext &ctx, const std::optional<json::object> &v, const QList<json::object> &tipuri,
                             qint64 idAnul, QWidget *parent)
    : BurseSaveDialog(ctx, QStringLiteral("burseValoareCl"),
                      (valoareId(v) < 1 ? QStringLiteral("Adaugă") : QStringLiteral("Editează")) + QStringLiteral(" valoare Consiliu Local"),
                      parent)
    , m_id(valoareId(v))
    , m_idAnul(idAnul)
{
    // The heading repeats the window title set above, so adding and editing are told apart in one
    // place.
    const QString title = windowTitle();
    auto *root = Layouts::vbox(this, {18, 18, 18, 14});
    root->addWidget(Dialogs::title(QStringLiteral("savings"), AppTheme::primary, title));
    // Ties the caption to its field for keyboard and screen reader use, then stacks the two.
    auto labelled = [root](QWidget *f, const QString &label) {
        QLabel *t = plainLabel(label, AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
        t->setBuddy(f);
        f->setAccessibleName(label);
        root->addWidget(t);
        root->addWidget(f);
    };
    m_tip = new QComboBox;
    m_tip->setObjectName(QStringLiteral("valTip"));
    for (const json::object &t : tipuri) {
        // A type without a whole id is left out, since saving sends the id.
        if (const std::optional<qint64> id = Burse::whole(t, "id_tip_burse"))
            m_tip->addItem(jr::text(t, "denumire", QStringLiteral("—")), *id);
    }
    // findData gives -1 for a type no longer in the list, which leaves the box without a
    // selection, as for a new value. saveTask then asks for a type instead of sending the first
    // one.
    m_tip->setCurrentIndex(v ? m_tip->findData(QVariant::fromValue(Burse::whole(*v, "id_tip_bursa").value_or(-1))) : -1);
    m_tip->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_tip->setMinimumContentsLength(24);
    labelled(m_tip, QStringLiteral("Tip bursă"));
    m_valoare = new QLineEdit(v ? Burse::lei(Burse::amount(*v, "valoare")) : QString());
    m_valoare->setObjectName(QStringLiteral("valValoare"));
    labelled(m_valoare, QStringLiteral("Valoare lunară (lei)"));
    auto *row = new QHBoxLayout;
    auto months = [](const QString &name, int at) {
        auto *c = new QComboBox;
        c->setObjectName(name);
        for (int m = 1; m <= 12; ++m)
            c->addItem(Burse::numeLuna(m), m);
        // Items carry months 1 to 12 at indexes 0 to 11, so month 9 selects index 8. A month such
        // as 13 is not found, and qMax turns the -1 into index 0, the first month.
        c->setCurrentIndex(qMax(0, c->findData(at)));
        return c;
    };
    // A new value starts out covering the whole year, months 1 to 12.
    m_start = months(QStringLiteral("valStart"), v ? monthOr(*v, "luna_start", 1) : 1);
    m_stop = months(QStringLiteral("valStop"), v ? monthOr(*v, "luna_stop", 12) : 12);
    for (auto [c, label] : {std::pair{m_start, QStringLiteral("Din luna")}, std::pair{m_stop, QStringLiteral("Până în luna")}}) {
        auto *col = new QVBoxLayout;
        QLabel *t = plainLabel(label, AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
        t->setBuddy(c);
        c->setAccessibleName(label);
        col->addWidget(t);
        col->addWidget(c);
        row->addLayout(col);
    }
    root->addLayout(row);
    root->addWidget(errorLabel(QStringLiteral("valEroare")));
    addButtons(root, QStringLiteral("valSalveaza"));
    setMinimumWidth(420);
}

QCoro::Task<void> ValoareDialog::saveTask()
{
    const std::optional<UserSession> s = m_ctx.auth().session();
    // A second save while one is being sent is ignored.
    if (!s || saving())
        co_return;
    if (m_tip->currentIndex() < 0) {
        setError(QStringLiteral("Alege tipul de bursă."));
        co_return;
    }
    const std::optional<double> v = Burse::manualValue(m_valoare->text());
    // Blank text is refused whatever manualValue makes of it, so an amount has to be typed.
    if (!v || m_valoare->text().trimmed().isEmpty()) {
        setError(QStringLiteral("Valoare invalidă."));
        co_return;
    }
    // Takes away the message of an earlier attempt before sending.
    setError(QString());
    json::object body = BurseUi::unitBody(*s);
    body["id_anul"] = m_idAnul;
    // The same command adds and edits; the id is 0 for a new value.
    body["id_valoare"] = m_id;
    body["id_tip_bursa"] = m_tip->currentData().toLongLong();
    body["valoare"] = *v;
    body["luna_start"] = m_start->currentData().toInt();
    body["luna_stop"] = m_stop->currentData().toInt();
    auto sending = send(QStringLiteral("valoare_cl_save"), body);
    co_await std::move(sending);
}
