// The funds and shelf-locations pages: the shared pattern and the table of
// what differs.
#include "modules/biblioteca/screens/biblio_liste_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/biblioteca/biblioteca_api.h"
#include "modules/biblioteca/screens/biblio_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Runs two list pages, funds and shelf locations, on one screen class. Each builder returns a
// BiblioLista with the texts, field keys and server calls, and BiblioListaScreen works from it
// without knowing which page it is. _load fills m_rows and show draws them; the row buttons pass
// an index, which editRow and deleteRow turn into a copy of the record. _edit opens the form and
// _save sends it, _del asks and then deletes, and after a success both paths load the list again.
BiblioLista BiblioLista::gestiuni()
{
    BiblioLista l;
    l.objectName = QStringLiteral("bibGestiuniScreen");
    l.title = QStringLiteral("Gestiuni");
    l.addLabel = QStringLiteral("Gestiune");
    l.emptyText = QStringLiteral("Nicio gestiune. Adaugă una.");
    l.icon = QStringLiteral("bibBox");
    l.idKey = "id_gestiune";
    // keys and labels are matched by position, so they must have the same order and length. The
    // name has to be the first key, because nameRequired makes _save check the first field.
    l.keys = {"gestiune", "responsabil"};
    l.labels = {QStringLiteral("Denumire (ex. Primite ISJ 2024)"), QStringLiteral("Responsabil (opțional)")};
    l.newTitle = QStringLiteral("Gestiune nouă");
    l.editTitle = QStringLiteral("Editează gestiune");
    l.deleteTitle = QStringLiteral("Ștergi gestiunea?");
    l.nameRequired = true;
    l.rowTitle = [](const json::object &o) { return Biblio::text(o, "gestiune"); };
    // An empty subtitle makes show leave out the second line of the row.
    l.rowSubtitle = [](const json::object &o) {
        const QString r = Biblio::text(o, "responsabil");
        return r.isEmpty() ? QString() : QStringLiteral("Responsabil: ") + r;
    };
    // The calls receive the ApiService as an argument and capture nothing, so they can be copied
    // freely into requests.
    l.list = [](ApiService &api) { return Biblioteca::Api(api).gestiuni(); };
    l.save = [](ApiService &api, json::object b) { return Biblioteca::Api(api).gestiuneSave(std::move(b)); };
    l.del = [](ApiService &api, qint64 id) { return Biblioteca::Api(api).gestiuneDel(id); };
    return l;
}

BiblioLista BiblioLista::locatii()
{
    BiblioLista l;
    l.objectName = QStringLiteral("bibLocatiiScreen");
    l.title = QStringLiteral("Locații");
    l.addLabel = QStringLiteral("Locație");
    l.emptyText = QStringLiteral("Nicio locație. Adaugă una.");
    l.icon = QStringLiteral("bibPin");
    l.idKey = "id_locatie";
    // Five keys are more than the three that _edit lays out directly, so this form gets a scroll
    // area; the two fields of gestiuni do not.
    l.keys = {"camera", "raft", "polita", "fata", "obs"};
    l.labels = {QStringLiteral("Cameră"), QStringLiteral("Raft"), QStringLiteral("Poliță"),
                QStringLiteral("Față (A / B)"), QStringLiteral("Observații")};
    l.newTitle = QStringLiteral("Locație nouă");
    l.editTitle = QStringLiteral("Editează locație");
    l.deleteTitle = QStringLiteral("Ștergi locația?");
    // No single field is compulsory for a location, so _save lets a blank first field through.
    l.nameRequired = false;
    l.rowTitle = [](const json::object &o) { return Biblio::locatieEticheta(o); };
    l.rowSubtitle = [](const json::object &o) { return Biblio::text(o, "obs"); };
    l.list = [](ApiService &api) { return Biblioteca::Api(api).locatii(); };
    l.save = [](ApiService &api, json::object b) { return Biblioteca::Api(api).locatieSave(std::move(b)); };
    l.del = [](ApiService &api, qint64 id) { return Biblioteca::Api(api).locatieDel(id); };
    return l;
}

