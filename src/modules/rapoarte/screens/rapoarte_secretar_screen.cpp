// The report hub. The catalogue is data (services/rapoarte_secretar); this
// screen draws it, keeps the selection through its rules, loads the lazy
// lists once, and generates. A reply that is not a document of the asked
// format (an error page sent with status 200) is never saved.
#include "modules/rapoarte/screens/rapoarte_secretar_screen.h"

#include "core/prefs.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/rapoarte/rapoarte_api.h"
#include "platform/desktop.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/trimite_mesaj_dialog.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Holds the test override in a function-local static and hands it out by reference, so
// setDownloadsForTests writes the same object that downloadsFolder reads. It is shared by the
// whole process, not kept per screen: an override stays in force until it is replaced.
std::optional<QString> &downloadsOverride()
{
    static std::optional<QString> d;
    return d;
}
// An unset override means the system folder. value_or takes its argument by evaluation, so
// StandardFolders::downloads() is called even when an override is set.
QString downloadsFolder() { return downloadsOverride().value_or(StandardFolders::downloads()); }

// Maps a report group to its accent colour, which the tile, the title and the generate button
// share. Ids other than "final" and "anual", "corigente" among them, fall through to the warning
// colour, so a new group shows up in that one until it gets a branch here.
QColor culoare(const QString &grup)
{
    if (grup == QLatin1String("final"))
        return AppTheme::primary;
    if (grup == QLatin1String("anual"))
        return AppTheme::success;
    return AppTheme::warningDark;
}

Rapoarte::Clasa clasaDin(const json::object &o)
{
    // The class list names its classes "denumire_clasa" or, in older answers, "denumire".
    QString nume = jr::text(jr::member(o, "denumire_clasa"));
    // The older key is read when the first one gives an empty name, so an answer carrying both
    // keeps "denumire_clasa".
    if (nume.isEmpty())
        nume = jr::text(jr::member(o, "denumire"));
    // Positional initialisation: id, name, number of corigenti. ensureClaseCorigTask fills the
    // same type in the same order from other keys, so a change of field order in Rapoarte::Clasa
    // touches both places.
    return {jr::text(jr::member(o, "id_clasa_siiir")), nume, jr::toInt(jr::member(o, "nr_corigenti"))};
}

// Empties a layout, nested rows included; the widgets go on the next pass of the loop.
void clear(QLayout *l)
{
    // takeAt(0) shifts the remaining items down and returns null once the layout is empty, which
    // ends the loop. Spacers and stretches are neither widget nor layout and are simply deleted
    // with their item.
    while (QLayoutItem *i = l->takeAt(0)) {
        if (QWidget *w = i->widget()) {
            // Until the deferred deletion runs, the old widget is still a child of the panel;
            // hiding it keeps it from being drawn among the new ones.
            w->hide();
            // A rebuild often runs inside a signal of a widget being cleared: the school checkbox
            // emits toggled, setScoala calls rebuildOptions, and that lands here. Deleting at once
            // would destroy the sender while it is still emitting.
            w->deleteLater();
        } else if (QLayout *sub = i->layout()) {
            clear(sub);
        }
        delete i; // a nested layout is its own item
    }
}

// Wraps a panel in a scroll area styled as a white card. The content widget gets the name plus
// "Content", and the style sheet selects exactly that id, so the background and radius do not
// spread to the labels and buttons inside. Both callers give the content its layout first.
QScrollArea *scrollCard(QWidget *content, const QString &name)
{
    auto *area = Layouts::scrollArea();
    area->setObjectName(name);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content->setObjectName(name + QStringLiteral("Content"));
    // A plain QWidget does not paint a style sheet background unless this attribute is set.
    content->setAttribute(Qt::WA_StyledBackground, true);
    content->setStyleSheet(AppTheme::css(QStringLiteral("QWidget#%1Content { background: white; border-radius: 10px; }").arg(name)));
    area->setWidget(content);
    return area;
}
} // namespace

// Passing std::nullopt returns to the system's downloads folder.
void RapoarteSecretarScreen::setDownloadsForTests(std::optional<QString> folder)
{
    downloadsOverride() = std::move(folder);
}

