// See secretariat_documente_screen.h. The student list of a class that is no
// longer selected is dropped when it arrives; the student is selected by its
// row, so students without a CNP are still told apart. After the screen has
// closed nothing is shown, though a PDF already being written is finished.
#include "modules/secretariat/screens/secretariat_documente_screen.h"

#include "core/net/api_service.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "modules/secretariat/pdf_secretariat_adeverinta_service.h"
#include "modules/secretariat/pdf_secretariat_situatie_service.h"
#include "modules/secretariat/screens/secretariat_dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/class_student_panels.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/table_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A class whose id is missing or unreadable counts as 0, both when classes are compared and when
// the students are requested.
qint64 idClasa(const json::object &c) { return jr::intOpt(jr::member(c, "id_clasa_siiir")).value_or(0); }

QLabel *centrat(const QString &text, const QString &name)
{
    QLabel *l = plainLabel(text, AppTheme::css(QStringLiteral("color: {grey}; font-size: 11pt;")), name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

// An empty role leaves the button without one, as for the certificate button; the school situation
// passes `success`.
QPushButton *butonDocument(const QString &text, const QString &icon, const QString &role, const QString &name)
{
    auto *b = new QPushButton(Icons::icon(icon, Qt::white, 22), text);
    b->setObjectName(name);
    if (!role.isEmpty())
        AppTheme::setRole(b, role.toLatin1());
    b->setFixedHeight(52);
    b->setStyleSheet(QStringLiteral("font-size: 12pt;"));
    return b;
}

// A rounded box of the action column.
QFrame *cutie(const QString &name, const QString &fond, const QString &margine)
{
    auto *f = new QFrame;
    f->setObjectName(name);
    // The colours come in as tokens such as {amberTint}, so arg() puts them into the sheet first
    // and AppTheme::css() resolves them afterwards; the other way round the tokens would stay in
    // the text. The #name selector keeps the border off the labels inside, as a QLabel is a QFrame
    // too.
    f->setStyleSheet(AppTheme::css(
        QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }").arg(name, fond, margine)));
    return f;
}

} // namespace

// The widgets are built first, because refresh() touches both lists, the action column and the
// veil, and all of them must exist by then. _loadClase() comes last: it refreshes the screen
// itself and then waits for the server, so the constructor returns with the classes still on their
// way.
SecretariatDocumenteScreen::SecretariatDocumenteScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_claseModel(new QStandardItemModel(this))
    , m_eleviModel(new QStandardItemModel(this))
{
    QVBoxLayout *root = screenRoot(this, QStringLiteral("secretariatDocumenteScreen"));
    root->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Secretariat — Documente elev")));
    // The bar stands in the root layout above m_body, so the veil, which belongs to m_body, leaves
    // it in sight and notices can be read while a document is made.
    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("secBar"));
    root->addWidget(m_bar);

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("secBody"));
    auto *panels = Layouts::hbox(m_body, {12, 12, 12, 12}, 10);

    // The view's selection is the selected class (kept in step by refreshClase).
    ClassStudentPanels::Look look;
    look.prefix = QStringLiteral("sec");
    look.claseCss = AppTheme::css(QStringLiteral(
        "QListView { background: {white}; font-size: 12pt; outline: none; } QListView::item { padding: 8px 10px; "
        "border-bottom: 1px solid {divider}; color: {text}; } QListView::item:selected { background: {primaryTint}; color: {text}; }"));
    look.claseGol = centrat(QString(), QStringLiteral("secClaseGol"));
    look.eleviRowHeight = 34;
    look.eleviCss = AppTheme::css(QStringLiteral("QTableView { background: {white}; outline: none; } QTableView::item { padding: 0 6px; color: {text}; } "
                                                 "QTableView::item:focus { border: none; }"));
    look.eleviGol = centrat(QStringLiteral("Niciun elev găsit."), QStringLiteral("secEleviGol"));
    m_lists.build(panels, look, m_claseModel, m_eleviModel);
    // clicked covers the mouse, activated the Enter key. Where one gesture emits both, the slot
    // runs twice for the same row, and for a class the second request overtakes the first.
    connect(m_lists.claseLista, &QListView::clicked, this, [this](const QModelIndex &i) { _selectClasa(i.row()); });
    connect(m_lists.claseLista, &QListView::activated, this, [this](const QModelIndex &i) { _selectClasa(i.row()); });
    connect(m_lists.eleviLista, &QTableView::clicked, this, [this](const QModelIndex &i) { selecteazaElev(i.row()); });
    connect(m_lists.eleviLista, &QTableView::activated, this, [this](const QModelIndex &i) { selecteazaElev(i.row()); });

    panels->addWidget(_buildActiuni());
    root->addWidget(m_body, 1);

    // The veil: over the whole body, taking its input while a document is made.
    m_veil = new WorkLayer(m_body, QStringLiteral("secVeil"), QStringLiteral("Documentul se va deschide automat."));

    refresh();
    _loadClase();
}