// lista is moved into the member before the body runs; from here on only m_lista may be read.
BiblioListaScreen::BiblioListaScreen(AppContext &ctx, BiblioLista lista, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_lista(std::move(lista))
{
    const Biblio::Page page = Biblio::makePage(m_ctx, this, m_lista.objectName, m_lista.title);
    m_message = page.message;
    m_body = new QStackedWidget;
    auto *loading = new QWidget;
    auto *ll = new QVBoxLayout(loading);
    ll->addWidget(new Spinner, 0, Qt::AlignCenter);
    // Pages are chosen by index in _load and show: 0 for the spinner, 1 for the empty text, 2 for
    // the rows.
    m_body->addWidget(loading);
    m_body->addWidget(Biblio::greyText(m_lista.emptyText, QStringLiteral("bibListaGol")));
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("bibListaRows"));
    m_list = Layouts::vbox(inner, {0, 4, 0, 80}, 0);
    m_list->addStretch();
    scroll->setWidget(inner);
    m_body->addWidget(scroll);
    page.body->addWidget(m_body, 1);
    auto *add = new Biblio::FloatingButton(QStringLiteral("bibPlus"), m_lista.addLabel, QStringLiteral("bibListaAdd"), this);
    // this-> is needed because the local button named add hides the method of the same name.
    connect(add, &QPushButton::clicked, this, [this] { this->add(); });
    _load();
}

void BiblioListaScreen::add() { _edit(std::nullopt); }

// An index outside m_rows is ignored. The record is copied into _edit, so the open form does not
// depend on the list staying as it is.
void BiblioListaScreen::editRow(int row)
{
    if (row >= 0 && row < m_rows.size())
        _edit(m_rows.at(row));
}

void BiblioListaScreen::deleteRow(int row)
{
    if (row >= 0 && row < m_rows.size())
        _del(m_rows.at(row));
}

// Draws m_rows afresh and picks the page. Inside this class the name covers QWidget's show, so
// calling it rebuilds rows and does not make the widget visible.
void BiblioListaScreen::show()
{
    // The last item is the stretch added in the constructor; it stays, and new rows go in just
    // before it.
    while (m_list->count() > 1) {
        QLayoutItem *it = m_list->takeAt(0);
        delete it->widget();
        delete it;
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        const json::object &o = m_rows.at(i);
        auto *row = new QFrame;
        row->setObjectName(QStringLiteral("bibListaRow_%1").arg(i));
        // The selector names this one frame. QLabel derives from QFrame, so a bare QFrame rule
        // would draw the border and background on the labels inside the row too.
        row->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#bibListaRow_%1 { background: {white}; "
                                                        "border-bottom: 1px solid {divider}; }")
                                             .arg(i)));
        auto *rl = Layouts::hbox(row, {14, 8, 8, 8});
        auto *icon = Icons::label(m_lista.icon, AppTheme::primary, 24);
        rl->addWidget(icon);
        auto *texts = Layouts::vbox(nullptr, 2);
        texts->addWidget(plainLabel(m_lista.rowTitle(o), QStringLiteral("font-size: 11pt;"), QStringLiteral("bibListaTitlu")));
        const QString sub = m_lista.rowSubtitle(o);
        if (!sub.isEmpty())
            texts->addWidget(plainLabel(sub, AppTheme::css(QStringLiteral("color: {textSecondary};")),
                                        QStringLiteral("bibListaSubtitlu")));
        rl->addLayout(texts, 1);
        QToolButton *edit = Biblio::iconButton(QStringLiteral("bibPencil"), AppTheme::primary, QString(),
                                               QStringLiteral("bibListaEdit"));
        // The button gets an empty string from iconButton's caller here, so the accessible name is
        // what a screen reader can announce.
        edit->setAccessibleName(QStringLiteral("Editează"));
        QToolButton *del = Biblio::iconButton(QStringLiteral("bibBin"), AppTheme::error, QString(), QStringLiteral("bibListaDel"));
        del->setAccessibleName(QStringLiteral("Șterge"));
        // The index stays right because _load replaces m_rows and calls show without suspending in
        // between, so the buttons and the records change together.
        connect(edit, &QToolButton::clicked, this, [this, i] { editRow(i); });
        connect(del, &QToolButton::clicked, this, [this, i] { deleteRow(i); });
        rl->addWidget(edit);
        rl->addWidget(del);
        m_list->insertWidget(m_list->count() - 1, row);
    }
    m_body->setCurrentIndex(m_loading ? 0 : m_rows.isEmpty() ? 1 : 2);
}

