// The templates manager: toolbar with the level filter, the table of the
// cached list, and the row actions.
#include "modules/foi_matricole/screens/fm_templates_screen.h"

#include "core/net/api_service.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "modules/foi_matricole/fm_lista_reguli.h"
#include "modules/foi_matricole/foi_matricole_api.h"
#include "modules/foi_matricole/screens/fm_template_editor_dialog.h"
#include "modules/foi_matricole/screens/foi_matricole_module.h"
#include "ui/dialogs.h"
#include "ui/help_dialog.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QCoroSignal>
#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Maps a level to the colour its chip is built from; _chipNivel derives both the background and
// the text shade from it. The switch has no default label, so a compiler with switch warnings on
// points out a level that is added without a colour.
QColor culoareNivel(NivelFM n)
{
    switch (n) {
    case NivelFM::primar:
        return AppTheme::success;
    case NivelFM::gim:
        return AppTheme::primary;
    case NivelFM::lic:
        return AppTheme::warningDark;
    case NivelFM::combinat:
        return AppTheme::grey;
    }
    // Reached when the value matches none of the cases, for example a number cast to NivelFM; the
    // function still returns a colour then.
    return AppTheme::grey;
}

// Builds the flat icon button shared by the toolbar and the row actions. It has no parent on
// return, so the caller has to add it to a layout, which takes it over. The object name is a
// parameter because the same look serves several actions.
QToolButton *butonIcon(const QString &name, const QString &icon, const QColor &c, const QString &tip)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, c, 20));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    // A tool button takes focus by Tab alone by default; StrongFocus lets a click focus it too.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// A label that shows its text literally. QLabel otherwise guesses the format, so a template name
// or an error text containing something like <b> would be read as markup instead of being shown as
// typed.
QLabel *plain(const QString &t)
{
    auto *l = new Label(t);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

// Builds the toolbar and four stacked pages, then fills them through chipuri() and watch(). The
// widget members have no initial values in the class, so nothing that reaches render() may run
// before the pages, labels and model exist.
TemplateManagerScreen::TemplateManagerScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("fmTemplatesScreen"));
    QVBoxLayout *bl = pageBody(this, new VelatroAppBar(m_ctx, QStringLiteral("Manager templates discipline")), m_bar);

    auto *bara = new QHBoxLayout;
    auto *nivel = plain(QStringLiteral("Nivel:"));
    AppTheme::setRole(nivel, "fieldLabel");
    bara->addWidget(nivel);
    // An empty holder with its own horizontal layout. chipuri() clears and refills that layout at
    // each filter change, so the label, the stretch and the buttons around it stay untouched.
    m_chipuri = new QWidget;
    Layouts::hbox(m_chipuri, {0, 0, 0, 0}, 6);
    bara->addWidget(m_chipuri);
    bara->addStretch();
    auto *adauga = new QPushButton(Icons::icon(QStringLiteral("fmAdd"), Qt::white, 18), QStringLiteral("Adaugă template"));
    adauga->setObjectName(QStringLiteral("fmTplAdaugaTemplate"));
    AppTheme::setRole(adauga, "success");
    connect(adauga, &QPushButton::clicked, this, [this] { _adauga(); });
    bara->addWidget(adauga);
    auto *ghid = butonIcon(QStringLiteral("fmTplGhid"), QStringLiteral("help"), AppTheme::grey,
                           QStringLiteral("Ghid: Cum funcționează templates"));
    connect(ghid, &QToolButton::clicked, this, [this] {
        HelpDialog::show(this, QStringLiteral("assets/help/templates_discipline.md"), QStringLiteral("Ghid: Templates discipline"));
    });
    HelpDialog::setPage(this, QStringLiteral("assets/help/templates_discipline.md"), QStringLiteral("Ghid: Templates discipline"));
    bara->addWidget(ghid);
    auto *refresh = butonIcon(QStringLiteral("fmTplRefresh"), QStringLiteral("fmRefresh"), AppTheme::primary,
                              QStringLiteral("Reîmprospătează"));
    // m_filtru is read when the button is clicked, not when it is connected, so the list discarded
    // is the one for the filter shown at that moment.
    connect(refresh, &QToolButton::clicked, this,
            [this] { FoiMatricole::providers(m_ctx).fmTemplateListaProvider.invalidate(m_filtru); });
    bara->addWidget(refresh);
    bl->addLayout(bara);

    // The order of the addWidget calls fixes the page numbers that render() uses: 0 loading, 1
    // error, 2 empty list, 3 table. A page inserted between them shifts the numbers, and render()
    // has to follow.
    m_zona = new QStackedWidget;
    auto *incarcare = spinnerPage(36);
    m_zona->addWidget(incarcare);

    auto *eroare = new QWidget;
    auto *el = new QVBoxLayout(eroare);
    el->addStretch();
    auto *ei = Icons::label(QStringLiteral("error"), AppTheme::errorLight, 48);
    ei->setAlignment(Qt::AlignCenter);
    el->addWidget(ei);
    m_eroare = plain(QString());
    m_eroare->setObjectName(QStringLiteral("fmTplListaEroare"));
    m_eroare->setAlignment(Qt::AlignCenter);
    m_eroare->setWordWrap(true);
    m_eroare->setStyleSheet(AppTheme::css(QStringLiteral("color: {darkRed}; font-size: 13pt;")));
    el->addWidget(m_eroare);
    el->addStretch();
    m_zona->addWidget(eroare);

    auto *gol = new QWidget;
    auto *gl = new QVBoxLayout(gol);
    gl->addStretch();
    auto *gi = Icons::label(QStringLiteral("fmList"), AppTheme::textHint, 56);
    gi->setAlignment(Qt::AlignCenter);
    gl->addWidget(gi);
    // The text stays blank here because it depends on the filter; render() writes it just before
    // showing this page.
    m_golText = plain(QString());
    m_golText->setObjectName(QStringLiteral("fmTplGol"));
    m_golText->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_golText, "emptyTitle");
    gl->addWidget(m_golText);
    auto *hint = plain(QStringLiteral("Apasă „Adaugă template\" pentru a crea unul.\nSau apasă ? pentru ghid."));
    hint->setObjectName(QStringLiteral("fmTplGolIndiciu"));
    hint->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(hint, "hintText");
    gl->addWidget(hint);
    gl->addStretch();
    m_zona->addWidget(gol);

    // The model belongs to the screen, since setModel() does not hand it over to the view.
    // NumarColoane follows the last real column in the enum, so it equals the number of columns,
    // 5.
    m_model = new QStandardItemModel(0, NumarColoane, this);
    m_model->setHorizontalHeaderLabels({"Acțiuni", "Denumire", "Nivel", "Nr. discipline", "Modificat"});
    m_tabel = new QTableView;
    m_tabel->setObjectName(QStringLiteral("fmTplTabel"));
    m_tabel->setModel(m_model);
    m_tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabel->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabel->verticalHeader()->hide();
    m_tabel->verticalHeader()->setMinimumSectionSize(40);
    m_tabel->verticalHeader()->setDefaultSectionSize(44);
    m_tabel->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QHeaderView *h = m_tabel->horizontalHeader();
    h->setFixedHeight(44);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setStretchLastSection(true);
    // One width per column, in the order of the Coloana enum. The loop below runs up to
    // NumarColoane, so a new column needs an entry here and one in the header labels, or the loop
    // reads past the end of the array.
    const int latimi[] = {130, 380, 190, 130, 180};
    for (int c = 0; c < NumarColoane; ++c)
        m_tabel->setColumnWidth(c, latimi[c]);
    m_tabel->setStyleSheet(AppTheme::css(QStringLiteral("QTableView { background: {white}; border: 1px solid {divider}; border-radius: 6px; gridline-color: {divider}; }"
                                                        "QHeaderView::section { background: {primaryDark}; color: white; font-weight: bold; padding: 0 8px; border: none; }"
                                                        "QTableView::item { padding: 4px 8px; }")));
    m_zona->addWidget(m_tabel);
    bl->addWidget(m_zona, 1);

    // Last steps on purpose: chipuri() needs the layout of m_chipuri, and watch() calls render()
    // at once, which writes to the pages, the labels and the model.
    chipuri();
    watch();
}