// A two-page stack on top, the document buttons under it and the exit button pushed to the bottom
// by the stretch. The order of the pages is a rule, since refreshActiuni() picks them by number: 0
// is the hint, 1 the selected student.
QWidget *SecretariatDocumenteScreen::_buildActiuni()
{
    auto *col = new QWidget;
    col->setFixedWidth(270);
    auto *l = Layouts::vbox(col, {0, 0, 0, 0}, 0);
    m_selectie = new QStackedWidget;
    // With the Maximum policy the stack gets no more height than it asks for; the spare height
    // goes to the stretch under the buttons.
    m_selectie->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *nota = cutie(QStringLiteral("secNota"), QStringLiteral("{amberTint}"), QStringLiteral("{amberLight}"));
    auto *nl = Layouts::hbox(nota, {12, 10, 12, 10});
    auto *ni = Icons::label(QStringLiteral("info"), AppTheme::warningDark, 20);
    nl->addWidget(ni, 0, Qt::AlignTop);
    QLabel *nt = plainLabel(QStringLiteral("Selectează clasa apoi elevul pentru a genera document."),
                            QStringLiteral("font-size: 11pt;"), QStringLiteral("secNotaText"));
    nt->setWordWrap(true);
    nl->addWidget(nt, 1);
    m_selectie->addWidget(nota);
    auto *sel = cutie(QStringLiteral("secSelectat"), QStringLiteral("{white}"), QStringLiteral("{success}"));
    auto *sl = Layouts::vbox(sel, {12, 10, 12, 10}, 4);
    sl->addWidget(plainLabel(QStringLiteral("Elev selectat:"), AppTheme::css(QStringLiteral("color: {grey}; font-size: 10pt;"))));
    m_selNume = plainLabel(QString(), QStringLiteral("font-size: 13pt; font-weight: bold;"), QStringLiteral("secSelNume"));
    m_selNume->setWordWrap(true);
    sl->addWidget(m_selNume);
    m_selCnp = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {grey}; font-size: 10pt;")), QStringLiteral("secSelCnp"));
    m_selCnp->setWordWrap(true);
    sl->addWidget(m_selCnp);
    m_selectie->addWidget(sel);
    l->addWidget(m_selectie);
    l->addSpacing(12);
    m_adeverinta = butonDocument(QStringLiteral("Adeverință elev"), QStringLiteral("document"), QString(),
                                 QStringLiteral("secAdeverinta"));
    connect(m_adeverinta, &QPushButton::clicked, this, &SecretariatDocumenteScreen::_genereazaAdeverinta);
    l->addWidget(m_adeverinta);
    l->addSpacing(10);
    m_situatie = butonDocument(QStringLiteral("Situație școlară"), QStringLiteral("school"), QStringLiteral("success"),
                               QStringLiteral("secSituatie"));
    connect(m_situatie, &QPushButton::clicked, this, &SecretariatDocumenteScreen::_genereazaSituatie);
    l->addWidget(m_situatie);
    l->addStretch();
    QPushButton *iesire = exitButton(QStringLiteral("secIesire"));
    AppTheme::setRole(iesire, "danger");
    l->addWidget(iesire);
    return col;
}

// Read anew at each call, so a request goes out with the year selected at that moment.
qint64 SecretariatDocumenteScreen::idAn() const { return m_ctx.anScolar().state().idSelectat; }

// `cnp` is used only when `cnp_elev` is blank after trimming: a blank `cnp_elev` with "123" in
// `cnp` gives 123, while "12A" in `cnp_elev` gives 0 without a look at `cnp`. The whole text must
// be a number; thirteen digits fit well within qint64.
qint64 SecretariatDocumenteScreen::cnpElev(const json::object &elev)
{
    QString t = jr::text(elev, "cnp_elev").trimmed();
    if (t.isEmpty())
        t = jr::text(elev, "cnp").trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? n : 0;
}

