/*
 * Shows the scholarship holders of a year in a table filtered by name, first name, CNP and class,
 * and opens a holder's record. The list is loaded on request, installed with a search index into
 * the shared BurseState and the tab, and turned by refresh into positions for the model. A record
 * follows a chain of coroutines: openTask fetches the details and shows the dialog, and its edit
 * button leads to editTask, which saves through the edit dialog and reloads the lists. The awards
 * tab enters the same chain through openElev.
 */
#include "modules/burse/screens/burse_date_personale_tab.h"

#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/burse/burse_api.h"
#include "modules/burse/screens/burse_acordate_tab.h"
#include "modules/burse/screens/burse_elev_edit_dialog.h"
#include "modules/burse/screens/burse_screen.h"
#include "modules/burse/screens/burse_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "core/text/list_filter_release.h"
#include "ui/widgets/list_model_rows.h"
#include "ui/widgets/search_index_sizes.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace {

// The order is tied to the column numbers in EleviModel::data, and the length gives columnCount; a
// column added here needs its case there.
const QStringList eleviColumns{QStringLiteral("Nr."),     QStringLiteral("Nume"),
                               QStringLiteral("Prenume"), QStringLiteral("CNP"),
                               QStringLiteral("Clasă"),   QStringLiteral("Cont bancar (IBAN)"),
                               QStringLiteral("Banca"),   QStringLiteral("Titular cont")};

// Text made only of spaces counts as empty; any other text comes back unchanged, not trimmed.
QString orDash(const QString &t) { return t.trimmed().isEmpty() ? QStringLiteral("—") : t; }

QFrame *divider()
{
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// One record line: a grey bold label 140 wide and the value, selectable.
QWidget *kv(const QString &label, const QString &value)
{
    auto *w = new QWidget;
    auto *l = Layouts::hbox(w, {0, 2, 0, 2});
    QLabel *k = plainLabel(label, AppTheme::css(QStringLiteral("color: {grey}; font-weight: bold;")));
    k->setFixedWidth(140);
    l->addWidget(k);
    // The dash is put in here, so callers can pass a field as it is, even when empty.
    QLabel *v = plainLabel(orDash(value));
    v->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    v->setWordWrap(true);
    l->addWidget(v, 1);
    return w;
}

// Gives nothing when the save succeeded and the text of the error otherwise. The arguments are
// taken by value because the coroutine keeps using them after it has been suspended.
QCoro::Task<std::optional<QString>> updateElev(ApiService *api, json::object values, qint64 id, qint64 county, qint64 unit)
{
    // Covers both making the call and waiting for it, so a failure in either reaches the caller as
    // text and not as an exception.
    try {
        auto t = Burse::Api(*api).elevUpdate(std::move(values), id, county, unit);
        co_await std::move(t);
    } catch (...) {
        co_return LatestRequest::failureText(std::current_exception(), LatestRequest::Texts::Stripped);
    }
    co_return std::nullopt;
}

} // namespace

EleviModel::EleviModel(const BurseState &state, QObject *parent)
    : ShownRowsModel(parent)
    , m_state(state)
{}

int EleviModel::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : int(eleviColumns.size()); }

QVariant EleviModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < eleviColumns.size())
        return eleviColumns.at(section);
    return {};
}

QVariant EleviModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    // The table row is looked up in m_shown to get the position in the state's rows, so a filtered
    // or emptied table never needs its own copy of them.
    const json::object &r = m_state.elevi.at(m_shown.at(index.row()));
    // Must come before the check below, which answers every role other than the display one with
    // nothing.
    if (role == Qt::FontRole && index.column() == 1) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        // Counts the shown rows, not the loaded ones: after filtering, the first row is 1 again.
        return index.row() + 1;
    case 1:
        return jr::text(r, "numele", QStringLiteral("—"));
    case 2:
        return Burse::prenume(r);
    case 3:
        return jr::text(r, "cnp");
    case 4:
        return jr::text(r, "clasa_eticheta", QStringLiteral("—"));
    case 5:
        // orDash also replaces a text that is present but blank, which is why the bank fields go
        // through it.
        return orDash(jr::text(r, "cont_bancar"));
    case 6:
        return orDash(jr::text(r, "banca_nume"));
    case 7:
        return orDash(jr::text(r, "nume_prenume_titular"));
    default:
        return {};
    }
}