// F5 does the same as the refresh button. The early return keeps the key from the base class,
// which would ignore the event and let it travel on to the parent widget.
void TemplateManagerScreen::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5) {
        FoiMatricole::providers(m_ctx).fmTemplateListaProvider.invalidate(m_filtru);
        return;
    }
    QWidget::keyPressEvent(e);
}

// The level arrives as an int and is cast back here, because the header only forward-declares
// MessageBar and cannot name its nested enum. Callers have to pass a converted MessageBar::Level
// value.
void TemplateManagerScreen::snack(const QString &text, int level) { m_bar->show(MessageBar::Level(level), text, 2000); }

// Static and without a parent: the caller places the chip. It uses the level's colour twice,
// nearly transparent behind the text and darkened for the text itself.
QWidget *TemplateManagerScreen::_chipNivel(NivelFM n)
{
    const QColor c = culoareNivel(n);
    auto *l = plain(eticheta(n));
    l->setObjectName(QStringLiteral("fmTplChipNivel"));
    QColor tint = c;
    // 12% opacity comes out near 31 on the 0 to 255 scale, and that integer is what goes into
    // rgba() below.
    tint.setAlphaF(0.12);
    l->setStyleSheet(QStringLiteral("QLabel { background: rgba(%1,%2,%3,%4); color: %5; border-radius: 6px; "
                                    "padding: 3px 10px; font-size: 10pt; font-weight: 600; }")
                         .arg(tint.red())
                         .arg(tint.green())
                         .arg(tint.blue())
                         .arg(tint.alpha())
                         .arg(c.darker(140).name()));
    // The fixed policy stops a layout from stretching the chip, so the coloured background ends at
    // the padding around the text.
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return l;
}