// Overwrites `elev.nume_clasa` with the name from the class list. Nothing changes when no class is
// given, when its name is blank or when the data has no `elev` object, so a name already there is
// kept. ruleaza() calls it between the server's answer and the writer.
void SecretariatDocumenteScreen::_aplicaDenumireClasaCompleta(json::object &data, const std::optional<json::object> &clasa)
{
    if (!clasa)
        return;
    const QString nume = jr::text(*clasa, "denumire_clasa").trimmed();
    json::value *elev = data.if_contains("elev");
    if (nume.isEmpty() || !elev || !elev->is_object())
        return;
    elev->as_object()["nume_clasa"] = jr::toJson(nume);
}

// Not a coroutine itself: it marks the list as loading and passes on the task of incarcaLista().
// The constructor drops that task, yet the work goes on, since a QCoro task starts at once and is
// not cancelled when its handle goes.
QCoro::Task<void> SecretariatDocumenteScreen::_loadClase()
{
    m_incarcareClase = true;
    refresh();
    ApiService *api = &m_ctx.api();
    const qint64 an = idAn();
    // No generation is passed: the classes are requested once, from the constructor, so no newer
    // request can overtake this one.
    return incarcaLista(
        m_incarcareClase, m_clase, nullptr, [api, an] { return api->getClase(an); }, QStringLiteral("Eroare încărcare clase: "));
}

// `incarcare` and `lista` refer to members of the screen and are held across the wait, so they may
// be touched only after the check that follows it. The call and the prefix are taken by value,
// because the method that made them has returned by then.
template<class Call>
QCoro::Task<void> SecretariatDocumenteScreen::incarcaLista(bool &incarcare, QList<json::object> &lista,
                                                           RequestGeneration *gen, Call call, QString eroare)
{
    auto request = LatestRequest::guard(this, gen, std::move(call));
    const auto r = co_await std::move(request);
    // An empty result means that the answer no longer counts: a newer request overtook it or the
    // screen is gone. The loading flag is left alone, as it then belongs to the newer request.
    if (!r)
        co_return;
    // The flag falls on a failure too, so the list does not stay in its loading state. `lista`
    // then keeps what it had, which for the students is the empty list left by _selectClasa().
    incarcare = false;
    if (r->ok())
        lista = jr::objects(*r->value);
    else
        _snack(eroare + r->failure);
    refresh();
}

void SecretariatDocumenteScreen::_selectClasa(int index)
{
    // A row outside the list is ignored, and so is a new choice while a document is being made.
    if (index < 0 || index >= m_clase.size() || m_generare)
        return;
    // A copy of the class, not its row number, so the choice does not depend on m_clase
    // afterwards.
    m_clasa = m_clase[index];
    m_incarcareElevi = true;
    // m_elev is a row of m_elevi, so the two are cleared together before refresh(): a row 5 kept
    // over an emptied list would make refreshActiuni() read past its end. While the new list
    // loads, selecteazaElev() sees a size of 0 and refuses every row, so the list that arrives
    // starts without a selection.
    m_elevi.clear();
    m_elev.reset();
    refresh();
    incarcaElevi(*m_clasa);
}

QCoro::Task<void> SecretariatDocumenteScreen::incarcaElevi(json::object clasa)
{
    ApiService *api = &m_ctx.api();
    const qint64 id = idClasa(clasa);
    const qint64 an = idAn();
    // A newer class choice overtakes this one: its answer is then dropped.
    return incarcaLista(
        m_incarcareElevi, m_elevi, &m_loadsElevi, [api, id, an] { return api->getCatalogElevi(id, an); },
        QStringLiteral("Eroare încărcare elevi: "));
}

void SecretariatDocumenteScreen::selecteazaElev(int row)
{
    if (row < 0 || row >= m_elevi.size() || m_generare)
        return;
    m_elev = row;
    refresh();
}