// Builds the fixed frame once: app bar, message bar, catalogue card on the left, options card on
// the right. The contents of the two cards are produced by rebuildCatalog and rebuildOptions,
// which empty and refill m_catalog and m_options, so both layouts must exist before the first
// rebuild.
RapoarteSecretarScreen::RapoarteSecretarScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("rapoarteSecretar"));
    QVBoxLayout *outer = pageColumn(this);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Rapoarte secretar")));
    outer->addWidget(m_bar);
    auto *row = Layouts::hbox(nullptr, {12, 12, 12, 12}, 12);
    auto *catalog = new QWidget;
    m_catalog = new QVBoxLayout(catalog);
    QScrollArea *left = scrollCard(catalog, QStringLiteral("rapoarteCatalog"));
    left->setFixedWidth(360);
    row->addWidget(left);
    auto *options = new QWidget;
    m_options = Layouts::vbox(options, {20, 16, 20, 16});
    row->addWidget(scrollCard(options, QStringLiteral("rapoarteOptiuni")), 1);
    outer->addLayout(row, 1);

    // The overlay is a direct child placed in no layout, so that it can cover both cards. Its size
    // therefore has to be set by hand, in resizeEvent and again just before it is shown.
    m_overlay = new QWidget(this);
    m_overlay->setObjectName(QStringLiteral("rapoarteOverlay"));
    m_overlay->setAttribute(Qt::WA_StyledBackground, true);
    m_overlay->setStyleSheet(QStringLiteral("QWidget#rapoarteOverlay { background: rgba(0,0,0,77); }"));
    auto *ol = new QVBoxLayout(m_overlay);
    auto *card = new QFrame;
    AppTheme::setRole(card, "card");
    auto *cl = Layouts::vbox(card, {32, 24, 32, 24});
    cl->addWidget(new Spinner(36), 0, Qt::AlignCenter);
    m_overlayText = plainLabel(QStringLiteral("Se generează raportul..."), QString(), QStringLiteral("rapoarteOverlayText"));
    cl->addWidget(m_overlayText, 0, Qt::AlignCenter);
    ol->addWidget(card, 0, Qt::AlignCenter);
    m_overlay->hide();

    // The stored thresholds go into the selection before the first rebuildOptions, because the
    // threshold fields take their initial text from m_sel.
    const auto p = std::make_pair(BursaPrefs::getPragCorig(), BursaPrefs::getPragAbs());
    m_sel.pragCorig = p.first;
    m_sel.pragAbs = p.second;
    rebuildCatalog();
    rebuildOptions();
    // Comes last since the task ends in rebuildOptions and may report on m_bar. It runs up to its
    // first suspension here and finishes later from the event loop.
    loadClaseTask();
}

void RapoarteSecretarScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    m_overlay->setGeometry(rect());
}

// Loads the classes of the selected year, which feed the ordinary class picker, the class count in
// the whole-school box and the id list of a whole-school request.
QCoro::Task<void> RapoarteSecretarScreen::loadClaseTask()
{
    const qint64 an = m_ctx.anScolar().state().idSelectat;
    // The lambda captures this pointer and the year by value, so the request itself does not reach
    // through the screen.
    ApiService *api = &m_ctx.api();
    auto request = LatestRequest::guard(
        this, nullptr, [api, an] { return api->getClase(an); }, LatestRequest::Texts::Stripped);
    auto r = co_await std::move(request);
    // An empty result means there is nothing to deliver; the coroutine leaves before it touches a
    // member.
    if (!r)
        co_return;
    // Lowered on failure too, otherwise the progress bar would stay in place of the picker.
    m_claseLoading = false;
    if (r->ok()) {
        // The list is replaced on success alone; a failed load leaves whatever was there. Array
        // elements that are not objects are skipped.
        m_clase.clear();
        for (const json::value &v : *r->value)
            if (v.is_object())
                m_clase.append(clasaDin(v.get_object()));
    } else {
        m_bar->showError(QStringLiteral("Eroare încărcare clase: ") + r->failure);
    }
    rebuildOptions();
}

// Loads the classes with corigenti the first time a report of that group is tapped. The loaded
// flag stops later taps from asking again, the loading flag stops a second request while one is
// under way, and without a session nothing is sent.
QCoro::Task<void> RapoarteSecretarScreen::ensureClaseCorigTask()
{
    const auto &session = m_ctx.auth().state().session;
    if (m_corigLoaded || m_corigLoading || !session)
        co_return;
    m_corigLoading = true;
    ++m_corigAsked;
    // Redraws with the loading flag already up, so the panel shows the progress bar instead of the
    // message that there are no such classes.
    rebuildOptions();
    // Year, county and unit are copied out before the suspension, so the request keeps the values
    // of the moment it was asked even if the state changes meanwhile.
    const qint64 an = m_ctx.anScolar().state().idSelectat, judet = session->idJudet, unit = session->idUnitate;
    ApiService *api = &m_ctx.api();
    auto request = LatestRequest::guard(
        this, nullptr, [=] { return Rapoarte::Api(*api).corigenteClase(an, judet, unit); }, LatestRequest::Texts::Stripped);
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_corigLoading = false;
    if (r->ok()) {
        // Set on success only: after an error the next tap on a report of this group sends the
        // request again.
        m_corigLoaded = true;
        m_claseCorig.clear();
        for (const json::value &v : *r->value) {
            if (!v.is_object())
                continue;
            const json::object &o = v.get_object();
            // This answer names its fields "cod" and "denumire", unlike the class list read by
            // clasaDin, hence the separate mapping.
            m_claseCorig.append({jr::text(jr::member(o, "cod")), jr::text(jr::member(o, "denumire")),
                                 jr::toInt(jr::member(o, "nr_corigenti"))});
        }
    } else {
        m_bar->showError(QStringLiteral("Eroare încărcare clase cu corigenți: ") + r->failure);
    }
    rebuildOptions();
}