// Loads the rows at the start and after each successful save. On failure the earlier rows stay in
// m_rows and are drawn again under the error message.
QCoro::Task<> BiblioListaScreen::_load()
{
    m_loading = true;
    m_body->setCurrentIndex(0);
    // The function is copied to a local so that the request's lambda need not capture this.
    auto list = m_lista.list;
    auto get = Biblio::request(this, &m_loads, [&api = m_ctx.api(), list] { return list(api); });
    const auto r = co_await std::move(get);
    if (!r)
        co_return;
    if (r->ok())
        m_rows = jr::objects(*r->value);
    else
        m_message->showError(r->failure);
    // show reads this flag to choose the page, so it has to be cleared first.
    m_loading = false;
    show();
}

// Builds the form for a new record when given none, or for an existing one filled with its values.
// It returns as soon as the dialog is open; _save carries on from the Salvează button.
void BiblioListaScreen::_edit(std::optional<json::object> record)
{
    QDialog *d = Biblio::makeDialog(this, QStringLiteral("bibListaDialog"), record ? m_lista.editTitle : m_lista.newTitle, 440);
    auto *l = static_cast<QVBoxLayout *>(d->layout());
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setSpacing(8);
    // Kept in the order of m_lista.keys, since _save pairs texts with keys by position.
    QList<QLineEdit *> fields;
    for (int i = 0; i < m_lista.keys.size(); ++i) {
        auto *e = new QLineEdit(record ? Biblio::text(*record, m_lista.keys.at(i)) : QString());
        e->setObjectName(QStringLiteral("bibLista_") + QString::fromLatin1(m_lista.keys.at(i)));
        form->addRow(m_lista.labels.value(i), e);
        fields.append(e);
    }
    if (m_lista.keys.size() > 3) {
        // The dialog's fields scroll when the window is low.
        auto *scroll = Layouts::scrollArea();
        auto *inner = new QWidget;
        inner->setLayout(form);
        scroll->setWidget(inner);
        // The area asks for the form's height plus 8, but no more than 260: a form of 180 gives
        // 188, one of 300 gives 260 and scrolls.
        scroll->setMinimumHeight(qMin(260, form->sizeHint().height() + 8));
        l->addWidget(scroll, 1);
    } else {
        l->addLayout(form);
    }
    QLabel *error = Biblio::dialogError(QStringLiteral("bibListaEroare"));
    l->addWidget(error);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    no->setObjectName(QStringLiteral("bibListaRenunta"));
    AppTheme::setRole(no, "text");
    auto *ok = new QPushButton(QStringLiteral("Salvează"));
    ok->setObjectName(QStringLiteral("bibListaSalveaza"));
    ok->setDefault(true);
    row->addWidget(no);
    row->addWidget(ok);
    l->addLayout(row);
    connect(no, &QPushButton::clicked, d, &QDialog::reject);
    // Stays empty for a new record, and also when the record has no member under idKey.
    std::optional<json::value> id;
    if (record) {
        if (const json::value *v = jr::member(*record, m_lista.idKey))
            id = *v; // sent back exactly as the list gave it
    }
    // The fields, error label and button belong to the dialog, and d as context drops the
    // connection when the dialog is destroyed.
    connect(ok, &QPushButton::clicked, d, [this, d, id, fields, error, ok] { _save(d, id, fields, error, ok); });
    d->open();
    // Relies on at least one key; both builders supply more.
    fields.first()->setFocus();
}