namespace {

// Each document's writer over the answers of its dialog.
SecretariatDocumenteScreen::Scriere scriere(QPointer<QObject> ecran, const AdeverintaInputs &in)
{
    // The answers are captured by value, because their dialog deletes itself on closing while the
    // writer may still be waiting for the student's data. That data, the notice function and the
    // holder are supplied later by ruleaza().
    return [ecran, in](json::object date, std::function<void(const QString &)> mesaj, QString holder) {
        return PdfSecretariatAdeverintaService::genereazaSiPreview(ecran, in.data, std::move(date), in.includeFrecventa, in.frecventa,
                                                                   in.nr, in.scop, std::move(mesaj), std::move(holder));
    };
}

// The overload is chosen by the type of the dialog's answers, so cereDocument() needs no switch on
// the kind of document.
SecretariatDocumenteScreen::Scriere scriere(QPointer<QObject> ecran, const SituatieInputs &in)
{
    return [ecran, in](json::object date, std::function<void(const QString &)> mesaj, QString holder) {
        return PdfSecretariatSituatieService::genereazaSiPreview(ecran, in.data, std::move(date), in.mentiuni, in.nr,
                                                                 std::move(mesaj), std::move(holder));
    };
}

} // namespace

// `Dialog` must take the student's name and a parent, and its inputs() must return a type that has
// a scriere() overload. open() returns at once, so the work starts from the accepted signal, and a
// cancelled dialog starts nothing.
template<class Dialog>
void SecretariatDocumenteScreen::cereDocument(QString mesaj, QString eroare)
{
    if (!m_clasa || !m_elev || m_generare)
        return;
    auto *d = new Dialog(jr::text(m_elevi[*m_elev], "nume_prenume"), this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // inputs() is read inside the handler, while the dialog still exists: deletion on close waits
    // for the event loop.
    connect(d, &QDialog::accepted, this, [this, d, mesaj, eroare] {
        Scriere scrie = scriere(QPointer<QObject>(this), d->inputs());
        ruleaza(mesaj, eroare, std::move(scrie));
    });
    d->open();
}

void SecretariatDocumenteScreen::_genereazaAdeverinta()
{
    cereDocument<AdeverintaDialog>(QStringLiteral("Se generează adeverința..."), QStringLiteral("Eroare generare adeverință: "));
}

void SecretariatDocumenteScreen::_genereazaSituatie()
{
    cereDocument<SituatieDialog>(QStringLiteral("Se generează situația școlară..."), QStringLiteral("Eroare generare situație: "));
}

QCoro::Task<void> SecretariatDocumenteScreen::ruleaza(QString mesaj, QString eroare, Scriere scrie)
{
    // Checked again, since this runs when the dialog is accepted, some time after cereDocument()
    // looked.
    if (!m_clasa || !m_elev || m_generare)
        co_return;
    m_generare = true;
    m_mesaj = mesaj;
    refresh();
    // What is needed after the waits is copied into locals here, because the members are gone once
    // the screen is destroyed; from then on `self` tells whether it still exists.
    const qint64 cnp = cnpElev(m_elevi[*m_elev]);
    const std::optional<json::object> clasa = m_clasa;
    const qint64 id = idClasa(*clasa);
    const QString holder = m_holder;
    QPointer<SecretariatDocumenteScreen> self(this);
    ApiService *api = &m_ctx.api();
    std::exception_ptr failure;
    try {
        auto dataTask = api->getSecretariatDateElev(cnp, idAn(), id);
        json::object data = co_await std::move(dataTask);
        _aplicaDenumireClasaCompleta(data, clasa);
        // The screen closed while the data was on its way, so no PDF is begun. Past this point the
        // writer runs on by itself, which is why the notice function asks `self` each time.
        if (!self)
            co_return;
        auto info = [self](const QString &t) {
            if (self)
                self->m_bar->show(MessageBar::Level::Info, t, 3000);
        };
        auto pdfTask = scrie(std::move(data), info, holder);
        co_await std::move(pdfTask);
    } catch (...) {
        // The exception is kept and dealt with after the block, so that success and failure share
        // the check for a closed screen and the same cleanup.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        _snack(eroare + LatestRequest::failureText(failure));
    // Must fall before refresh(), which reads it to hide the veil and to enable the buttons again.
    m_generare = false;
    m_mesaj.clear();
    refresh();
}

void SecretariatDocumenteScreen::_snack(const QString &text) { m_bar->showError(text); }

// Redraws the whole screen from the members, so a change of state means setting the members first
// and then calling this.
void SecretariatDocumenteScreen::refresh()
{
    refreshClase();
    refreshElevi();
    refreshActiuni();
    m_veil->setText(m_mesaj.isEmpty() ? QStringLiteral("Se generează...") : m_mesaj);
    if (m_generare)
        m_veil->cover();
    else
        m_veil->hide();
}

void SecretariatDocumenteScreen::refreshClase()
{
    // The rows are rebuilt only when their number differs from m_clase, so a refresh for another
    // reason, such as choosing a student, leaves the class list as it stands.
    if (m_claseModel->rowCount() != m_clase.size()) {
        m_claseModel->clear();
        for (const json::object &c : std::as_const(m_clase)) {
            auto *item = new QStandardItem(jr::text(c, "denumire_clasa"));
            item->setToolTip(item->text());
            // The height of the wrapped name, padding included (the style's padding is not counted by the view).
            QFont f = m_lists.claseLista->font();
            f.setPointSize(12);
            // The text has 200 - 44 = 156 px of width; a name that wraps to a height of 40 px gets
            // a row of 58. The 12-point size has to match the list's style sheet, or the measured
            // height would not fit the drawn text.
            const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, 200 - 44, 1000), Qt::TextWordWrap, item->text());
            item->setSizeHint(QSize(180, r.height() + 18));
            m_claseModel->appendRow(item);
        }
    }
    int sel = -1;
    // The class is looked up by id and the first match wins. Without a chosen class the loop does
    // not start and `sel` stays -1.
    for (int i = 0; m_clasa && i < m_clase.size(); ++i) {
        if (idClasa(m_clase[i]) == idClasa(*m_clasa)) {
            sel = i;
            break;
        }
    }
    m_lists.showClase(m_incarcareClase, int(m_clase.size()), sel, idAn());
}