// Same scheme as ensureClaseCorigTask, for the staff picker of the "ritmicitate" report: one
// request at a time, none after a success, a new attempt on the next tap after a failure.
QCoro::Task<void> RapoarteSecretarScreen::ensureCadreTask()
{
    const auto &session = m_ctx.auth().state().session;
    if (m_cadreLoaded || m_cadreLoading || !session)
        co_return;
    m_cadreLoading = true;
    ++m_cadreAsked;
    rebuildOptions();
    const qint64 an = m_ctx.anScolar().state().idSelectat, judet = session->idJudet, unit = session->idUnitate;
    ApiService *api = &m_ctx.api();
    auto request = LatestRequest::guard(
        this, nullptr, [=] { return Rapoarte::Api(*api).listaCadre(an, judet, unit); }, LatestRequest::Texts::Stripped);
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_cadreLoading = false;
    if (r->ok()) {
        m_cadreLoaded = true;
        // The objects are kept as received; rebuildOptions reads "nume" and "cnp" from them, and
        // generateTask looks up the chosen name in the same list.
        m_cadre = jr::objects(*r->value);
    } else {
        m_bar->showError(QStringLiteral("Eroare încărcare cadre: ") + r->failure);
    }
    rebuildOptions();
}

// Entry point of every tile click. A report with its own screen is pushed on the router and the
// selection stays as it was; for the others the selection changes first, then both cards are
// redrawn from it, and lastly the lists the report needs are requested.
void RapoarteSecretarScreen::tap(const QString &id)
{
    const Rapoarte::Raport &r = Rapoarte::raport(id);
    if (r.ecranPropriu) {
        Router::instance()->pushScreen(QStringLiteral("/rapoarte-secretar"), r.id);
        return;
    }
    // selecteaza derives the new selection from the old one, so the rules on what carries over
    // between reports live there and not in this screen.
    m_sel = Rapoarte::selecteaza(m_sel, r.id);
    rebuildCatalog();
    rebuildOptions();
    // Asked after the redraw; the tasks redraw the options themselves when loading starts and
    // again when it ends.
    if (r.id == QLatin1String("ritmicitate"))
        ensureCadreTask();
    if (r.grup == QLatin1String("corigente"))
        ensureClaseCorigTask();
}

void RapoarteSecretarScreen::setScoala(bool on)
{
    m_sel.scoalaSwitch = on;
    rebuildOptions();
}

// The index comes from the combo box, so it must be resolved against the same list rebuildOptions
// filled it from: m_claseCorig for the "corigente" group, m_clase otherwise. An index out of
// range, such as -1, keeps the previous class. No redraw is needed, since the combo already shows
// the choice and nothing else in the panel depends on it.
void RapoarteSecretarScreen::setClasa(int index)
{
    const bool corig = Rapoarte::raport(m_sel.raport).grup == QLatin1String("corigente");
    const QList<Rapoarte::Clasa> &l = corig ? m_claseCorig : m_clase;
    if (index >= 0 && index < l.size())
        m_sel.clasa = l[index];
}

// std::nullopt stands for the whole staff. The redraw changes the hint under the picker, which
// differs between the summary and the individual analysis.
void RapoarteSecretarScreen::setCadru(const std::optional<QString> &cnp)
{
    m_sel.cadru = cnp;
    rebuildOptions();
}

// Redraws because the icon of the generate button follows the format.
void RapoarteSecretarScreen::setFormat(const QString &format)
{
    m_sel.format = format;
    rebuildOptions();
}

void RapoarteSecretarScreen::setMoment(const QString &moment)
{
    m_sel.moment = moment;
    rebuildOptions();
}

// Runs on each change of the text. Input that Rapoarte::prag turns down is ignored, so the last
// accepted number stays both in the selection and in the preferences while the field shows what
// was typed. There is deliberately no redraw: it would replace the very field being edited and
// lose the cursor.
void RapoarteSecretarScreen::setPrag(bool corig, const QString &text)
{
    const std::optional<int> v = Rapoarte::prag(text);
    if (!v)
        return;
    if (corig) {
        m_sel.pragCorig = *v;
        BursaPrefs::setPragCorig(*v);
    } else {
        m_sel.pragAbs = *v;
        BursaPrefs::setPragAbs(*v);
    }
}