DatePersonaleTab::DatePersonaleTab(BurseScreen &screen)
    : BurseTab(screen, QStringLiteral("burseTabDatePersonale"))
    , m_model(new EleviModel(screen.state(), this))
{
    // Has to come before the other pages are added: refresh expects the page with the load button
    // at 2 and the content at 3.
    statePages(QStringLiteral("eleviFaraAni"));
    {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("eleviNeincarcati"));
        auto *l = new QVBoxLayout(w);
        l->addStretch();
        QLabel *t = plainLabel(QStringLiteral("Datele personale ale bursierilor unității."),
                               AppTheme::css(QStringLiteral("color: {grey};")));
        t->setAlignment(Qt::AlignCenter);
        l->addWidget(t);
        auto *b = new QPushButton(Icons::icon(QStringLiteral("download"), AppTheme::white, 18), QStringLiteral("Încarcă bursierii"));
        b->setObjectName(QStringLiteral("eleviIncarca"));
        connect(b, &QPushButton::clicked, this, [this] { load(); });
        l->addWidget(b, 0, Qt::AlignCenter);
        l->addStretch();
        m_pages->addWidget(w);
    }
    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {12, 10, 12, 6}, 8);
    auto *filters = new QHBoxLayout;
    m_nume = BurseUi::searchField(QStringLiteral("Nume..."), 180, QStringLiteral("eleviNume"));
    m_prenume = BurseUi::searchField(QStringLiteral("Prenume..."), 180, QStringLiteral("eleviPrenume"));
    m_cnp = BurseUi::searchField(QStringLiteral("CNP..."), 170, QStringLiteral("eleviCnp"));
    m_clasa = BurseUi::combo(QStringLiteral("eleviClasa"), QStringLiteral("Clasă"));
    for (QLineEdit *e : {m_nume, m_prenume, m_cnp}) {
        filters->addWidget(e);
        // A change in one field copies all three, so the state matches what is on screen whichever
        // field was typed in.
        connect(e, &QLineEdit::textChanged, this, [this] {
            m_state.searchNume = m_nume->text();
            m_state.searchPrenume = m_prenume->text();
            m_state.searchCnp = m_cnp->text();
            refresh();
        });
    }
    filters->addWidget(m_clasa);
    filters->addStretch();
    connect(m_clasa, &QComboBox::activated, this, [this](int i) {
        // Entry 0 is "Toate clasele" and clears the filter. activated is not emitted when refresh
        // refills the combo, so the choice survives that.
        m_state.clasaElevi = i > 0 ? std::optional<QString>(m_clasa->itemText(i)) : std::nullopt;
        refresh();
    });
    cl->addLayout(filters);
    m_summary = plainLabel(QString(), QStringLiteral("font-weight: bold;"), QStringLiteral("eleviSummary"));
    cl->addWidget(m_summary);
    m_body = new QStackedWidget;
    m_table = new MeasuredTable;
    BurseUi::setupTable(m_table, QStringLiteral("eleviTable"));
    m_table->setModel(m_model);
    // The columns fit the shown rows after every key: each text is measured once.
    m_memo = new SizeHintMemo(m_table);
    m_table->horizontalHeader()->setStretchLastSection(true);
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // Enter arrives here as well, with an invalid index if the table has no current row.
        if (!i.isValid() || i.row() >= shown().size())
            return;
        const json::object &r = m_state.elevi.at(shown().at(i.row()));
        openElev(jr::text(r, "cnp"), Burse::whole(r, "id_elevi_bursieri"));
    });
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), m_table, nullptr, nullptr, Qt::WidgetShortcut);
    // Enter emits the table's own signal, so both ways of opening a record share one handler.
    connect(enter, &QShortcut::activated, this, [this] { Q_EMIT m_table->doubleClicked(m_table->currentIndex()); });
    m_body->addWidget(m_table);
    m_body->addWidget(BurseScreen::_info(QStringLiteral("Niciun bursier pentru filtrele curente."), QStringLiteral("eleviNiciunul")));
    cl->addWidget(m_body, 1);
    m_pages->addWidget(content);

    // The rows change only with their index (a load) or all at once (a year reset).
    connect(&m_state, &BurseState::eleviChanged, this, &DatePersonaleTab::refresh);
    resetWithYear(m_state.loadingElevi);
    // Chooses the first page; until a load has succeeded, that can be the one with the load
    // button.
    refresh();
}