// Rebuilds the filter chips from nothing, so that the selected look follows m_filtru. It runs once
// from the constructor and again after each change in setFiltru().
void TemplateManagerScreen::chipuri()
{
    auto *l = static_cast<QHBoxLayout *>(m_chipuri->layout());
    // takeAt() gives the layout item to the caller, who must delete it; the widget inside is
    // separate. The widget goes through deleteLater() because this code can run inside the click
    // of that very chip, and deleting it directly would destroy the sender while its signal is
    // still being delivered.
    while (QLayoutItem *it = l->takeAt(0)) {
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
    // The first value is a fixed suffix for the object name, such as fmTplFiltru_gim, independent
    // of the label on screen. An absent level stands for all templates.
    const QList<std::pair<QString, std::optional<NivelFM>>> filtre{{QStringLiteral("toate"), std::nullopt},
                                                                   {QStringLiteral("primar"), NivelFM::primar},
                                                                   {QStringLiteral("gim"), NivelFM::gim},
                                                                   {QStringLiteral("lic"), NivelFM::lic}};
    for (const auto &[nume, n] : filtre) {
        // Two empty optionals compare equal, so "Toate" is the selected chip when no filter is
        // set; with the filter on lic, the lic entry alone matches.
        auto *c = new ChoiceChip(n ? eticheta(*n) : QStringLiteral("Toate"), AppTheme::primary, n == m_filtru);
        c->setObjectName(QStringLiteral("fmTplFiltru_") + nume);
        // The level is copied into the lambda, since n refers into the local list, which is gone
        // by the time of a click.
        connect(c, &QPushButton::clicked, this, [this, n = n] { setFiltru(n); });
        l->addWidget(c);
        // A child added to a parent already on screen starts hidden, hence the explicit call. It
        // comes after addWidget(), which gives the chip its parent; a chip shown without one would
        // open as a window of its own.
        c->show();
    }
}

void TemplateManagerScreen::setFiltru(std::optional<NivelFM> n)
{
    // Choosing the current filter again changes nothing; without this check it would rebuild the
    // chips and subscribe to the list a second time.
    if (n == m_filtru)
        return;
    // The filter is stored first because both calls below read it: chipuri() for the selection,
    // watch() for the list to follow.
    m_filtru = n;
    chipuri();
    watch();
}

// Moves the screen from the list it followed to the one for the current filter, and keeps that one
// alive through the shared pointer in m_lista.
void TemplateManagerScreen::watch()
{
    // The old list may live on in other hands after m_lista lets go of it. Its signal must be cut
    // first, or a late change there would call render(), and getting the same object back would
    // connect it twice.
    if (m_lista)
        disconnect(m_lista.get(), nullptr, this, nullptr);
    m_lista = FoiMatricole::providers(m_ctx).fmTemplateListaProvider.watch(m_filtru);
    connect(m_lista.get(), &LoadingNotifier::changed, this, &TemplateManagerScreen::render);
    // The list may already be loaded, in which case no change signal need follow; this call shows
    // its present state.
    render();
}

// Picks one of the four pages from the state of m_lista and, for a filled list, rebuilds the table
// whole. Loading is tested first, then the error, and the value is read when neither holds. The
// early returns leave the model alone, so model() can still hold earlier rows while another page
// is in front.
void TemplateManagerScreen::render()
{
    if (m_lista->isLoading()) {
        m_zona->setCurrentIndex(0);
        return;
    }
    if (m_lista->hasError()) {
        m_eroare->setText(QStringLiteral("Eroare încărcare templates: ") + m_lista->error());
        m_zona->setCurrentIndex(1);
        return;
    }
    const QList<TemplateDisciplineSummary> &rows = m_lista->value();
    if (rows.isEmpty()) {
        m_golText->setText(m_filtru ? QStringLiteral("Niciun template pentru nivel %1.").arg(eticheta(*m_filtru))
                                    : QStringLiteral("Nu ai creat încă niciun template."));
        m_zona->setCurrentIndex(2);
        return;
    }
    // Removing the rows keeps the header labels, which clear() would drop as well. The widgets set
    // on the old cells go with their rows.
    m_model->removeRows(0, m_model->rowCount());
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < rows.size(); ++i) {
        const TemplateDisciplineSummary &t = rows[i];
        QList<QStandardItem *> items;
        // The row gets an item for each column, though Actiuni and Nivel stay without text: those
        // two cells are covered by widgets below.
        for (int c = 0; c < NumarColoane; ++c)
            items << new QStandardItem;
        items[Denumire]->setText(t.denumire);
        QFont semi = items[Denumire]->font();
        semi.setWeight(QFont::DemiBold);
        items[Denumire]->setFont(semi);
        items[NrDiscipline]->setText(QString::number(t.nrDiscipline));
        items[NrDiscipline]->setFont(mono);
        items[Modificat]->setText(FmListaReguli::dataOraAfisata(t.dataModificare));
        items[Modificat]->setForeground(AppTheme::textSecondary);
        // The row must be in the model before setIndexWidget() is called, because the view ignores
        // an invalid index.
        m_model->appendRow(items);

        auto *cell = new QWidget;
        cell->setObjectName(QStringLiteral("fmTplRand_%1").arg(i));
        auto *l = Layouts::hbox(cell, {4, 0, 4, 0}, 2);
        auto *edit = butonIcon(QStringLiteral("fmTplEditeaza"), QStringLiteral("fmEdit"), AppTheme::primary,
                               QStringLiteral("Editează"));
        // Capturing t copies the summary, although t is a reference here. The button can be
        // clicked long after this list has been replaced, so it must not point into rows.
        connect(edit, &QToolButton::clicked, this, [this, t] { _editeaza(t); });
        auto *dup = butonIcon(QStringLiteral("fmTplDuplica"), QStringLiteral("document"), AppTheme::indigo,
                              QStringLiteral("Duplică (creează unul nou cu aceleași discipline)"));
        connect(dup, &QToolButton::clicked, this, [this, t] { _duplica(t); });
        auto *del = butonIcon(QStringLiteral("fmTplStergeTemplate"), QStringLiteral("fmDeleteOutline"),
                              AppTheme::darkRed, QStringLiteral("Șterge"));
        connect(del, &QToolButton::clicked, this, [this, t] { _confirmaStergere(t); });
        l->addWidget(edit);
        l->addWidget(dup);
        l->addWidget(del);
        l->addStretch();
        m_tabel->setIndexWidget(m_model->index(i, Actiuni), cell);
        // The view sizes a cell widget to the whole cell. The holder takes that size, and its
        // stretch keeps the chip small at the left; a chip set directly would fill the cell with
        // colour.
        auto *holder = new QWidget;
        auto *hl = Layouts::hbox(holder, {8, 0, 4, 0});
        hl->addWidget(_chipNivel(t.nivel), 0, Qt::AlignVCenter);
        hl->addStretch();
        m_tabel->setIndexWidget(m_model->index(i, Nivel), holder);
    }
    m_zona->setCurrentIndex(3);
}