// open() returns at once, so the dialog lives on the heap and deletes itself when closed.
void RapoarteSecretarScreen::_cereRaport()
{
    auto *d = new TrimiteMesajDialog(m_ctx, {},
                                     QStringLiteral("Cerere raport nou (Rapoarte secretar):\n\nDescrieți raportul de care "
                                                    "aveți nevoie (ce coloane, pe ce perioadă, pe clasă sau pe toată "
                                                    "școala):\n\n"),
                                     this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
}

// Builds the button of one report. Icon and texts are laid out inside the button, which is why its
// height has to be worked out by hand, and the selected state is fixed at construction: a change
// of selection needs rebuildCatalog.
QWidget *RapoarteSecretarScreen::tile(const Rapoarte::Raport &r)
{
    const bool sel = r.id == m_sel.raport;
    const QColor c = culoare(r.grup);
    auto *b = new QPushButton;
    b->setObjectName(QStringLiteral("raport_") + r.id);
    b->setAccessibleName(r.titlu);
    b->setCursor(Qt::PointingHandCursor);
    // Room for a title on two lines and the scope line under it (the style sheet sets button heights).
    const int height = 36 + (r.titlu.size() > 34 ? 20 : 0) + (r.domeniu == QLatin1String("scoala") ? 14 : 0);
    // A 40-character title of a whole-school report gets 36 + 20 + 14 = 70 px, a short title of a
    // class report 36 px. The selected tile takes its group colour at alpha 31 of 255, about 12%.
    b->setStyleSheet(AppTheme::css(
        QStringLiteral("QPushButton { text-align: left; background: %1; border: none; border-radius: 8px; padding: 4px 8px; color: {text};"
                       " min-height: %2px; }"
                       "QPushButton:hover { background: {surfaceMuted}; } QPushButton:focus { border: 2px solid {primaryLight}; }")
            .arg(sel ? QStringLiteral("rgba(%1,%2,%3,31)").arg(c.red()).arg(c.green()).arg(c.blue()) : QStringLiteral("transparent"))
            .arg(height)));
    auto *l = Layouts::hbox(b, {8, 4, 8, 4});
    auto *icon = new Label;
    icon->setFixedSize(30, 30);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(r.doarPdf ? QStringLiteral("pdf") : QStringLiteral("table"), Qt::white, 18));
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 15px;").arg(c.name()));
    l->addWidget(icon);
    auto *texts = Layouts::vbox(nullptr, 0);
    QLabel *t = plainLabel(r.titlu, sel ? QStringLiteral("color: %1; font-weight: bold; background: transparent;").arg(c.name())
                                        : QStringLiteral("background: transparent;"));
    t->setWordWrap(true);
    // Lets the mouse through to the button underneath, so a click on the text counts as a click on
    // the tile.
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(t);
    if (r.domeniu == QLatin1String("scoala")) {
        QLabel *s = plainLabel(QStringLiteral("toată școala"),
                               AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt; background: transparent;")));
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(s);
    }
    l->addLayout(texts, 1);
    if (sel) {
        auto *check = Icons::label(QStringLiteral("check"), c, 18);
        l->addWidget(check);
    }
    // The handler runs long after this call, so it keeps its own copy of the id instead of the
    // reference r.
    const QString id = r.id;
    connect(b, &QPushButton::clicked, this, [this, id] { tap(id); });
    return b;
}

// Draws the catalogue again from data, group by group, in the order grupuri() gives. Reports are
// matched to groups by id, so one whose grup equals no listed group gets no tile.
void RapoarteSecretarScreen::rebuildCatalog()
{
    clear(m_catalog);
    m_catalog->addWidget(plainLabel(QStringLiteral("Alege raportul"), QStringLiteral("font-size: 13pt; font-weight: bold;")));
    for (const Rapoarte::Grup &g : Rapoarte::grupuri()) {
        m_catalog->addWidget(
            plainLabel(g.titlu, QStringLiteral("color: %1; font-weight: bold; margin-top: 6px;").arg(culoare(g.id).name())));
        QLabel *d = plainLabel(g.descriere, AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")));
        d->setWordWrap(true);
        m_catalog->addWidget(d);
        for (const Rapoarte::Raport &r : Rapoarte::catalog())
            if (r.grup == g.id)
                m_catalog->addWidget(tile(r));
        auto *line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        m_catalog->addWidget(line);
    }
    auto *nou = new QPushButton(QStringLiteral("Ai nevoie de alt raport?\nCere-ne tipul de raport de care ai nevoie — îl adăugăm."));
    nou->setObjectName(QStringLiteral("rapoarteCereRaport"));
    AppTheme::setRole(nou, "secondary");
    nou->setStyleSheet(QStringLiteral("text-align: left; padding: 8px;"));
    connect(nou, &QPushButton::clicked, this, [this] { _cereRaport(); });
    m_catalog->addWidget(nou);
    m_catalog->addStretch();
}

// Redraws the whole options card from m_sel, the loaded lists and the loading and generating
// flags. The widgets hold no state of their own that outlives a redraw: whatever must survive has
// to be in a member before this is called.
void RapoarteSecretarScreen::rebuildOptions()
{
    clear(m_options);
    const Rapoarte::Raport &r = Rapoarte::raport(m_sel.raport);
    const QColor c = culoare(r.grup);
    const bool corig = r.grup == QLatin1String("corigente");
    m_options->addWidget(plainLabel(r.titlu, QStringLiteral("font-size: 16pt; font-weight: bold; color: %1;").arg(c.name()),
                                    QStringLiteral("rapoarteTitlu")));
    QLabel *desc = plainLabel(
        r.descriere,
        QStringLiteral("background: rgba(%1,%2,%3,26); border-radius: 8px; padding: 10px;").arg(c.red()).arg(c.green()).arg(c.blue()),
        QStringLiteral("rapoarteDescriere"));
    desc->setWordWrap(true);
    m_options->addWidget(desc);
    if (r.grup == QLatin1String("final"))
        m_options->addWidget(plainLabel(QStringLiteral("Date complete după încheierea mediilor / catalogul final de an."),
                                        AppTheme::css(QStringLiteral("color: {warningDark}; font-size: 9pt;")),
                                        QStringLiteral("rapoarteNotaFinal")));
    if (r.domeniu == QLatin1String("ambele")) {
        auto *sw = new QCheckBox(corig ? QStringLiteral("Toate clasele cu corigenți (într-un fișier)")
                                       : QStringLiteral("Toată școala (toate clasele într-un fișier)"));
        sw->setObjectName(QStringLiteral("rapoarteScoala"));
        sw->setChecked(m_sel.scoalaSwitch);
        // Connected after setChecked, so restoring the state does not emit into setScoala and
        // start another rebuild.
        connect(sw, &QCheckBox::toggled, this, [this](bool on) { setScoala(on); });
        m_options->addWidget(sw);
        m_options->addWidget(plainLabel(corig ? QStringLiteral("Catalogul cuprinde toate clasele care au corigenți, grupate I→XIII.")
                                              : QStringLiteral("Adaugă coloana „Clasa\" și pune toți elevii la un loc, cu filtre."),
                                        AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;"))));
    }
    // Rapoarte::scoala decides from the whole selection, not from the switch alone; generateTask
    // asks the same function, so the panel and the request agree on whether a class is needed.
    if (!Rapoarte::scoala(m_sel)) {
        m_options->addWidget(plainLabel(corig ? QStringLiteral("Clasa (doar cele cu corigenți)") : QStringLiteral("Clasa"),
                                        QString(), QStringLiteral("rapoarteClasaEticheta")));
        const bool loading = corig ? m_corigLoading : m_claseLoading;
        const QList<Rapoarte::Clasa> &l = corig ? m_claseCorig : m_clase;
        if (loading) {
            auto *bar = new QProgressBar;
            bar->setObjectName(QStringLiteral("rapoarteClaseProgres"));
            // A range of 0 to 0 turns the bar into a busy indicator without a percentage.
            bar->setRange(0, 0);
            bar->setFixedHeight(4);
            bar->setTextVisible(false);
            m_options->addWidget(bar);
        } else if (corig && l.isEmpty()) {
            m_options->addWidget(plainLabel(QStringLiteral("Nu există clase cu corigenți (1–2) în anul selectat."),
                                            AppTheme::css(QStringLiteral("background: {warningTint}; padding: 8px; border-radius: 6px;")),
                                            QStringLiteral("rapoarteFaraCorigenti")));
        } else {
            auto *combo = new QComboBox;
            combo->setObjectName(QStringLiteral("rapoarteClasa"));
            combo->setPlaceholderText(QStringLiteral("Selectează clasa"));
            // Stays -1 when no class is chosen or the chosen one is not in this list; the combo
            // then shows its placeholder rather than a class the selection does not hold.
            int current = -1;
            for (int i = 0; i < l.size(); ++i) {
                combo->addItem(corig ? l[i].denumire + QStringLiteral("  (")
                                           + FormatRo::count(l[i].nrCorigenti, QStringLiteral("corigent"), QStringLiteral("corigenți")) + u')'
                                     : l[i].denumire);
                if (m_sel.clasa && m_sel.clasa->idClasaSiiir == l[i].idClasaSiiir)
                    current = i;
            }
            combo->setCurrentIndex(current);
            // activated fires on a choice by the user and not on setCurrentIndex, so filling the
            // combo leaves m_sel alone.
            connect(combo, &QComboBox::activated, this, [this](int i) { setClasa(i); });
            m_options->addWidget(combo);
        }
    } else {
        const QString an = m_ctx.anScolar().state().labelSelectat();
        m_options->addWidget(
            plainLabel(QStringLiteral("Raport pe toată unitatea (%1)  •  An: %2")
                           .arg(FormatRo::count(m_clase.size(), QStringLiteral("clasă"), QStringLiteral("clase")), an),
                       AppTheme::css(QStringLiteral("background: {primaryTint}; padding: 8px; border-radius: 6px;")),
                       QStringLiteral("rapoarteScoalaBox")));
        // Fetches the label just added to turn on wrapping. The cast relies on that label being
        // the last item of the layout, so nothing may be inserted between the two statements.
        static_cast<QLabel *>(m_options->itemAt(m_options->count() - 1)->widget())->setWordWrap(true);
    }
    if (r.id == QLatin1String("ritmicitate")) {
        m_options->addWidget(plainLabel(QStringLiteral("Analiză per cadru didactic (opțional)"), QStringLiteral("font-weight: bold;")));
        if (m_cadreLoading) {
            auto *bar = new QProgressBar;
            bar->setRange(0, 0);
            bar->setFixedHeight(4);
            bar->setTextVisible(false);
            m_options->addWidget(bar);
        } else {
            auto *combo = new QComboBox;
            combo->setObjectName(QStringLiteral("rapoarteCadru"));
            // The first entry carries no data and means no particular person. The staff follow
            // from index 1, so index 3 is m_cadre[2].
            combo->addItem(QStringLiteral("— Toți (sumar pe școală) —"));
            for (const json::object &o : m_cadre) {
                combo->addItem(jr::text(jr::member(o, "nume")), jr::text(jr::member(o, "cnp")));
                if (m_sel.cadru && *m_sel.cadru == jr::text(jr::member(o, "cnp")))
                    combo->setCurrentIndex(combo->count() - 1);
            }
            connect(combo, &QComboBox::activated, this, [this, combo](int i) {
                // The cnp is read from the item's data rather than looked up by position; the
                // first entry, or no entry, becomes std::nullopt.
                setCadru(i <= 0 ? std::nullopt : std::optional<QString>(combo->itemData(i).toString()));
            });
            m_options->addWidget(combo);
        }
        m_options->addWidget(plainLabel(
            m_sel.cadru ? QStringLiteral("Se va genera ANALIZA cadrului selectat (per clasă × disciplină) cu grafice și verdicte.")
                        : QStringLiteral("Selectează un cadru pentru o analiză individuală cu grafice (note pe modul, ritm, scor, alerte)."),
            AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;"))));
    }
    if (r.alegeMoment) {
        m_options->addWidget(plainLabel(QStringLiteral("Momentul situației"), QStringLiteral("font-weight: bold;")));
        auto *row = new QHBoxLayout;
        auto *a = new QRadioButton(QStringLiteral("Final de cursuri"));
        auto *b = new QRadioButton(QStringLiteral("Sfârșit de an"));
        a->setObjectName(QStringLiteral("rapoarteMomentCursuri"));
        b->setObjectName(QStringLiteral("rapoarteMomentAn"));
        (m_sel.moment == QLatin1String("an") ? b : a)->setChecked(true);
        // clicked, unlike toggled, is not emitted by the setChecked above and does not fire for
        // the button that loses its mark, so one choice gives one redraw.
        connect(a, &QRadioButton::clicked, this, [this] { setMoment(QStringLiteral("cursuri")); });
        connect(b, &QRadioButton::clicked, this, [this] { setMoment(QStringLiteral("an")); });
        row->addWidget(a);
        row->addWidget(b);
        row->addStretch();
        m_options->addLayout(row);
        QLabel *e = plainLabel(m_sel.moment == QLatin1String("an")
                                   ? QStringLiteral("Sfârșit de an: după corigențe — corigenții deveniți promovați (au luat) sau repetenți (au picat / nu s-au prezentat).")
                                   : QStringLiteral("Final de cursuri: elevii cu 1–2 medii sub 5 apar ca CORIGENȚI (înainte de examenele de corigență)."),
                               AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")));
        e->setWordWrap(true);
        m_options->addWidget(e);
    }
    if (r.praguriBursa) {
        m_options->addWidget(plainLabel(QStringLiteral("Condiții (cumulative)"), QStringLiteral("font-weight: bold;")));
        auto *row = new QHBoxLayout;
        // The first pass builds the "exact" field for corigente, the second the "at least" field
        // for absences; the flag travels into setPrag to pick the matching member and preference.
        for (bool corigField : {true, false}) {
            auto *col = new QVBoxLayout;
            col->addWidget(plainLabel(corigField ? QStringLiteral("Corigențe") : QStringLiteral("Absențe nemot.")));
            auto *e = new QLineEdit(QString::number(corigField ? m_sel.pragCorig : m_sel.pragAbs));
            e->setObjectName(corigField ? QStringLiteral("rapoartePragCorig") : QStringLiteral("rapoartePragAbs"));
            // The initial text is given in the constructor, before this connection, so a redraw
            // does not write the preferences.
            connect(e, &QLineEdit::textChanged, this, [this, corigField](const QString &t) { setPrag(corigField, t); });
            col->addWidget(e);
            col->addWidget(plainLabel(corigField ? QStringLiteral("exact") : QStringLiteral("cel puțin"),
                                      AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;"))));
            row->addLayout(col);
        }
        m_options->addLayout(row);
        QLabel *n = plainLabel(QStringLiteral("Elevii cu EXACT atâtea corigențe ȘI cel puțin atâtea absențe nemotivate. "
                                              "Valorile se memorează local până la o nouă modificare."),
                               AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")));
        n->setWordWrap(true);
        m_options->addWidget(n);
    }
    m_options->addWidget(plainLabel(QStringLiteral("Format"), QStringLiteral("font-weight: bold;")));
    if (r.doarPdf) {
        auto *row = new QHBoxLayout;
        auto *ic = Icons::label(QStringLiteral("pdf"), AppTheme::error, 20);
        row->addWidget(ic);
        row->addWidget(plainLabel(QStringLiteral("Document oficial — doar PDF"), QString(), QStringLiteral("rapoarteDoarPdf")), 1);
        m_options->addLayout(row);
    } else {
        auto *row = new QHBoxLayout;
        auto *x = new QRadioButton(QStringLiteral("Excel"));
        auto *p = new QRadioButton(QStringLiteral("PDF"));
        x->setObjectName(QStringLiteral("rapoarteFormatXlsx"));
        p->setObjectName(QStringLiteral("rapoarteFormatPdf"));
        (m_sel.format == QLatin1String("pdf") ? p : x)->setChecked(true);
        connect(x, &QRadioButton::clicked, this, [this] { setFormat(QStringLiteral("xlsx")); });
        connect(p, &QRadioButton::clicked, this, [this] { setFormat(QStringLiteral("pdf")); });
        row->addWidget(x);
        row->addWidget(p);
        row->addStretch();
        m_options->addLayout(row);
        QLabel *n = plainLabel(QStringLiteral("Excel: date și note ca valori reale → respectă setările regionale (RO: 06.06.2026, 9,50) "
                                              "și permite filtre/sortări."),
                               AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")));
        n->setWordWrap(true);
        m_options->addWidget(n);
    }
    m_options->addStretch();
    auto *buttons = new QHBoxLayout;
    auto *gen = new QPushButton(m_generating ? QStringLiteral("Se generează...") : QStringLiteral("Generează și descarcă"));
    gen->setObjectName(QStringLiteral("rapoarteGenereaza"));
    gen->setIcon(Icons::icon(m_sel.format == QLatin1String("pdf") ? QStringLiteral("pdf") : QStringLiteral("download"), Qt::white));
    gen->setMinimumHeight(54);
    // Disabled while a report is being generated; generateTask also returns early on the same
    // flag, which covers calls that do not come from this button.
    gen->setEnabled(!m_generating);
    gen->setDefault(true);
    gen->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: bold; }").arg(c.name()));
    connect(gen, &QPushButton::clicked, this, [this] { _genereaza(); });
    buttons->addWidget(gen, 1);
    auto *exit = new QPushButton(QStringLiteral("Ieșire"));
    exit->setObjectName(QStringLiteral("rapoarteIesire"));
    AppTheme::setRole(exit, "secondary");
    exit->setMinimumHeight(54);
    exit->setStyleSheet(QStringLiteral("min-width: 90px; max-width: 110px;"));
    // Goes back when there is a screen to return to, otherwise to the menu, so the button also
    // works when this route was the first one opened.
    connect(exit, &QPushButton::clicked, this, [] {
        Router *router = Router::instance();
        if (router->canPop())
            router->pop();
        else
            router->go(QStringLiteral("/meniu"));
    });
    buttons->addWidget(exit);
    m_options->addLayout(buttons);
}

// Checks the selection, sends the request, checks the reply and saves it. The early returns come
// before m_generating is raised, so they have nothing to undo; past that point each outcome
// reported on the bar goes on to the common ending that lowers the flag and hides the overlay.
QCoro::Task<void> RapoarteSecretarScreen::generateTask()
{
    if (m_generating)
        co_return;
    const std::optional<UserSession> session = m_ctx.auth().state().session;
    if (!session) {
        m_bar->showError(QStringLiteral("Sesiune expirată. Reconectați-vă."));
        co_return;
    }
    const bool scoala = Rapoarte::scoala(m_sel);
    // A class is asked for only when the report does not cover the school; a whole-school report
    // needs the year's class list to be non-empty instead.
    if (!scoala && !m_sel.clasa) {
        m_bar->showWarning(QStringLiteral("Selectează o clasă."));
        co_return;
    }
    if (scoala && m_clase.isEmpty()) {
        m_bar->showWarning(QStringLiteral("Nu există clase pentru anul selectat."));
        co_return;
    }
    // Both id lists are passed on and cerere picks what the selected report needs.
    QStringList an, corig;
    for (const Rapoarte::Clasa &c : m_clase)
        an << c.idClasaSiiir;
    for (const Rapoarte::Clasa &c : m_claseCorig)
        corig << c.idClasaSiiir;
    const Rapoarte::Cerere q = Rapoarte::cerere(m_sel, an, corig);
    // Stays empty when nobody is chosen or the cnp is not in the loaded list.
    QString numeCadru;
    if (m_sel.cadru)
        for (const json::object &o : m_cadre)
            if (jr::text(jr::member(o, "cnp")) == *m_sel.cadru)
                numeCadru = jr::text(jr::member(o, "nume"));
    // Works on a copy: the file name must follow the format that is really requested, q.format,
    // while the user's own choice in m_sel stays unchanged.
    Rapoarte::Selectie sel = m_sel;
    sel.format = q.format;
    const qint64 idAn = m_ctx.anScolar().state().idSelectat;
    const QString fileName = Rapoarte::numeFisier(sel, numeCadru, idAn);
    // Raised before the redraw, so the button comes back disabled with its "generating" text, and
    // before the suspension, so a second call returns at the top.
    m_generating = true;
    m_overlayText->setText(QStringLiteral("Se generează raportul..."));
    // Sized here as well as in resizeEvent, then raised above the sibling cards.
    m_overlay->setGeometry(rect());
    m_overlay->show();
    m_overlay->raise();
    rebuildOptions();
    ApiService *api = &m_ctx.api();
    const qint64 judet = session->idJudet, unit = session->idUnitate;
    auto request = LatestRequest::guard(
        this, nullptr,
        [=] {
            return api->getRaportBytes(q.format, idAn, judet, unit, q.pragAbs, q.pragCorig, q.raport, q.idClasaSiiir,
                                       q.clase, q.cnp, q.momcor);
        },
        LatestRequest::Texts::Stripped);
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    // A second suspension follows below, while the file is being opened, and the screen may be
    // closed during it. The guarded pointer tells afterwards whether the members still exist.
    QPointer<RapoarteSecretarScreen> self(this);
    // The order matters: the value is read only after ok(), an empty reply gets its own message,
    // and the format check sees only replies with content.
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare generare raport: ") + r->failure);
    } else if (r->value->isEmpty()) {
        m_bar->showWarning(QStringLiteral("Raportul a venit gol. Verifică datele clasei."));
    } else if (auto refuz = Rapoarte::refuzDocument(*r->value, q.format)) {
        // An error page is not a report: nothing is written.
        m_bar->showError(*refuz);
    } else {
        // An exception thrown while saving ends as a message on the bar instead of leaving the
        // coroutine, so the overlay is still taken down below.
        try {
            const Rapoarte::Salvat s = Rapoarte::salveaza(*r->value, fileName, downloadsFolder());
            // Success is reported once the file is written, before opening it. If no application
            // opens it, the message is replaced by the folder where it can be found.
            m_bar->showSuccess(QStringLiteral("Raport salvat: ") + fileName);
            const bool opened = co_await Desktop::openWithDefault(s.path);
            if (self && !opened)
                m_bar->show(MessageBar::Level::Info, QStringLiteral("Salvat în ") + s.folder
                                                         + QStringLiteral(". Deschide-l manual dacă nu s-a deschis."));
        } catch (const std::exception &e) {
            m_bar->showError(QStringLiteral("Eroare generare raport: ") + QString::fromUtf8(e.what()));
        }
    }
    // When the screen is gone there is no flag or overlay left to reset.
    if (!self)
        co_return;
    m_generating = false;
    m_overlay->hide();
    rebuildOptions();
}