QString DatePersonaleTab::summary() const { return m_summary->text(); }

DatePersonaleTab::Built DatePersonaleTab::indexed(QList<json::object> rows)
{
    Built out;
    out.searched.reserve(rows.size());
    // Entry i describes row i. The names are lowered once here, so that typing does not lower them
    // again for each row; the CNP and the class are kept as they are, since they are compared
    // exactly as written.
    for (const json::object &r : rows)
        out.searched.append({jr::text(r, "numele").toLower(), Burse::prenume(r).toLower(), jr::text(r, "cnp"),
                             jr::text(r, "clasa_eticheta")});
    out.classes = Burse::classOptions(rows);
    // Moved out last, after the loop and the class options have read the rows.
    out.rows = std::move(rows);
    return out;
}

void DatePersonaleTab::install(Built built)
{
    // The rows and their index change together, because filtered() returns positions found in the
    // index and the model uses them on the rows.
    ListFilter::releaseElsewhere(std::exchange(m_state.elevi, std::move(built.rows)));
    ListFilter::releaseElsewhere(std::exchange(m_searched, std::move(built.searched)));
    m_classes = std::move(built.classes);
}

// Burse::filtered's rule for the holders, over the index.
QList<int> DatePersonaleTab::filtered() const
{
    // A row has to meet every condition that is set, and empty fields ask nothing. The names and
    // the CNP need only contain the typed text, while the class must be equal. With "an" as name
    // and "5 A" as class, a row "stan" in "5 A" stays and the same name in "5 B" goes.
    const QString nume = m_state.searchNume.toLower(), prenume = m_state.searchPrenume.toLower();
    QList<int> out;
    out.reserve(m_searched.size());
    for (int i = 0; i < m_searched.size(); ++i) {
        const Searched &s = m_searched.at(i);
        if (m_state.clasaElevi && s.clasa != *m_state.clasaElevi)
            continue;
        if (!nume.isEmpty() && !s.numele.contains(nume))
            continue;
        if (!prenume.isEmpty() && !s.prenume.contains(prenume))
            continue;
        if (!m_state.searchCnp.isEmpty() && !s.cnp.contains(m_state.searchCnp))
            continue;
        out << i;
    }
    return out;
}