// Discards the cached lists a change may have touched from this view: the one shown and the
// unfiltered one. With the filter on gim both gim and "Toate" are discarded; without a filter the
// first call already covers the unfiltered list, so the second is skipped.
void TemplateManagerScreen::invalideazaListe()
{
    FoiMatricoleProviders &p = FoiMatricole::providers(m_ctx);
    p.fmTemplateListaProvider.invalidate(m_filtru);
    if (m_filtru)
        p.fmTemplateListaProvider.invalidate(std::nullopt);
}

// Waits for the full template, since the table holds summaries without the subjects. An empty
// result means either a failed load, with the reason in *eroare, or a destroyed screen, with
// *eroare untouched; callers therefore check their own pointer first. *eroare must outlive the
// wait, which holds because the caller keeps it in its own suspended coroutine.
QCoro::Task<std::optional<TemplateDiscipline>> TemplateManagerScreen::incarcaSablon(qint64 id, QString *eroare)
{
    const QPointer<TemplateManagerScreen> self(this);
    auto h = FoiMatricole::providers(m_ctx).fmTemplateObtineProvider.watch(id);
    // A cached template is not loading and skips the wait, which could otherwise last forever for
    // want of a signal. The state is tested again after each signal, as a change need not mean the
    // load has ended.
    while (h->isLoading()) {
        co_await qCoro(h.get(), &LoadingNotifier::changed);
        if (!self)
            co_return std::nullopt;
    }
    if (!h->hasValue()) {
        *eroare = h->error();
        co_return std::nullopt;
    }
    co_return h->value();
}

