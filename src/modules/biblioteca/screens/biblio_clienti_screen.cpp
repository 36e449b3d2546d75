// The readers screen, its roster dialog and its reader form.
#include "modules/biblioteca/screens/biblio_clienti_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/biblioteca/biblio_circulatie.h"
#include "modules/biblioteca/biblioteca_api.h"
#include "modules/biblioteca/screens/biblio_card_list.h"
#include "modules/biblioteca/screens/biblio_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// --- the roster dialog ---

BiblioRosterDialog::BiblioRosterDialog(AppContext &ctx, QWidget *parent, QString tip, qint64 idAnScolar)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_tip(std::move(tip))
    , m_an(idAnScolar)
    , m_timer(std::make_unique<DebounceTimer>(350))
{
    // Only "cadru" gets the staff title; every other type falls to the pupil one.
    const QString title = m_tip == QLatin1String("cadru") ? QStringLiteral("Cadru din catalog") : QStringLiteral("Elev din catalog");
    setObjectName(QStringLiteral("bibRosterDialog"));
    setWindowTitle(title);
    // The dialog deletes itself once closed, so its creator must not, and code that resumes after
    // a wait has to check that it still exists.
    setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(this, 540);
    auto *l = Layouts::vbox(this, {20, 18, 20, 14});
    l->addWidget(Dialogs::title(QString(), QColor(), title));
    QPushButton *go = nullptr;
    m_field = Biblio::searchRow(l, QStringLiteral("bibRoster"), QStringLiteral("Nume sau CNP…"), &go);
    // The order of the pages matters, as show() picks them by index: 0 the spinner, 1 the hint, 2
    // the list.
    m_body = new QStackedWidget;
    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addWidget(new Spinner(28), 0, Qt::AlignCenter);
    m_body->addWidget(busy);
    auto *info = new QWidget;
    auto *il = new QVBoxLayout(info);
    // The error label goes into the outer layout and not into a page of the stack, so a failed
    // enrolment can be read while the list stays visible below it.
    m_error = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {darkRed}; font-size: 9pt;")),
                         QStringLiteral("bibRosterEroare"));
    m_error->setWordWrap(true);
    m_error->hide();
    l->addWidget(m_error);
    m_hint = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {grey};")), QStringLiteral("bibRosterHint"));
    m_hint->setWordWrap(true);
    il->addWidget(m_hint);
    il->addStretch();
    m_body->addWidget(info);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("bibRosterList"));
    m_body->addWidget(m_list);
    m_body->setMinimumHeight(320);
    l->addWidget(m_body, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("Închide"));
    close->setObjectName(QStringLiteral("bibRosterInchide"));
    AppTheme::setRole(close, "text");
    buttons->addWidget(close);
    l->addLayout(buttons);
    resize(580, 520);

    // Typing goes through the timer, while the button searches at once.
    connect(m_field, &QLineEdit::textChanged, this, [this] { m_timer->start([this] { search(); }); });
    connect(go, &QPushButton::clicked, this, [this] { search(); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) { enrol(m_list->row(it)); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *it) { enrol(m_list->row(it)); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // finished comes after both accept and reject, so a search still waiting in the timer is
    // dropped however the dialog ends.
    connect(this, &QDialog::finished, this, [this] { m_timer->cancel(); });
    show();
    m_field->setFocus();
}

// Defaulted here, where DebounceTimer is a complete type, as the unique_ptr needs in order to
// delete it.
BiblioRosterDialog::~BiblioRosterDialog() = default;

// Marks the search as running, redraws to bring up the spinner, then sends the request and redraws
// again with its answer. Blank text is sent as well, which is how the hint's "leave it empty" way
// of listing works.
void BiblioRosterDialog::search()
{
    // A search started by the button makes the one pending from typing needless; without this the
    // same text would be asked for twice.
    m_timer->cancel();
    m_searching = true;
    m_searched = true;
    m_error->clear();
    show();
    // The request gets its own copies, so later typing does not alter what is being asked.
    const QString tip = m_tip;
    const QString q = m_field->text().trimmed();
    const qint64 an = m_an;
    auto request = Biblio::request(this, &m_searches, [&api = m_ctx.api(), tip, q, an] {
        return Biblioteca::Api(api).rosterCauta(tip, q, an);
    });
    QCoro::connect(std::move(request), this, [this](auto r) {
        // No result means there is no answer to use, so the rows, the error and the spinner are
        // left as they are.
        if (!r)
            return;
        if (r->ok()) {
            m_results = jr::objects(*r->value);
        } else {
            // Without this the rows of the previous search would stay listed under the new error.
            m_results.clear();
            m_error->setText(r->failure);
        }
        // Has to come before show(), which keeps the spinner up for as long as this flag is true.
        m_searching = false;
        show();
    });
}

// Redraws the dialog from m_results, m_error, m_searching and m_searched; callers set these first.
// It hides QWidget::show() and does not put the window on screen, which open() does in
// dinCatalog(). Each person gets one item, in order, because enrol() uses the item's row as an
// index into m_results.
void BiblioRosterDialog::show()
{
    m_list->clear();
    for (const json::object &p : m_results) {
        const bool inrolat = Biblio::rosterInrolat(p);
        QString text = Biblio::text(p, "nume_complet") + u'\n' + Biblio::rosterSubtitlu(p);
        if (inrolat)
            text += QStringLiteral("   —   înrolat");
        auto *item = new QListWidgetItem(Icons::icon(inrolat ? QStringLiteral("check") : QStringLiteral("bibPersonAdd"),
                                                     inrolat ? AppTheme::grey : AppTheme::primary, 20),
                                         text);
        // A reader already enrolled cannot be chosen again.
        if (inrolat) {
            item->setFlags(Qt::NoItemFlags);
            item->setForeground(AppTheme::textSecondary);
        }
        m_list->addItem(item);
    }
    // The label's text is itself the error state: empty means no error, so clearing it in search()
    // is enough to hide it here.
    m_error->setVisible(!m_error->text().isEmpty());
    // An error leaves the hint blank, so a failed search does not also claim that nothing was
    // found. The "no results" text needs a finished or running search; before the first one the
    // user is told how to start.
    if (!m_error->text().isEmpty())
        m_hint->clear();
    else if (m_searched)
        m_hint->setText(QStringLiteral("Niciun rezultat pe anul selectat. Verifică anul școlar (sus) sau dacă unitatea are "
                                       "elevi/cadre în catalog."));
    else
        m_hint->setText(QStringLiteral("Scrie un nume (sau lasă gol și apasă lupa) ca să vezi lista."));
    // The spinner wins over the rest. When not searching, 0 results give page 1 with the hint, and
    // 3 results give page 2 with the list.
    m_body->setCurrentIndex(m_searching ? 0 : m_results.isEmpty() ? 1 : 2);
}

// Ignores a row outside the results, such as -1, and a person who is already enrolled, so the
// check does not rest on the item's flags alone.
void BiblioRosterDialog::enrol(int row)
{
    if (row < 0 || row >= m_results.size() || Biblio::rosterInrolat(m_results.at(row)))
        return;
    // The task is not kept: a QCoro coroutine starts at once and runs on by itself when its Task
    // is dropped. It gets a copy of the person, as a new search may replace m_results meanwhile.
    _inroleaza(m_results.at(row));
}

QCoro::Task<> BiblioRosterDialog::_inroleaza(json::object person)
{
    // The user may close the dialog during the wait, which deletes it. The pointer then turns null
    // and the coroutine ends before it touches a member.
    QPointer<BiblioRosterDialog> self(this);
    const QString tip = m_tip;
    const QString cnp = Biblio::text(person, "cnp");
    const qint64 an = m_an;
    // No generation is passed, so a search started meanwhile, counted in m_searches, does not
    // compete with the enrolment.
    auto call = Biblio::request(this, nullptr, [&api = m_ctx.api(), tip, cnp, an] {
        return Biblioteca::Api(api).clientInroleaza(tip, cnp, an);
    });
    const auto r = co_await std::move(call);
    if (!r || !self)
        co_return;
    if (!r->ok()) {
        // The dialog stays open, the failure above its list.
        m_error->setText(r->failure);
        // Redraws so that the label with the new text becomes visible; m_results is unchanged, so
        // the same people remain on offer and the user can try again.
        show();
        co_return;
    }
    const QString name = Biblio::text(person, "nume_complet");
    m_timer->cancel();
    // Sent before accept(), while the dialog is still open; the screen answers it with a message
    // and a reload of its readers.
    Q_EMIT enrolled(name);
    accept();
}

// --- the screen ---

BiblioClientiScreen::BiblioClientiScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    const Biblio::Page page = Biblio::makePage(m_ctx, this, QStringLiteral("bibClientiScreen"), QStringLiteral("Clienți"));
    m_message = page.message;
    m_anRow = new QWidget;
    auto *ar = Layouts::hbox(m_anRow, {0, 0, 0, 0});
    ar->addWidget(plainLabel(QStringLiteral("An școlar:"),
                             AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")), QString()));
    m_anCombo = new QComboBox;
    m_anCombo->setObjectName(QStringLiteral("bibCliAn"));
    ar->addWidget(m_anCombo);
    ar->addStretch();
    // Stays hidden until _initAni() has years to offer.
    m_anRow->hide();
    page.body->addWidget(m_anRow);
    auto *row = new QHBoxLayout;
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("bibCliSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută nume / CNP..."));
    m_search->addAction(Icons::icon(QStringLiteral("bibSearch"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    row->addWidget(m_search, 1);
    m_tip = new QComboBox;
    m_tip->setObjectName(QStringLiteral("bibCliTip"));
    m_tip->setPlaceholderText(QStringLiteral("Tip"));
    // The empty data stands for no filter; _load() turns it into a missing type.
    m_tip->addItem(QStringLiteral("Toți"), QString());
    m_tip->addItem(QStringLiteral("Elevi"), QStringLiteral("elev"));
    m_tip->addItem(QStringLiteral("Cadre"), QStringLiteral("cadru"));
    row->addWidget(m_tip);
    QToolButton *refresh = Biblio::iconButton(QStringLiteral("bibRefresh"), AppTheme::primary,
                                              QStringLiteral("Reîncarcă"), QStringLiteral("bibCliRefresh"));
    row->addWidget(refresh);
    page.body->addLayout(row);
    m_list = new BiblioCardList(QStringLiteral("bibCliList"), false);
    // Pages by index, as _load() picks them: 0 the spinner, 1 the text for an empty list, 2 the
    // cards.
    m_body = new QStackedWidget;
    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addWidget(new Spinner, 0, Qt::AlignCenter);
    m_body->addWidget(busy);
    m_body->addWidget(Biblio::greyText(QStringLiteral("Niciun client. Apasă „Client\" → din catalog sau manual."),
                                       QStringLiteral("bibCliGol")));
    m_body->addWidget(m_list);
    page.body->addWidget(m_body, 1);
    m_add = new Biblio::FloatingButton(QStringLiteral("bibPersonAdd"), QStringLiteral("Client"), QStringLiteral("bibCliAdd"), this);

    // activated comes only from a choice by the user, so filling the box in _initAni() does not
    // set off loads of its own.
    connect(m_anCombo, &QComboBox::activated, this, [this](int i) {
        m_an = m_anCombo->itemData(i).toLongLong();
        _load();
    });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        // The text is stored at once and only the load is delayed, so Enter or the refresh button
        // already uses what was typed last.
        m_text = t;
        m_timer.start([this] { _load(); });
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { _load(); });
    connect(m_tip, &QComboBox::activated, this, [this](int i) {
        m_filtru = m_tip->itemData(i).toString();
        _load();
    });
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    // The button's index is ignored, since each card is given a single button, the edit one.
    connect(m_list, &BiblioCardList::buttonClicked, this, [this](int r, int) { editRow(r); });
    connect(m_add, &QPushButton::clicked, this, [this] { adaugaChooser(); });
    m_body->setCurrentIndex(0);
    _initAni();
}

// Settles the school year first and then loads the readers, so the first load starts after the
// years have been answered or have failed.
QCoro::Task<> BiblioClientiScreen::_initAni()
{
    QPointer<BiblioClientiScreen> self(this);
    const std::optional<UserSession> s = m_ctx.auth().session();
    // Without a session the candidate is 0, which dinCatalog() treats as no year chosen.
    qint64 candidate = s ? s->idAnScolar : 0;
    auto get = Biblio::request(this, nullptr, [&api = m_ctx.api()] { return api.getAniScolari(); });
    const auto r = co_await std::move(get);
    if (!r)
        co_return;
    // The years are a help for the enrolments: a failure is not said.
    if (r->ok()) {
        m_ani = Biblio::aniSortati(jr::objects(*r->value));
        candidate = Biblio::alegeAnScolar(m_ani, candidate);
    }
    // Set on failure too: if the session says year 7 and the years cannot be read, m_an is 7 with
    // the row hidden, and enrolment from the catalogue still works.
    m_an = candidate;
    m_anCombo->clear();
    for (const json::object &a : m_ani)
        m_anCombo->addItem(Biblio::anEticheta(a), QVariant::fromValue<qint64>(Biblio::num(a, "id_an_scolar")));
    // The id is wrapped as a qint64 just like the item data above, so findData compares values of
    // the same type.
    const int i = m_anCombo->findData(QVariant::fromValue<qint64>(m_an));
    m_anCombo->setCurrentIndex(i < 0 ? 0 : i);
    m_anRow->setVisible(!m_ani.isEmpty());
    auto load = _load();
    co_await std::move(load);
}

// Fetches the readers for the current text and type and rebuilds the cards. It is called for each
// change of filter and after each save or enrolment, so loads may overlap; m_loads is passed to
// tell them apart.
QCoro::Task<> BiblioClientiScreen::_load()
{
    m_loading = true;
    m_body->setCurrentIndex(0);
    const QString q = m_text;
    // "Toți" stores an empty filter and gives nullopt, so no type is sent; "Elevi" gives "elev".
    const std::optional<QString> tip = m_filtru.isEmpty() ? std::nullopt : std::optional<QString>(m_filtru);
    auto get = Biblio::request(this, &m_loads,
                               [&api = m_ctx.api(), q, tip] { return Biblioteca::Api(api).clienti(q, tip); });
    const auto r = co_await std::move(get);
    // Leaves before a member is touched, so an unused answer cannot replace the rows or end the
    // spinner.
    if (!r)
        co_return;
    if (r->ok()) {
        m_rows = jr::objects(*r->value);
        QList<BiblioCard> cards;
        // One card per reader, in the order of m_rows, because editRow() takes the card's row as
        // an index into it.
        for (const json::object &c : m_rows) {
            // Every type other than "cadru", external readers included, gets the person icon.
            const bool cadru = Biblio::text(c, "tip") == QLatin1String("cadru");
            BiblioCard card;
            card.icon = cadru ? QStringLiteral("bibBadge") : QStringLiteral("person");
            card.iconColor = cadru ? AppTheme::purple : AppTheme::success;
            card.title = Biblio::text(c, "nume_complet");
            card.subtitle = Biblio::clientSubtitlu(c);
            card.buttons << BiblioCard::Button{QStringLiteral("bibPencil"), AppTheme::primary, QStringLiteral("Editează")};
            cards << card;
        }
        m_list->setCards(std::move(cards));
    } else {
        // m_rows and the cards are not touched, so a failed reload goes back to the list that was
        // there; after a failed first load the rows are empty and page 1 is shown.
        m_message->showError(r->failure);
    }
    m_loading = false;
    m_body->setCurrentIndex(m_rows.isEmpty() ? 1 : 2);
}

void BiblioClientiScreen::adaugaChooser()
{
    // A small menu stands for the sheet of the three ways to add a reader.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("bibCliChooser"));
    // The menu frees itself on closing; as a mere child of the screen it would pile up with each
    // press of the button.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSection(QStringLiteral("Adaugă cititor"));
    QAction *elev = menu->addAction(Icons::icon(QStringLiteral("person"), AppTheme::success, 20),
                                    QStringLiteral("Elev din catalog — Caută și selectează din lista unității"));
    elev->setObjectName(QStringLiteral("bibCliElev"));
    QAction *cadru = menu->addAction(Icons::icon(QStringLiteral("bibBadge"), AppTheme::purple, 20),
                                     QStringLiteral("Cadru din catalog — Caută și selectează din lista unității"));
    cadru->setObjectName(QStringLiteral("bibCliCadru"));
    QAction *ext = menu->addAction(Icons::icon(QStringLiteral("bibPersonAdd"), AppTheme::grey, 20),
                                   QStringLiteral("Extern (manual) — Persoană din afara unității"));
    ext->setObjectName(QStringLiteral("bibCliExtern"));
    connect(elev, &QAction::triggered, this, [this] { dinCatalog(QStringLiteral("elev")); });
    connect(cadru, &QAction::triggered, this, [this] { dinCatalog(QStringLiteral("cadru")); });
    // No record means a new reader; the type only presets the form's box, where it can still be
    // changed.
    connect(ext, &QAction::triggered, this, [this] { edit(std::nullopt, QStringLiteral("extern")); });
    // Opens upwards from the button: a menu 120 high starts 120 above the button's top edge, so
    // its bottom meets the button. popup() returns at once, which is why the menu lives on the
    // heap.
    menu->popup(m_add->mapToGlobal(QPoint(0, -menu->sizeHint().height())));
}

void BiblioClientiScreen::dinCatalog(const QString &tip)
{
    // The roster is searched and enrolled by year, so the dialog is not opened without one.
    if (m_an <= 0) {
        m_message->showError(QStringLiteral("Selectează anul școlar (sus)."));
        return;
    }
    auto *d = new BiblioRosterDialog(m_ctx, this, tip, m_an);
    connect(d, &BiblioRosterDialog::enrolled, this, [this](const QString &name) {
        m_message->showSuccess(QStringLiteral("„") + name + QStringLiteral("\" înrolat în bibliotecă."), 5000);
        _load();
    });
    // open() does not block, so the outcome comes back through the enrolled signal connected above
    // and not as a return value.
    d->open();
    d->activateWindow();
}

void BiblioClientiScreen::editRow(int row)
{
    if (row >= 0 && row < m_rows.size())
        edit(m_rows.at(row));
}

// One form for both uses: with a record it edits that reader, without one it makes a new reader.
// tipDat counts only when the record gives no type.
void BiblioClientiScreen::edit(std::optional<json::object> record, const QString &tipDat)
{
    QDialog *d = Biblio::makeDialog(this, QStringLiteral("bibClientDialog"),
                                    record ? QStringLiteral("Editează client") : QStringLiteral("Client nou"), 480);
    // The cast is unchecked, so it relies on makeDialog() installing a QVBoxLayout.
    auto *l = static_cast<QVBoxLayout *>(d->layout());
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto *tip = new QComboBox;
    tip->setObjectName(QStringLiteral("bibClientTip"));
    tip->addItem(QStringLiteral("Elev"), QStringLiteral("elev"));
    tip->addItem(QStringLiteral("Cadru"), QStringLiteral("cadru"));
    tip->addItem(QStringLiteral("Extern"), QStringLiteral("extern"));
    // The type is taken from the record, then from tipDat, then "elev". For edit(std::nullopt,
    // "extern") the record gives nothing, so start is "extern" and index 2 is chosen.
    QString start = record ? Biblio::text(*record, "tip") : QString();
    if (start.isEmpty())
        start = tipDat.isEmpty() ? QStringLiteral("elev") : tipDat;
    // A type that is not in the box gives -1 and falls to the first entry.
    const int ti = tip->findData(start);
    tip->setCurrentIndex(ti < 0 ? 0 : ti);
    form->addRow(QStringLiteral("Tip"), tip);
    QList<QLineEdit *> fields;
    // The keys, the labels and the loop's count of 6 go together. _save() passes the texts on as a
    // plain list without keys, so a change of order here must be matched in Biblio::clientBody().
    const char *keys[] = {"nume", "prenume", "cnp", "email", "telefon", "adresa"};
    const QStringList labels{"Nume", "Prenume", "CNP", "Email", "Telefon", "Adresă"};
    for (int i = 0; i < 6; ++i) {
        auto *e = new QLineEdit(record ? Biblio::text(*record, keys[i]) : QString());
        e->setObjectName(QStringLiteral("bibClient_") + QString::fromLatin1(keys[i]));
        form->addRow(labels.at(i), e);
        fields << e;
    }
    l->addLayout(form);
    QLabel *error = Biblio::dialogError(QStringLiteral("bibClientEroare"));
    l->addWidget(error);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    no->setObjectName(QStringLiteral("bibClientRenunta"));
    AppTheme::setRole(no, "text");
    auto *ok = new QPushButton(QStringLiteral("Salvează"));
    ok->setObjectName(QStringLiteral("bibClientSalveaza"));
    ok->setDefault(true);
    row->addWidget(no);
    row->addWidget(ok);
    l->addLayout(row);
    // Kept as the JSON value it came as, with no conversion. It stays empty for a new reader, and
    // also for a record without "id_client".
    std::optional<json::value> id;
    if (record) {
        if (const json::value *v = jr::member(*record, "id_client"))
            id = *v;
    }
    connect(no, &QPushButton::clicked, d, &QDialog::reject);
    // The dialog is the context object, so the connection ends with it and the captured fields,
    // which are its children, are not used after they are gone.
    connect(ok, &QPushButton::clicked, d, [this, d, id, tip, fields, error, ok] { _save(d, id, tip, fields, error, ok); });
    d->open();
    d->activateWindow();
    fields.first()->setFocus();
}

// Sends the form and closes it on success. The dialog and the screen can each disappear during the
// wait, so both are watched and checked before either is used again.
QCoro::Task<> BiblioClientiScreen::_save(QDialog *dialog, std::optional<json::value> id, QComboBox *tip,
                                         QList<QLineEdit *> fields, QLabel *error, QPushButton *button)
{
    QPointer<BiblioClientiScreen> self(this);
    QPointer<QDialog> dp(dialog);
    // The fields are read before the wait, while the dialog surely still exists.
    QStringList texte;
    for (QLineEdit *e : fields)
        texte << e->text();
    const json::object body = Biblio::clientBody(id, tip->currentData().toString(), texte);
    error->hide();
    // Keeps a second click from sending the same reader twice while the first save is under way.
    button->setEnabled(false);
    // The request is tied to the dialog and not to the screen, as the form is what waits for its
    // answer.
    auto call = Biblio::request(dialog, nullptr,
                                [&api = m_ctx.api(), body] { return Biblioteca::Api(api).clientSave(body); });
    const auto r = co_await std::move(call);
    if (!r || !dp || !self)
        co_return;
    // Comes before the check for failure, so that the user can correct the form and save again.
    button->setEnabled(true);
    // The form stays open with what was typed until the save succeeds.
    if (!r->ok()) {
        error->setText(r->failure);
        error->show();
        co_return;
    }
    dp->accept();
    // Reloads from the server instead of patching m_rows, so the list follows the current filter;
    // the dropped task runs on by itself.
    _load();
}