// Brings the tab in line with the state; the constructor, the filters and eleviChanged all come
// here. The state pages are settled first, then the case where no list has been loaded, and only
// then are the table and its filters filled.
void DatePersonaleTab::refresh()
{
    if (showsStatePage(m_state.loadingElevi))
        return;
    if (!m_state.eleviIncarcati) {
        m_pages->setCurrentIndex(2);
        return;
    }
    m_pages->setCurrentIndex(3);
    // Sizes that differ mean the rows were changed without install, so the index is rebuilt from
    // them. An equal number of different rows would not be noticed, which is why new rows have to
    // come through install.
    if (m_searched.size() != m_state.elevi.size())
        install(indexed(m_state.elevi));
    const QString current = m_state.clasaElevi.value_or(QString());
    m_clasa->clear();
    m_clasa->addItem(QStringLiteral("Toate clasele"));
    m_clasa->addItems(m_classes);
    // A class that is not in the list gives -1, which becomes entry 0.
    m_clasa->setCurrentIndex(m_state.clasaElevi ? qMax(0, m_clasa->findText(current)) : 0);
    QList<int> shown = filtered();
    m_summary->setText(QStringLiteral("%1 din %2  •  dublu-clic pe un elev = fișă completă")
                           .arg(shown.size())
                           .arg(FormatRo::count(m_state.elevi.size(), QStringLiteral("bursier"), QStringLiteral("bursieri"))));
    // Read before the list is moved into the model on the next line.
    m_body->setCurrentIndex(shown.isEmpty() ? 1 : 0);
    m_model->setShown(std::move(shown));
    // After setShown, because the widths are measured on the rows the model now holds.
    m_table->resizeColumnsToContents();
    m_memo->measureAhead();
}

QCoro::Task<void> DatePersonaleTab::loadTask()
{
    // loadYear is given the steps that differ for this list: the request, the building of rows and
    // index, and the installing. The building step captures nothing and so cannot touch the tab;
    // only the last one does.
    return loadYear(
        m_state.loadingElevi, &BurseState::eleviChanged, QStringLiteral("Eroare elevi: "), LatestRequest::Texts::KeepPrefix,
        [](Burse::Api api, Scope at) { return api.get(QStringLiteral("elevi_bursieri"), at.unit, at.county, at.an); },
        [](json::object &v) { return indexed(ListModelRows::take(v, "elevi")); },
        [this](Built built) {
            install(std::move(built));
            // Without this flag refresh would go on showing the page with the load button, even
            // with the rows in place.
            m_state.eleviIncarcati = true;
        });
}

QDialog *DatePersonaleTab::recordDialog() const { return m_record; }

// Prefers the full name sent by the service, then joins the name and the first name. The trim
// removes the space left over when one of them is empty, and if nothing remains the title is
// "Bursier".
QString DatePersonaleTab::recordTitle(const json::object &elev)
{
    const QString complet = jr::text(elev, "nume_complet");
    if (!complet.trimmed().isEmpty())
        return complet;
    const QString n = (jr::text(elev, "numele") + u' ' + Burse::prenume(elev)).trimmed();
    return n.isEmpty() ? QStringLiteral("Bursier") : n;
}