// Opens the editor empty. The co_return at the end is what makes this a coroutine, as nothing in
// it is awaited.
QCoro::Task<void> TemplateManagerScreen::_adauga()
{
    const QPointer<TemplateManagerScreen> self(this);
    const bool salvat = TemplateEditorDialog::deschide(m_ctx, this);
    // The modal dialog runs its own event loop, during which the screen can be destroyed; self is
    // tested before any member is used.
    if (self && salvat)
        invalideazaListe();
    co_return;
}

// Loads the template, opens it in the editor and, after a save, discards the caches. The summary
// is taken by value so that it lives in the coroutine through the wait.
QCoro::Task<void> TemplateManagerScreen::_editeaza(TemplateDisciplineSummary t)
{
    const QPointer<TemplateManagerScreen> self(this);
    QString eroare;
    auto task = incarcaSablon(t.idTemplate, &eroare);
    const std::optional<TemplateDiscipline> s = co_await std::move(task);
    if (!self)
        co_return;
    if (!s) {
        snack(QStringLiteral("Eroare încărcare template: ") + eroare, int(MessageBar::Level::Error));
        co_return;
    }
    const bool salvat = TemplateEditorDialog::deschide(m_ctx, this, *s);
    if (!self || !salvat)
        co_return;
    invalideazaListe();
    // The record just edited is cached by its id too. Without this, the next edit or duplicate
    // could start from the subjects as they were before the save.
    FoiMatricole::providers(m_ctx).fmTemplateObtineProvider.invalidate(t.idTemplate);
}

// Works like _editeaza, but hands the editor a copy with a new name: "Uman" opens as "Uman
// (copie)". Nothing is stored until the user saves there.
QCoro::Task<void> TemplateManagerScreen::_duplica(TemplateDisciplineSummary t)
{
    const QPointer<TemplateManagerScreen> self(this);
    QString eroare;
    auto task = incarcaSablon(t.idTemplate, &eroare);
    const std::optional<TemplateDiscipline> s = co_await std::move(task);
    if (!self)
        co_return;
    if (!s) {
        snack(QStringLiteral("Eroare clonare: ") + eroare, int(MessageBar::Level::Error));
        co_return;
    }
    const bool salvat = TemplateEditorDialog::deschide(m_ctx, this, s->copyWith(s->denumire + QStringLiteral(" (copie)")));
    if (self && salvat)
        invalideazaListe();
}