QCoro::Task<> BiblioListaScreen::_save(QDialog *dialog, std::optional<json::value> id, QList<QLineEdit *> fields,
                                       QLabel *error, QPushButton *button)
{
    // Two guards are needed because the screen and the dialog can go away separately while the
    // request runs.
    QPointer<BiblioListaScreen> self(this);
    QPointer<QDialog> dp(dialog);
    QStringList texte;
    for (QLineEdit *e : fields)
        texte << e->text();
    // The dialog stays open with what was typed until the save succeeds.
    if (m_lista.nameRequired && texte.value(0).trimmed().isEmpty()) {
        error->setText(QStringLiteral("Denumirea e obligatorie."));
        error->show();
        co_return;
    }
    error->hide();
    // Keeps a second click from sending the same record twice while the first is under way.
    button->setEnabled(false);
    const json::object body = Biblio::listaBody(m_lista.idKey, id, m_lista.keys, texte);
    auto save = m_lista.save;
    // The request is tied to the dialog, unlike the loads and deletions, which are tied to the
    // screen.
    auto req = Biblio::request(dialog, nullptr, [&api = m_ctx.api(), save, body] { return save(api, body); });
    const auto r = co_await std::move(req);
    // error and button are children of the dialog, so they may be touched only once dp is known to
    // be alive.
    if (!r || !dp || !self)
        co_return;
    button->setEnabled(true);
    if (!r->ok()) {
        error->setText(r->failure);
        error->show();
        co_return;
    }
    // The dialog closes only on success, and the list is then loaded again so that the saved row
    // appears as the server returns it.
    dp->accept();
    _load();
}

// Holds its own copy of the record, which stays valid through the question and the request even if
// m_rows is replaced meanwhile.
QCoro::Task<> BiblioListaScreen::_del(json::object record)
{
    QPointer<BiblioListaScreen> self(this);
    QDialog *d = Biblio::makeDialog(this, QStringLiteral("bibListaDelDialog"), m_lista.deleteTitle);
    auto *l = static_cast<QVBoxLayout *>(d->layout());
    l->addWidget(plainLabel(m_lista.rowTitle(record), QString(), QStringLiteral("bibListaDelText")));
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *nu = new QPushButton(QStringLiteral("Nu"));
    nu->setObjectName(QStringLiteral("bibListaDelNu"));
    AppTheme::setRole(nu, "text");
    auto *da = new QPushButton(QStringLiteral("Șterge"));
    da->setObjectName(QStringLiteral("bibListaDelDa"));
    AppTheme::setRole(da, "danger");
    Dialogs::safeDefault(nu, da);
    row->addWidget(nu);
    row->addWidget(da);
    l->addLayout(row);
    connect(nu, &QPushButton::clicked, d, &QDialog::reject);
    connect(da, &QPushButton::clicked, d, &QDialog::accept);
    auto wait = Biblio::awaitDialog(d);
    const int answer = co_await std::move(wait);
    // Nu, Esc or closing the dialog all end here without a request.
    if (!self || answer != QDialog::Accepted)
        co_return;
    const qint64 id = Biblio::num(record, m_lista.idKey);
    auto del = m_lista.del;
    auto req = Biblio::requestShown(this, nullptr, m_message, [&api = m_ctx.api(), del, id] { return del(api, id); });
    const auto r = co_await std::move(req);
    // An empty result skips the reload. No failure text is set here, as requestShown was given the
    // message bar.
    if (!r)
        co_return;
    _load();
}