// Builds the record dialog without showing it; the caller runs it. Its result carries the choice:
// Accepted means that the user wants to edit, Rejected that the record was just closed. The total
// is taken as given and not added up from the awards.
QDialog *DatePersonaleTab::dialogElev(QWidget *parent, const json::object &elev, const json::array &burse, double total,
                                      std::optional<qint64> idAnul)
{
    auto *d = new QDialog(parent);
    d->setObjectName(QStringLiteral("burseFisaElev"));
    d->setWindowTitle(recordTitle(elev));
    auto *root = Layouts::vbox(d, {18, 18, 18, 14});
    root->addWidget(Dialogs::title(QStringLiteral("badge"), AppTheme::primary, recordTitle(elev)));
    QVBoxLayout *bl = BurseUi::scrollBody(root);
    bl->parentWidget()->setObjectName(QStringLiteral("fisaBody"));
    const QList<json::object> list = jr::objects(burse);
    QString clasa;
    // The class is read from the first award, not from the holder: "7" and "B" give "7 B". Without
    // awards it stays empty and kv shows a dash.
    if (!list.isEmpty())
        clasa = (jr::text(list.first(), "clasa") + u' ' + jr::text(list.first(), "litera")).trimmed();
    bl->addWidget(kv(QStringLiteral("CNP"), jr::text(elev, "cnp")));
    bl->addWidget(kv(QStringLiteral("Clasă"), clasa));
    bl->addWidget(kv(QStringLiteral("Cont bancar (IBAN)"), jr::text(elev, "cont_bancar")));
    bl->addWidget(kv(QStringLiteral("Banca"), jr::text(elev, "banca_nume")));
    bl->addWidget(divider());
    bl->addWidget(kv(QStringLiteral("Titular cont"), jr::text(elev, "nume_prenume_titular")));
    bl->addWidget(kv(QStringLiteral("CNP titular"), jr::text(elev, "cnp_titular")));
    if (jr::text(elev, "fara_cnp") == QStringLiteral("1"))
        bl->addWidget(kv(QStringLiteral("Fără CNP"), QStringLiteral("DA")));
    bl->addWidget(divider());
    bl->addWidget(plainLabel(QStringLiteral("Burse în anul ") + (idAnul ? QString::number(*idAnul) : QString()),
                             QStringLiteral("font-weight: bold;"), QStringLiteral("fisaAnTitlu")));
    if (list.isEmpty()) {
        bl->addWidget(plainLabel(QStringLiteral("— nicio bursă —"), AppTheme::css(QStringLiteral("color: {grey};")),
                                 QStringLiteral("fisaNicioBursa")));
    }
    int i = 0;
    for (const json::object &b : list) {
        const qint64 m = Burse::whole(b, "id_luna_anul").value_or(0);
        // Only 1 to 12 have a name. A missing month becomes 0 and is shown as "0", and 14 would be
        // shown as "14".
        const QString luna = m >= 1 && m <= 12 ? Burse::numeLuna(int(m)) : QString::number(m);
        QString left = luna + QStringLiteral("  •  ") + jr::text(b, "tip_bursa", QStringLiteral("—")) + QStringLiteral("  •  ")
                       + FormatRo::count(jr::text(b, "numar_zile", QStringLiteral("-")), QStringLiteral("zi"),
                                         QStringLiteral("zile"));
        if (jr::text(b, "valid_corectie_manuala") == QStringLiteral("1"))
            left += QStringLiteral("  (manual)");
        auto *row = new QHBoxLayout;
        // The object names are numbered from 0 in the order of the awards: fisaBursa0 goes with
        // fisaValoare0.
        row->addWidget(plainLabel(left, QString(), QStringLiteral("fisaBursa%1").arg(i)), 1);
        row->addWidget(plainLabel(Burse::lei(Burse::amount(b, "valoare")) + QStringLiteral(" lei"),
                                  AppTheme::css(QStringLiteral("color: {success};")), QStringLiteral("fisaValoare%1").arg(i)));
        bl->addLayout(row);
        ++i;
    }
    if (!list.isEmpty()) {
        bl->addWidget(divider());
        auto *row = new QHBoxLayout;
        row->addWidget(plainLabel(QStringLiteral("TOTAL an"), QStringLiteral("font-weight: bold;")), 1);
        row->addWidget(plainLabel(Burse::lei(total) + QStringLiteral(" lei"),
                                  AppTheme::css(QStringLiteral("color: {success}; font-weight: bold;")),
                                  QStringLiteral("fisaTotal")));
        bl->addLayout(row);
    }
    bl->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *inchide = new QPushButton(QStringLiteral("Închide"));
    inchide->setObjectName(QStringLiteral("fisaInchide"));
    AppTheme::setRole(inchide, "secondary");
    // Enter closes the record. The edit button gives up autoDefault below, because otherwise it
    // would become the default button when it gets the focus.
    inchide->setDefault(true);
    QObject::connect(inchide, &QPushButton::clicked, d, &QDialog::reject);
    buttons->addWidget(inchide);
    auto *edit = new QPushButton(Icons::icon(QStringLiteral("person"), AppTheme::white, 18), QStringLiteral("Editează datele"));
    edit->setObjectName(QStringLiteral("fisaEditeaza"));
    edit->setAutoDefault(false);
    // Accepting saves nothing here; openTask takes it as the request to open the edit dialog.
    QObject::connect(edit, &QPushButton::clicked, d, &QDialog::accept);
    buttons->addWidget(edit);
    root->addLayout(buttons);
    d->setMinimumWidth(500);
    d->resize(520, 560);
    return d;
}