// Builds the question without running it. "Șterge" ends in accept and "Renunță" in reject; Escape
// also rejects a QDialog, so leaving by the keyboard counts as a no.
QDialog *TemplateManagerScreen::dialogStergere(QWidget *parent, const QString &denumire)
{
    auto *d = new QDialog(parent);
    d->setObjectName(QStringLiteral("fmTplStergereDialog"));
    d->setWindowTitle(QStringLiteral("Ștergere template"));
    Dialogs::style(d, 440);
    auto *l = Layouts::vbox(d, {24, 20, 24, 16}, 10);
    auto *icon = Icons::label(QStringLiteral("fmWarning"), AppTheme::error, 48);
    icon->setAlignment(Qt::AlignCenter);
    l->addWidget(icon);
    auto *titlu = plain(QStringLiteral("Ștergere template"));
    titlu->setAlignment(Qt::AlignCenter);
    titlu->setStyleSheet(AppTheme::css(QStringLiteral("color: {error}; font-weight: bold; font-size: 15pt;")));
    l->addWidget(titlu);
    auto *q = plain(QStringLiteral("Sigur ștergi template-ul „%1\"?").arg(denumire));
    q->setObjectName(QStringLiteral("fmTplStergereText"));
    q->setAlignment(Qt::AlignCenter);
    q->setWordWrap(true);
    l->addWidget(q);
    auto *nota = plain(QStringLiteral("Documentele deja create cu acest template NU sunt afectate.\nDoar nu vei mai putea "
                                      "folosi template-ul la elevi noi."));
    nota->setAlignment(Qt::AlignCenter);
    nota->setWordWrap(true);
    AppTheme::setRole(nota, "hintText");
    l->addWidget(nota);
    auto *b = new QHBoxLayout;
    b->addStretch();
    auto *nu = new QPushButton(QStringLiteral("Renunță"));
    AppTheme::setRole(nu, "text");
    auto *da = new QPushButton(Icons::icon(QStringLiteral("fmDeleteOutline"), Qt::white, 18), QStringLiteral("Șterge"));
    da->setObjectName(QStringLiteral("fmTplStergereDa"));
    AppTheme::setRole(da, "danger");
    Dialogs::safeDefault(nu, da);
    b->addWidget(nu);
    b->addWidget(da);
    l->addLayout(b);
    QObject::connect(nu, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(da, &QPushButton::clicked, d, &QDialog::accept);
    return d;
}

// Asks first, then sends the deletion. There are three outcomes after the request: a failure with
// its text, a true answer that refreshes the lists, and a false answer that reports an error and
// leaves the lists alone.
QCoro::Task<void> TemplateManagerScreen::_confirmaStergere(TemplateDisciplineSummary t)
{
    const QPointer<TemplateManagerScreen> self(this);
    bool da = false;
    {
        std::unique_ptr<QDialog> d(dialogStergere(this, t.denumire));
        da = Dialogs::confirmDialog(d.get());
    }
    if (!self || !da)
        co_return;
    ApiService &api = m_ctx.api();
    // The request captures the service and a copy of the id, not the screen, so running it touches
    // no member of this object.
    auto request = LatestRequest::guard(this, nullptr,
                                        [&api, id = t.idTemplate]() { return FoiMatricole::Api(api).templateSterge(id); });
    const auto r = co_await std::move(request);
    // An empty result ends here with no message and without touching the screen.
    if (!r)
        co_return;
    // ok() tells that the request itself went through; the value then tells whether the template
    // was deleted. Both have to hold before success is reported.
    if (!r->ok()) {
        snack(QStringLiteral("Eroare ștergere: ") + r->failure, int(MessageBar::Level::Error));
    } else if (*r->value) {
        snack(QStringLiteral("Template șters"), int(MessageBar::Level::Success));
        invalideazaListe();
    } else {
        snack(QStringLiteral("Ștergere eșuată"), int(MessageBar::Level::Error));
    }
}