void SecretariatDocumenteScreen::refreshElevi()
{
    // clear() drops the columns along with the rows, so their number is set again here, and the
    // widths and the stretch once the rows are in.
    m_eleviModel->clear();
    m_eleviModel->setColumnCount(3);
    for (int i = 0; i < m_elevi.size(); ++i) {
        // An empty m_elev equals no row, so nothing is marked then.
        const bool sel = m_elev == i;
        const QBrush fond = sel ? QBrush(AppTheme::successTint) : QBrush(i % 2 ? AppTheme::surfaceMuted : AppTheme::white);
        auto *nr = new QStandardItem(QStringLiteral("%1.").arg(i + 1));
        nr->setForeground(AppTheme::grey);
        QFont f11;
        f11.setPointSize(11);
        nr->setFont(f11);
        auto *nume = new QStandardItem(jr::text(m_elevi[i], "nume_prenume"));
        QFont f12;
        f12.setPointSize(12);
        f12.setBold(sel);
        nume->setFont(f12);
        auto *check = new QStandardItem;
        if (sel)
            check->setIcon(Icons::icon(QStringLiteral("check"), AppTheme::success, 20));
        for (QStandardItem *it : {nr, nume, check})
            it->setBackground(fond);
        m_eleviModel->appendRow({nr, nume, check});
    }
    // Integer arithmetic: 35 * 4 / 3 is 140 / 3, so 46 px.
    m_lists.eleviLista->setColumnWidth(0, 35 * 4 / 3);
    m_lists.eleviLista->setColumnWidth(2, 36);
    m_lists.eleviLista->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The rebuild lost the view's current cell; it goes back to the name of the selected student,
    // so that the arrow keys carry on from there.
    if (m_elev)
        m_lists.eleviLista->setCurrentIndex(m_eleviModel->index(*m_elev, 1));
    m_lists.showElevi(m_incarcareElevi, m_clasa ? std::optional(jr::text(*m_clasa, "denumire_clasa")) : std::nullopt,
                      m_elevi.isEmpty());
}

void SecretariatDocumenteScreen::refreshActiuni()
{
    const bool ales = m_elev.has_value() && m_clasa.has_value();
    // Without a chosen student the labels of page 1 keep their old text, unseen behind the hint.
    m_selectie->setCurrentIndex(ales ? 1 : 0);
    if (ales) {
        const json::object &e = m_elevi[*m_elev];
        m_selNume->setText(jr::text(e, "nume_prenume"));
        const QString cnp = jr::text(e, "cnp_elev");
        m_selCnp->setText(QStringLiteral("CNP: ") + (cnp.isEmpty() ? QStringLiteral("-") : cnp)
                          + QStringLiteral("  •  ") + m_ctx.anScolar().state().labelSelectat());
    }
    m_adeverinta->setEnabled(ales && !m_generare);
    m_situatie->setEnabled(ales && !m_generare);
}