QCoro::Task<void> DatePersonaleTab::openTask(QString cnp, std::optional<qint64> idElev)
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s || !m_state.idAnul)
        co_return;
    // Set only after the checks above, so that leaving early does not keep the screen busy. The
    // export buttons are disabled while it lasts.
    m_state.setBusy(true);
    ApiService *api = &m_screen.ctx().api();
    const qint64 unit = s->idUnitate, county = s->idJudet, an = *m_state.idAnul;
    // Kept for the heading of the record, so that it names the year that was asked for even if
    // another is chosen during the wait.
    const std::optional<qint64> idAnul = m_state.idAnul;
    // An empty CNP and an id that is missing, 0 or negative are left out of the request, so the
    // holder is looked up by whichever of the two is known.
    auto request = LatestRequest::guard(this, nullptr, [=] {
        return Burse::Api(*api).get(QStringLiteral("elev_detalii"), unit, county, an, std::nullopt, std::nullopt,
                                    std::nullopt, cnp.isEmpty() ? std::nullopt : std::optional<QString>(cnp),
                                    idElev && *idElev > 0 ? idElev : std::nullopt);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_state.setBusy(false);
    if (!r->ok()) {
        m_screen._snack(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    const json::object *e = jr::objectAt(*r->value, "elev");
    // An answer without "elev" gives an empty object: the record still opens, but editTask then
    // finds no id in it and stops with a message.
    const json::object elev = e ? *e : json::object();
    const json::array *b = jr::arrayAt(*r->value, "burse");
    const double total = jr::numberOpt(jr::member(*r->value, "total")).value_or(0);
    QDialog *d = dialogElev(this, elev, b ? *b : json::array(), total, idAnul);
    m_record = d;
    // The dialog is started, then announced, and only then waited for; waiting first would hold
    // back recordShown until it was closed.
    auto shown = BurseUi::runOwnDialog(this, d);
    Q_EMIT recordShown(d);
    const std::optional<int> result = co_await std::move(shown);
    // An empty result is not equal to Accepted either, so the edit dialog opens only after the
    // button was pressed.
    if (result == QDialog::Accepted)
        editElev(elev);
}

QCoro::Task<void> DatePersonaleTab::editTask(json::object elev)
{
    const std::optional<UserSession> s = m_screen.session();
    const qint64 id = Burse::whole(elev, "id_elevi_bursieri").value_or(0);
    // 0 stands for a missing id. Without an id or a session there is nothing to save to, so the
    // dialog is not opened.
    if (!s || id == 0) {
        m_screen._snack(QStringLiteral("Nu pot identifica elevul."));
        co_return;
    }
    ApiService *api = &m_screen.ctx().api();
    const qint64 unit = s->idUnitate, county = s->idJudet;
    // The save function captures copies of the ids and the service pointer, not the tab. The text
    // it returns on failure, or nothing on success, comes from updateElev.
    auto *d = new ElevEditDialog(
        elev, m_state.banci,
        [api, id, county, unit](json::object values) { return updateElev(api, std::move(values), id, county, unit); },
        false, this);
    auto shown = BurseUi::runOwnDialog(this, d);
    const std::optional<int> result = co_await std::move(shown);
    // Closing the dialog any other way leaves the lists as they are, with no message and no
    // reload.
    if (result != QDialog::Accepted)
        co_return;
    m_screen._snack(QStringLiteral("Date salvate."), true);
    // A list that was never loaded is not loaded now; its page keeps the button. The awards are
    // reloaded in any case, because their rows carry the holder's name and CNP too.
    if (m_state.eleviIncarcati)
        load();
    m_screen.acordate()->load();
    Q_EMIT saved();
}
