// The portfolio page. The four requests of a load run together and are
// awaited together; the class-master check and the status may fail without
// spoiling the page. Filtering and sorting run on every keystroke over the
// whole list, while only a page of cards is built at a time, so a long
// portfolio stays quick to search. Server addresses open only through the
// link check, and the index is written into the user's private folder, so
// a server-sent name can neither leave it nor replace another user's file.
#include "modules/portofoliu/screens/portofoliu_screen.h"

#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/portofoliu/portofoliu_schema.h"
#include "modules/portofoliu/portofoliu_sectiuni.h"

#include "core/clock.h"
#include "core/net/server_link.h"
#include "core/services/cadre_api_service.h"
#include "modules/portofoliu/screens/portofoliu_common.h"
#include "modules/portofoliu/screens/portofoliu_document_wizard.h"
#include "modules/portofoliu/screens/portofoliu_icons.h"
#include "modules/portofoliu/screens/portofoliu_stadiu_card.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/teacher/teacher_nav.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/expandable_card.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/trimite_mesaj_dialog.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Portofoliu;

namespace {

// A request's value or its failure, so that several run side by side and
// each is looked at after all have finished.
template<typename T>
struct Settled {
    // After settle() exactly one of the two is set: the value when the task returned, the failure
    // when it threw. The load relies on this and dereferences the value once it has seen that
    // there is no failure.
    std::optional<T> value;
    std::exception_ptr failure;
};
// The await stands inside the try, so whatever the task throws ends up in the result and never
// leaves this coroutine. The task is taken by value and kept in the coroutine's frame. A QCoro
// task starts running when it is created, so calling settle() on several in a row has them all
// under way before the caller awaits one.
template<typename T>
QCoro::Task<Settled<T>> settle(QCoro::Task<T> task)
{
    Settled<T> s;
    try {
        s.value = co_await std::move(task);
    } catch (...) {
        // Keeping the exception as a pointer lets it outlive the handler, so the load can rethrow
        // the original error later, with its type and text intact.
        s.failure = std::current_exception();
    }
    co_return s;
}

// The class-master check; nothing to ask without the teacher's service.
QCoro::Task<json::object> checkDiriginte(std::shared_ptr<const CadreApiService> cadre)
{
    // An empty object is also what the load keeps when this request fails, so a teacher without
    // the service and a failed check look the same to the page.
    if (!cadre)
        co_return json::object();
    // The service came in as a shared pointer by value, so the coroutine's frame holds its own
    // reference while the answer is on its way, whatever happens to the caller's copy.
    json::object o = co_await cadre->checkDiriginte();
    co_return o;
}

// What a successful load brings, handed over in one piece so the page replaces its data in one go.
// The two arrays are there whenever this struct is returned; the two objects stay empty when their
// requests failed.
struct LoadResult {
    json::array docs;
    json::array templates;
    json::object diriginte;
    json::object stadiu;
};

QComboBox *selector(const QString &name)
{
    auto *c = new QComboBox;
    c->setObjectName(name);
    c->setMinimumWidth(160);
    c->setMaximumWidth(300);
    // Without this policy the box would size itself to its longest entry, and the official names
    // of document kinds can be long. The width now stays between 160 and 300 pixels whatever the
    // list holds.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// Puts `value` back as the selection of `c` (index 0, "all", for none).
void select(QComboBox *c, const std::optional<QString> &value)
{
    // The data is searched, not the label. A value that is no longer in the list gives -1, which
    // leaves the box blank: if the filter holds "7B" and no document has that class any more, the
    // box shows nothing rather than "all", because the filter in m_filtre still applies.
    const int i = value ? c->findData(*value) : 0;
    c->setCurrentIndex(i >= 0 ? i : -1);
}

// Turns the colour name stored with a category into a theme colour. A name not listed here gets
// blue, so a new category shows up even before its accent is added.
QColor accentOf(const QString &name)
{
    if (name == u"indigo")
        return AppTheme::indigo;
    if (name == u"brown")
        return AppTheme::brown;
    if (name == u"teal")
        return AppTheme::teal;
    if (name == u"deepPurple")
        return AppTheme::deepPurple;
    return AppTheme::blue;
}

// A tinted notice: an icon and one paragraph of rich runs.
QWidget *notice(const QString &name, const QString &icon, const QColor &color, const QString &tint, const QString &html)
{
    auto *box = new QFrame;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground, true);
    // The arguments go in first and the theme second: "mesajAnScolar" and "amberTint" turn the
    // text into a rule for QFrame#mesajAnScolar with the background {amberTint}, and that
    // placeholder is then left for AppTheme::css to resolve. The rule names the object because
    // QLabel is a QFrame too, and a bare QFrame rule would paint the labels inside as well.
    box->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#%1 { background: {%2}; border-radius: 8px; }").arg(name, tint)));
    auto *h = Layouts::hbox(box, {12, 10, 12, 10}, 10);
    auto *i = Icons::label(icon, color, 22);
    h->addWidget(i, 0, Qt::AlignTop);
    // The text is read as HTML, so callers must build it from bold() and plain(), which escape
    // their input; a raw "<" or "&" would be taken for markup.
    auto *t = new Label(html);
    t->setObjectName(name + QStringLiteral("Text"));
    t->setTextFormat(Qt::RichText);
    t->setWordWrap(true);
    t->setStyleSheet(AppTheme::css(QStringLiteral("color: {textBody}; background: transparent;")));
    h->addWidget(t, 1);
    return box;
}

// The text is escaped before it is wrapped. The other way round the bold tags themselves would be
// escaped and shown as characters.
QString bold(const QString &s) { return QStringLiteral("<b>") + s.toHtmlEscaped() + QStringLiteral("</b>"); }
QString plain(const QString &s) { return s.toHtmlEscaped(); }

// The registration number and date fields of the two dialogs, with the
// calendar button: days from 1 January 2000 to 1 January 2100, opening on
// today, written "dd.MM.yyyy".
struct CampuriInreg {
    // Plain pointers with no ownership of their own. The row has no parent when campuriInreg()
    // returns; the caller must add it to a layout of the dialog, which then becomes the parent of
    // the row and its widgets and deletes them with it.
    QLineEdit *nr;
    QLineEdit *data;
    QHBoxLayout *row;
};
// The prefix keeps the object names of the two dialogs apart: "inreg" gives inregNr, inregData and
// inregCalendar, while "uploadTip" gives uploadTipNr and so on. The dialog owns the hidden date
// field and is the context of both connections, so they end with it.
CampuriInreg campuriInreg(QDialog *d, const QString &prefix, const QString &dataCaption)
{
    CampuriInreg c{new QLineEdit, new QLineEdit, new QHBoxLayout};
    c.nr->setObjectName(prefix + QStringLiteral("Nr"));
    c.nr->setPlaceholderText(QStringLiteral("ex: 1234"));
    c.data->setObjectName(prefix + QStringLiteral("Data"));
    c.data->setPlaceholderText(QStringLiteral("zz.ll.aaaa"));
    auto *cal = new QToolButton;
    cal->setObjectName(prefix + QStringLiteral("Calendar"));
    cal->setIcon(Icons::icon(QStringLiteral("calendar"), AppTheme::primary, 20));
    cal->setToolTip(QStringLiteral("Alege data"));
    auto *dataRow = new QWidget;
    auto *dr = Layouts::hbox(dataRow, {0, 0, 0, 0});
    dr->addWidget(c.data, 1);
    dr->addWidget(cal);
    // This field stays hidden and lends only its calendar. The line edit beside the button holds
    // the real value, so a date can also be typed, and what the dialogs read later is the text as
    // it stands there, not a QDate.
    auto *picker = new DateField(dataCaption, QStringLiteral("dd.MM.yyyy"), d);
    picker->hide();
    picker->setRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    picker->setPickerTexts(QStringLiteral("Data înregistrării"), QStringLiteral("Alege"));
    // The struct is a local that is gone once the function returns, so the handler below captures
    // the line edit itself and not the struct.
    QLineEdit *data = c.data;
    QObject::connect(cal, &QToolButton::clicked, d, [picker] {
        picker->setDate(Clock::today());
        picker->openPicker();
    });
    QObject::connect(picker, &DateField::dateChanged, d, [data](const QDate &day) {
        // An invalid day leaves the text already in the field alone instead of wiping it. A picked
        // 5 March 2026 is written as "05.03.2026", in the form the placeholder asks for.
        if (day.isValid())
            data->setText(day.toString(QStringLiteral("dd.MM.yyyy")));
    });
    c.row->addWidget(captioned(QStringLiteral("Nr. înregistrare"), c.nr, {.buddy = false}), 2);
    c.row->addWidget(captioned(dataCaption, dataRow, {.buddy = false}), 3);
    return c;
}

// The primary button becomes the dialog's default, so Enter in a line edit presses it. The other
// one gets the flat text look and is explicitly not the default.
QPushButton *dialogButton(const QString &text, const QString &name, bool primary)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    if (!primary)
        AppTheme::setRole(b, "text");
    b->setDefault(primary);
    return b;
}

} // namespace

// Builds the fixed frame of the page once. Later loads do not rebuild it: they refill the status
// slot, the generator sections, the card list and the entries of the selectors, so what was typed
// in the two search fields and the scroll area itself survive a reload.
PortofoliuScreen::PortofoliuScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("portofoliuScreen"));
    QVBoxLayout *outer = pageColumn(this);
    auto *appBar = new VelatroAppBar(m_ctx, QStringLiteral("Portofoliu Cadru Didactic"));
    // Both actions stay in the bar while loading and on the error view.
    QToolButton *opis = appBarButton(QStringLiteral("pdf"), QStringLiteral("Generează OPIS portofoliu (PDF)"),
                                     QStringLiteral("portofoliuOpis"));
    connect(opis, &QToolButton::clicked, this, [this] { _genereazaOpis(); });
    appBar->addAction(opis);
    QToolButton *refresh = appBarButton(QStringLiteral("update"), QStringLiteral("Reîncarcă"), QStringLiteral("portofoliuRefresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { _loadAll(); });
    appBar->addAction(refresh);
    outer->addWidget(appBar);
    outer->addWidget(m_bar);

    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("portofoliuScroll"));
    AppTheme::setRole(scroll, "transparent");
    auto *inner = new QWidget;
    auto *col = Layouts::vbox(inner, {20, 16, 20, 24}, 12);

    col->addWidget(notice(
        QStringLiteral("mesajAntetUnitate"), QStringLiteral("building"), AppTheme::indigo, QStringLiteral("indigoTint"),
        bold(QStringLiteral("Antetul unității "))
            + plain(QStringLiteral("(Minister, ISJ, școală, adresă, telefon, email, cod fiscal, SIRUES) se completează "
                                   "DOAR de secretar din meniul "))
            + bold(QStringLiteral("„Foi matricole / Adeverințe de studii\""))
            + plain(QStringLiteral(" → butonul portocaliu ")) + bold(QStringLiteral("„Date unitate\""))
            + plain(QStringLiteral(". Dacă observi date greșite în antetul PDF-ului generat, anunță secretarul."))));
    col->addWidget(notice(QStringLiteral("mesajAnScolar"), QStringLiteral("calendar"), AppTheme::warningDark, QStringLiteral("amberTint"),
                          plain(QStringLiteral("Documentele generate aici se referă la ")) + bold(QStringLiteral("ANUL ȘCOLAR ÎN CURS"))
                              + plain(QStringLiteral(", care începe la ")) + bold(QStringLiteral("1 septembrie"))
                              + plain(QStringLiteral(" și se încheie la ")) + bold(QStringLiteral("1 septembrie"))
                              + plain(QStringLiteral(" anul următor. Pentru documente din ani anteriori, contactează "
                                                     "administratorul."))));
    col->addWidget(buildBannerLegal());

    // The completeness card, rebuilt by each load.
    m_stadiuSlot = new QWidget;
    (new QVBoxLayout(m_stadiuSlot))->setContentsMargins(0, 0, 0, 0);
    // The slot holds the card's place in the column. _buildStadiuCard() empties and refills its
    // layout, so the card can come, change or go without its position in the column being looked
    // up.
    col->addWidget(m_stadiuSlot);

    // The generators, grouped by the five legal sections.
    auto *genBox = new QFrame;
    genBox->setObjectName(QStringLiteral("generatoriPanel"));
    AppTheme::setRole(genBox, "card");
    auto *gl = Layouts::vbox(genBox, {14, 10, 14, 12}, 8);
    auto *gh = new QHBoxLayout;
    gh->addWidget(plainLabel(QStringLiteral("Generează document nou:"), QStringLiteral("font-weight: bold; font-size: 13pt;")));
    gh->addStretch();
    m_templateSearch = new QLineEdit;
    m_templateSearch->setObjectName(QStringLiteral("templateSearch"));
    m_templateSearch->setPlaceholderText(QStringLiteral("Caută tipul (ex: lecție, plan...)"));
    m_templateSearch->setClearButtonEnabled(true);
    m_templateSearch->setMinimumWidth(240);
    m_templateSearch->setMaximumWidth(340);
    m_templateSearch->addAction(Icons::icon(QStringLiteral("portSearch"), AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
    gh->addWidget(m_templateSearch);
    gl->addLayout(gh);
    m_generatori = new QWidget;
    m_generatori->setObjectName(QStringLiteral("generatoriSectiuni"));
    m_sectiuni = Layouts::vbox(m_generatori, {0, 0, 0, 0}, 8);
    gl->addWidget(m_generatori);
    m_noMatch = new QWidget;
    auto *nm = Layouts::hbox(m_noMatch, {0, 8, 0, 8});
    auto *nmIcon = Icons::label(QStringLiteral("portSearchOff"), AppTheme::textHint, 28);
    nm->addWidget(nmIcon);
    m_noMatchText = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {textSecondary}; font-style: italic;")),
                               QStringLiteral("generatoriNoMatch"));
    nm->addWidget(m_noMatchText, 1);
    m_noMatch->hide();
    gl->addWidget(m_noMatch);
    // Hidden until a load has brought templates. rebuildGeneratori() decides from then on, and
    // reaches this frame as the parent of m_generatori, so m_generatori must stay a direct child
    // of it.
    genBox->hide();
    col->addWidget(genBox);
    // A new query forgets which sections the user had opened or closed, so each one falls back to
    // the state the section list proposes for that query. The map must be cleared before the
    // rebuild, since the rebuild reads it.
    connect(m_templateSearch, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_templateQuery = t;
        m_sectiuneDeschisa.clear();
        rebuildGeneratori();
    });

    auto *upload = new QPushButton(QStringLiteral("Adaugă document scanat (PDF/JPG/PNG, max 2 MB)"));
    upload->setObjectName(QStringLiteral("uploadButton"));
    upload->setIcon(Icons::icon(QStringLiteral("upload"), Qt::white, 20));
    connect(upload, &QPushButton::clicked, this, &PortofoliuScreen::_uploadDocument);
    col->addWidget(upload, 0, Qt::AlignLeft);

    auto *filtre = new QWidget;
    filtre->setObjectName(QStringLiteral("filtrePanel"));
    col->addWidget(filtre);
    auto *fl = Layouts::vbox(filtre, {0, 8, 0, 0}, 8);
    m_header = plainLabel(QString(), QStringLiteral("font-size: 14pt; font-weight: bold;"), QStringLiteral("filtreHeader"));
    m_sort = new QComboBox;
    m_sort->setObjectName(QStringLiteral("sortCombo"));
    // The key travels as item data and the label is only shown. The handler below and select()
    // work with the key, so labels can be reworded freely, while a changed key must also be
    // changed where sorting reads it.
    for (const auto &[key, label] : sortari())
        m_sort->addItem(label, key);
    auto *hr = new QHBoxLayout;
    hr->addWidget(m_header, 1);
    hr->addWidget(m_sort);
    fl->addLayout(hr);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(QStringLiteral("Caută după nume elev / CNP / titlu..."));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(Icons::icon(QStringLiteral("eye"), AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
    fl->addWidget(m_search);
    auto *row = new QWidget;
    auto *flow = new FlowLayout(row, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    m_tip = selector(QStringLiteral("tipCombo"));
    m_clasa = selector(QStringLiteral("clasaCombo"));
    m_an = selector(QStringLiteral("anCombo"));
    m_tipBox = captioned(QStringLiteral("Tip"), m_tip, {.buddy = false});
    m_clasaBox = captioned(QStringLiteral("Clasa"), m_clasa, {.buddy = false});
    m_anBox = captioned(QStringLiteral("An"), m_an, {.buddy = false});
    flow->addWidget(m_tipBox);
    flow->addWidget(m_clasaBox);
    flow->addWidget(m_anBox);
    fl->addWidget(row);

    auto *cardsBox = new QWidget;
    cardsBox->setObjectName(QStringLiteral("docList"));
    m_cards = Layouts::vbox(cardsBox, {0, 0, 0, 0}, 8);
    col->addWidget(cardsBox);
    m_more = new QPushButton;
    m_more->setObjectName(QStringLiteral("moreDocs"));
    AppTheme::setRole(m_more, "text");
    // Adds the next page below the cards already there; unlike a filter change it does not start
    // the list again.
    connect(m_more, &QPushButton::clicked, this, [this] { addCards(cardPage); });
    col->addWidget(m_more, 0, Qt::AlignHCenter);
    m_emptyBox = new QWidget;
    auto *eb = Layouts::vbox(m_emptyBox, {0, 16, 0, 16});
    auto *folder = new Label;
    folder->setObjectName(QStringLiteral("docsEmptyIcon"));
    folder->setPixmap(Icons::pixmap(QStringLiteral("portFolderOpen"), AppTheme::textHint, 64));
    folder->setAlignment(Qt::AlignCenter);
    eb->addWidget(folder);
    m_empty = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 12pt;")),
                         QStringLiteral("docsEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    eb->addWidget(m_empty);
    col->addWidget(m_emptyBox);
    col->addWidget(buildBlocFeedback());
    col->addStretch();
    scroll->setWidget(inner);

    m_status = new StatusView(scroll);
    outer->addWidget(m_status, 1);
    connect(m_status, &StatusView::retryRequested, this, [this] { _loadAll(); });

    // The signal is "activated", which Qt sends only for a choice made by the user, not for a
    // change made by code. refreshSelectors() can therefore clear, refill and reselect the boxes
    // without running these handlers and overwriting the filters it is putting back. The same
    // holds for the three filter boxes below.
    connect(m_sort, &QComboBox::activated, this, [this](int i) {
        m_filtre.sortare = i >= 0 ? m_sort->itemData(i).toString() : QStringLiteral("data_desc");
        _aplicaFiltreSiSortare();
    });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_filtre.cautare = t;
        _aplicaFiltreSiSortare();
    });
    // One handler serves three boxes: the pointer to member says which field of m_filtre the box
    // writes, so a further filter of this type needs just one more call below.
    const auto onFilter = [this](QComboBox *c, std::optional<QString> Filtre::*field) {
        connect(c, &QComboBox::activated, this, [this, c, field](int i) {
            const QVariant v = c->itemData(i);
            // The first entry, "all", was added without data, so its QVariant is invalid and the
            // filter becomes empty. An entry such as "7B" carries its own text as data and sets
            // the filter to "7B".
            m_filtre.*field = v.isValid() && !v.isNull() ? std::optional<QString>(v.toString()) : std::nullopt;
            _aplicaFiltreSiSortare();
        });
    };
    onFilter(m_tip, &Filtre::tip);
    onFilter(m_clasa, &Filtre::clasa);
    onFilter(m_an, &Filtre::an);

    // F5 reloads, as pulling the list down would.
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // The key works only while the focus is on this page or in one of its children, so it does not
    // clash with an F5 that belongs to another widget of the same window.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { _loadAll(); });

    // This comes last because the load writes into the status view, the selectors, the generator
    // sections and the card list, all of which must exist by then.
    _loadAll();
}

// Fetches everything and then refreshes the page in one go. The counter m_loads ties the request
// to the newest load: when the user reloads twice, the older answer comes back empty and is
// dropped. Until a load succeeds the old data stay in the members, since they are replaced only
// after both early returns.
QCoro::Task<void> PortofoliuScreen::loadAllTask()
{
    m_loading = true;
    m_status->showLoading();
    std::shared_ptr<const CadreApiService> cadre = TeacherNav::api(m_ctx);
    auto request = LatestRequest::guard(this, &m_loads, Portofoliu::api(m_ctx),
                                        [cadre](const PortofoliuApiService &s) -> QCoro::Task<LoadResult> {
                                            // All four are under way before the first is awaited.
                                            auto docs = settle(s.docsList());
                                            auto templates = settle(s.templatesList());
                                            auto diriginte = settle(checkDiriginte(cadre));
                                            auto stadiu = settle(s.portofoliuStadiu());
                                            Settled<json::array> d = co_await std::move(docs);
                                            Settled<json::array> t = co_await std::move(templates);
                                            Settled<json::object> c = co_await std::move(diriginte);
                                            Settled<json::object> st = co_await std::move(stadiu);
                                            // Failures are looked at only now, when all four have
                                            // finished. The document list comes first, so if both
                                            // lists failed it is the documents' error that reaches
                                            // the page. Rethrowing makes the load as a whole fail;
                                            // without either list there is nothing useful to show.
                                            if (d.failure)
                                                std::rethrow_exception(d.failure);
                                            if (t.failure)
                                                std::rethrow_exception(t.failure);
                                            LoadResult out;
                                            // No failure means settle() stored a value, so the
                                            // optional can be dereferenced without another check.
                                            out.docs = std::move(*d.value);
                                            out.templates = std::move(*t.value);
                                            // These two may be missing. Their failures are dropped
                                            // here on purpose and the objects stay empty, which
                                            // the page reads as no class-master data and no status
                                            // card.
                                            if (c.value)
                                                out.diriginte = std::move(*c.value);
                                            if (st.value)
                                                out.stadiu = std::move(*st.value);
                                            co_return out;
                                        });
    auto r = co_await std::move(request);
    if (!r)
        co_return; // closed, or a newer load is under way
    // Cleared only past the check above, so an older load that comes back late does not end the
    // loading state of the newer one.
    m_loading = false;
    if (!r->ok()) {
        m_status->showError(r->failure);
        co_return;
    }
    // A reference into the settled result, which lives until the end of this coroutine; the status
    // object is moved out of it further down.
    LoadResult &res = *r->value;
    m_docs = jr::objects(res.docs);
    m_templates = jr::objects(res.templates);
    // Emptied first, so the name of a kind that the server no longer lists does not linger. The
    // check before the insert matters as well, because insert() would replace an earlier name with
    // a later one.
    m_numeTip.clear();
    for (const json::object &t : m_templates) {
        // The first template of a kind names it.
        if (!m_numeTip.contains(jr::text(t, "tip_document")))
            m_numeTip.insert(jr::text(t, "tip_document"), jr::text(t, "denumire_oficiala"));
    }
    // These two come from an object that is empty when the check failed or was never made. They
    // decide which generators are locked, what their subtitles say and which class name the wizard
    // is given.
    m_diriginte = jr::isTrue(jr::member(res.diriginte, "is_diriginte"));
    m_clasaDiriginte = jr::text(res.diriginte, "clasa_denumire");
    m_stadiu = std::move(res.stadiu);
    // The order follows the data: the status card reads m_stadiu and m_templates, the selectors
    // read m_templates and m_docs, so all three members are filled before. m_filtre is not reset,
    // so the filters chosen before a reload are put back in the boxes and applied to the new list
    // at the end.
    _buildStadiuCard();
    refreshSelectors();
    rebuildGeneratori();
    m_status->showContent();
    _aplicaFiltreSiSortare();
}

// Builds the foldable card with the legal basis: a title with a subtitle, then the bullets and a
// note in its body.
QWidget *PortofoliuScreen::buildBannerLegal()
{
    auto *card = new ExpandableCard(QString(), QStringLiteral("Cadru legal aplicabil"),
                                    QStringLiteral("OMEC 3858/2026 · Legea 198/2023 · OM 6478/2024 · OM 5726/2024 · OM "
                                                   "5707/2024 · Ordin 1985/2016 (CES)"),
                                    AppTheme::indigo);
    card->setObjectName(QStringLiteral("bannerLegal"));
    card->setBadgePixmap(Icons::pixmap(QStringLiteral("portGavel"), Qt::white, 22));
    // The subtitle label is made by ExpandableCard and reached by its object name; if that name
    // changes, the line simply stops wrapping and nothing else breaks.
    if (auto *sub = card->findChild<QLabel *>(QStringLiteral("cardSubtitle")))
        sub->setWordWrap(true);
    auto *divider = Layouts::divider();
    card->body()->setContentsMargins(0, 0, 0, 0);
    card->body()->addWidget(divider);
    // Neighbouring literals join into one string, and the brackets around the first entry show
    // that its two lines are a single bullet. A comma between them would make two. The entries are
    // UTF-8 bytes, hence fromUtf8() below.
    static const char *const bullets[] = {
        ("OMEC 3858/30.04.2026 — Structura portofoliului profesional al cadrului didactic (Anexa 1, 5 secțiuni "
         "obligatorii: a/b/c/d/e). Aplicabil din anul școlar 2026-2027."),
        "OMEC 3858/2026 — Anexa 2: Declarație GDPR + autenticitate documente (obligatorie în secțiunea a).",
        "Legea 198/2023 — Învățământul preuniversitar (portofoliu obligatoriu cadru didactic, art. 173-175).",
        "OM 6478/2024 — Aprobarea structurii Portofoliului educațional al elevului.",
        "OM 5726/2024 — ROFUIP (PII pentru ore remediale).",
        "OM 5707/2024 — Statutul Elevului (orientare școlară consultativă).",
        "Ordin 1985/2016 — Plan Educațional Individualizat (CES).",
    };
    for (const char *b : bullets) {
        auto *row = Layouts::hbox(nullptr, 6);
        row->addWidget(plainLabel(QStringLiteral("• ")), 0, Qt::AlignTop);
        auto *t = plainLabel(QString::fromUtf8(b), AppTheme::css(QStringLiteral("color: {textBody};")),
                             QStringLiteral("bannerBullet"));
        t->setWordWrap(true);
        row->addWidget(t, 1);
        card->body()->addLayout(row);
    }
    card->body()->addSpacing(6);
    auto *nota = plainLabel(QStringLiteral("Notă: Generatorul de documente respectă structura legală. Cadrul didactic "
                                           "poate edita ulterior textul, dar răspunde de conținutul final (semnătură + "
                                           "Declarație autenticitate Anexa 2)."),
                            AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt; font-style: italic;")),
                            QStringLiteral("bannerNota"));
    nota->setWordWrap(true);
    card->body()->addWidget(nota);
    // The state is set before the signal is connected, so putting it back does not count as a
    // click by the user and writes nothing into m_bannerExpandat.
    card->setExpanded(m_bannerExpandat);
    connect(card, &ExpandableCard::toggled, this, [this](bool on) { m_bannerExpandat = on; });
    return card;
}

// The frame's rule names it by its object name, so the border stays on the frame, and the text
// label switches its own border off as well.
QWidget *PortofoliuScreen::buildBlocFeedback()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("blocFeedback"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(AppTheme::css(QStringLiteral(
        "QFrame#blocFeedback { background: {white}; border: 1px solid {primaryLight}; border-radius: 10px; }")));
    auto *h = Layouts::hbox(box, {14, 12, 14, 12}, 12);
    auto *icon = Icons::label(QStringLiteral("mail"), AppTheme::primary, 28);
    h->addWidget(icon, 0, Qt::AlignTop);
    auto *text = plainLabel(QStringLiteral("Ne ajuți să îmbunătățim aplicația? Trimite-ne modele de documente care "
                                           "lipsesc, sugestii sau observații. Mesajul ajunge la ")
                                + TrimiteMesajDialog::supportEmail() + u'.',
                            AppTheme::css(QStringLiteral("color: {textBody}; border: none;")), QStringLiteral("feedbackText"));
    text->setWordWrap(true);
    h->addWidget(text, 1);
    auto *send = new QPushButton(QStringLiteral("Trimite mesaj"));
    send->setObjectName(QStringLiteral("feedbackTrimite"));
    send->setIcon(Icons::icon(QStringLiteral("mail"), Qt::white, 18));
    connect(send, &QPushButton::clicked, this, [this] {
        // A new dialog is made for every click and deletes itself when closed, so no draft is
        // carried over from one message to the next.
        auto *d = new TrimiteMesajDialog(m_ctx, contactSender(m_ctx), QString(), this);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->open();
    });
    h->addWidget(send, 0, Qt::AlignVCenter);
    return box;
}

// Rebuilds the sections and their tiles from m_templates, the query and the class-master state. It
// runs after a successful load and on each change of the query, and starts from nothing both
// times, so no tile can keep an old lock or an old template.
void PortofoliuScreen::rebuildGeneratori()
{
    // takeAt() hands over the layout item but does not touch the widget, which belongs to its
    // parent. Both have to be deleted, or the old cards would stay on screen beneath the new ones.
    while (QLayoutItem *it = m_sectiuni->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    QWidget *panel = m_generatori->parentWidget();
    // Without templates the whole panel goes, search field included, and nothing below needs to
    // run.
    panel->setVisible(!m_templates.isEmpty());
    if (m_templates.isEmpty())
        return;
    // " Plan " is searched as "plan", and a query of spaces alone counts as no query. The no-match
    // text at the end also shows this trimmed, lowercase form.
    const QString q = m_templateQuery.trimmed().toLower();
    const QList<SectiuneGeneratori> sectiuni = sectiuniGeneratori(m_templates, q);
    // Tab goes from the search through the sections and their tiles, as they read.
    QWidget *prev = m_templateSearch;
    // The last widget is captured by reference, so each call links the new widget after the one
    // before it: search field, first section, its tiles, second section, its tiles. Calls must
    // therefore follow the reading order.
    const auto chain = [&prev](QWidget *w) {
        QWidget::setTabOrder(prev, w);
        prev = w;
    };
    for (const SectiuneGeneratori &sec : sectiuni) {
        const Categorie &cat = *sec.categorie;
        const QColor accent = accentOf(cat.accent);
        // The badge shows how many templates the section lists now, which under a query is the
        // number of matches and not the size of the whole category.
        auto *card = new ExpandableCard(QString::number(sec.templates.size()), cat.titlu, QString(), accent);
        card->setObjectName(QStringLiteral("sectiune_") + cat.cheie);
        if (auto *t = card->findChild<QLabel *>(QStringLiteral("cardTitle")))
            t->setStyleSheet(QStringLiteral("color: %1; font-size: 12pt; font-weight: bold;").arg(accent.name()));
        if (auto *b = card->findChild<QLabel *>(QStringLiteral("cardBadge"))) {
            b->setObjectName(QStringLiteral("sectiuneBadge"));
            b->setFixedSize(28, 28);
            b->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 14px; font-weight: 700; "
                                            "font-size: 10pt; }")
                                 .arg(accent.name()));
        }
        card->body()->setContentsMargins(0, 0, 0, 0);
        m_sectiuni->addWidget(card); // in the window first, so the Tab order can take it
        chain(card);
        for (const json::object &tpl : sec.templates) {
            const QString tip = jr::text(tpl, "tip_document");
            const QString nume = jr::text(tpl, "denumire_oficiala");
            // A locked tile is still shown, but greyed, with a lock, and with no click connected
            // to either the tile or its button; the subtitle and tooltip explain why.
            // genereazaTask() checks again, because it is also reached from the status card and
            // the status page.
            const bool blocat = tipBlocat(tip, m_diriginte);
            auto *tile = new TapCard;
            tile->setObjectName(QStringLiteral("tile_") + tip);
            tile->setProperty("blocat", blocat);
            tile->setStyleSheet(AppTheme::css(QStringLiteral("TapCard { background: transparent; border: none; }"
                                                             "TapCard:focus { background: {primaryTint}; border-radius: 6px; }")));
            auto *h = Layouts::hbox(tile, {6, 4, 6, 4}, 10);
            auto *icon = new Label;
            icon->setObjectName(QStringLiteral("tileIcon"));
            icon->setPixmap(Icons::pixmap(iconProiect(iconTip(tip)), blocat ? AppTheme::textHint : accent, 24));
            h->addWidget(icon);
            auto *v = Layouts::vbox(nullptr, 0);
            auto *title = plainLabel(nume, blocat ? AppTheme::css(QStringLiteral("color: {textHint};")) : QString(),
                                     QStringLiteral("tileTitle"));
            title->setWordWrap(true);
            v->addWidget(title);
            auto *sub = plainLabel(subtitluGenerator(tpl, m_diriginte, m_clasaDiriginte),
                                   AppTheme::css(blocat ? QStringLiteral("color: {error}; font-size: 9pt; font-style: italic;")
                                                        : QStringLiteral("color: {textSecondary}; font-size: 9pt; font-style: italic;")),
                                   QStringLiteral("tileSubtitle"));
            sub->setWordWrap(true);
            v->addWidget(sub);
            h->addLayout(v, 1);
            auto *btn = new QToolButton;
            btn->setObjectName(QStringLiteral("gen_") + tip);
            btn->setFocusPolicy(Qt::NoFocus); // the tile itself takes Tab and Enter
            btn->setFixedSize(34, 34);
            btn->setIconSize(QSize(20, 20));
            if (blocat) {
                btn->setIcon(Icons::icon(QStringLiteral("lock"), Qt::white, 20));
                btn->setToolTip(QStringLiteral("Blocat — necesită calitate de DIRIGINTE"));
                btn->setStyleSheet(AppTheme::css(QStringLiteral("QToolButton { background: {textHint}; border: none; border-radius: 17px; }")));
            } else {
                btn->setIcon(Icons::icon(QStringLiteral("portPlus"), Qt::white, 20));
                btn->setToolTip(QStringLiteral("Generează ") + nume);
                btn->setStyleSheet(
                    QStringLiteral("QToolButton { background: %1; border: none; border-radius: 17px; }").arg(accent.name()));
                // The template is captured by value. m_templates is replaced by every load, and a
                // reference into it or into the local section list would not last as long as the
                // tile.
                connect(btn, &QToolButton::clicked, this, [this, tpl] { _genereazaDocument(tpl); });
                connect(tile, &TapCard::clicked, this, [this, tpl] { _genereazaDocument(tpl); });
            }
            tile->setToolTip(btn->toolTip());
            h->addWidget(btn);
            card->body()->addWidget(tile);
            chain(tile);
        }
        // A copy for the handler below, which outlives the local section list and this loop.
        const QString key = cat.cheie;
        // A section the user has toggled since the last change of the query keeps that state over
        // a reload; any other takes the one proposed by sectiuniGeneratori(). The signal is
        // connected afterwards, so this call does not record the proposal as if the user had
        // chosen it.
        card->setExpanded(m_sectiuneDeschisa.value(key, sec.expandata));
        connect(card, &ExpandableCard::toggled, this, [this, key](bool on) { m_sectiuneDeschisa.insert(key, on); });
    }
    // The message needs a real query. If no section comes back for an empty one, the panel stays
    // bare instead of claiming that nothing was found.
    const bool nimic = !q.isEmpty() && sectiuni.isEmpty();
    m_noMatchText->setText(QStringLiteral("Niciun tip găsit pentru „") + q + u'"');
    m_noMatch->setVisible(nimic);
}

// Opens the wizard for one template: class-master check, fetch of the full template, choice
// between the two wizards, then the push with a callback that reloads the page. The template is a
// by-value parameter because the coroutine still reads it after the await, when the caller's
// object may have been replaced.
QCoro::Task<void> PortofoliuScreen::genereazaTask(json::object tpl)
{
    const QString tip = jr::text(tpl, "tip_document");
    if (esteTipDiriginte(tip) && !m_diriginte) {
        m_bar->showWarning(QStringLiteral("Acest document poate fi generat doar de DIRIGINTE. Tu nu ești marcat ca diriginte în catalog."));
        co_return;
    }
    // A second click while the template is on its way opens no second wizard.
    if (m_opening)
        co_return;
    m_opening = true;
    // No counter is given here, so this request is not tied to m_loads and a reload started
    // meanwhile does not discard it. The result still comes back empty when the page is gone.
    auto request = LatestRequest::guard(this, nullptr, Portofoliu::api(m_ctx),
                                        [tip](const PortofoliuApiService &s) { return s.templateGet(tip); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_opening = false;
    // A missing session ends the attempt here. It must be caught before the check below, which
    // lets every other failure go on with the fixed wizard, and that one would be of no use
    // without a session.
    if (r->noSession) {
        m_bar->showError(r->failure);
        co_return;
    }
    if (!r->ok())
        qWarning().noquote() << QStringLiteral("template_get fail pt ") + tip + QStringLiteral(": ") + r->failure
                                    + QStringLiteral(" — fallback la wizard legacy");
    // Kinds with an intake schema get the schema wizard; the others, and any
    // kind whose template cannot be fetched, the fixed one.
    WizardParams p;
    // The wizard gets its basics from the list entry, not from the fetched template, so they are
    // there even when the fetch failed. A template that does not say which classes it applies to
    // is passed as "all", and the class name goes along only for class-master kinds.
    p.tip = tip;
    p.denumire = jr::text(tpl, "denumire_oficiala");
    p.claseAplicabile = jr::textOpt(tpl, "clase_aplicabile").value_or(QStringLiteral("all"));
    p.ai = jr::isTrue(jr::member(tpl, "foloseste_ai"));
    if (esteTipDiriginte(tip))
        p.clasaDiriginte = m_clasaDiriginte;
    QVariantMap extra = p.toExtra();
    QString key = keyWizard;
    // Three things must hold for the schema wizard: the fetch succeeded, the template says it has
    // a schema, and the schema object is really there. If one is missing, the key stays keyWizard
    // and the fixed wizard opens.
    if (r->ok() && jr::isTrue(jr::member(*r->value, "are_intake_schema"))) {
        if (const json::object *schema = jr::objectAt(*r->value, "intake_schema_json")) {
            // A schema that cannot be read opens nothing rather than a half-built wizard.
            const PortofoliuSchema::Citire citire = PortofoliuSchema::citeste(*schema);
            if (!citire.schema) {
                m_bar->showError(citire.eroare);
                co_return;
            }
            // The parsed form above serves only as a check. What travels to the wizard is the
            // schema as JSON text, because the extras are a map of variants.
            extra.insert(keySchemaJson, QString::fromUtf8(jr::serialize(*schema)));
            key = keyWizardSchema;
        }
    }
    QPointer<PortofoliuScreen> self(this);
    // Only a wizard that generated a document closes with true.
    extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[self](const QVariant &v) {
                     // The type is checked before the value because QVariant converts freely: a
                     // text such as "x" would also count as true. A wizard closed without a result
                     // hands back no bool, so the page does not reload. The guarded pointer covers
                     // a page that was closed before its wizard.
                     if (self && v.metaType() == QMetaType::fromType<bool>() && v.toBool())
                         self->_loadAll();
                 }}));
    if (Router *router = Router::instance())
        router->pushScreen(baseRoute, key, extra);
}

// Refills the boxes after a load and puts the selections back from m_filtre, which is the source
// of truth; the boxes merely show it.
void PortofoliuScreen::refreshSelectors()
{
    const QFontMetrics fm(m_tip->font());
    m_tip->clear();
    m_tip->addItem(QStringLiteral("Toate tipurile"));
    for (const json::object &t : m_templates) {
        const QString name = jr::text(t, "denumire_oficiala");
        // The label is cut to 260 pixels to fit the box, while the full name goes into the tooltip
        // and the code of the kind into the data. Filtering uses the code, so two names that look
        // the same once cut still filter apart.
        m_tip->addItem(fm.elidedText(name, Qt::ElideRight, 260), jr::text(t, "tip_document"));
        m_tip->setItemData(m_tip->count() - 1, name, Qt::ToolTipRole);
    }
    select(m_tip, m_filtre.tip);
    m_tipBox->setVisible(!m_templates.isEmpty());

    // Shared by the class and year boxes, whose entries come from the documents themselves, so a
    // value that no document has is not offered. With no values at all the box is hidden together
    // with its caption.
    const auto fill = [](QComboBox *c, QWidget *box, const QString &all, const QStringList &values,
                         const std::optional<QString> &current) {
        c->clear();
        c->addItem(all);
        for (const QString &v : values)
            c->addItem(v, v);
        select(c, current);
        box->setVisible(!values.isEmpty());
    };
    fill(m_clasa, m_clasaBox, QStringLiteral("Toate clasele"), valoriDistincte(m_docs, "clasa"), m_filtre.clasa);
    fill(m_an, m_anBox, QStringLiteral("Toți anii"), valoriDistincte(m_docs, "anul_scolar"), m_filtre.an);
    // The sort box is filled once in the constructor and is not cleared here; this shows the order
    // in m_filtre, which also sets the box right after the first load.
    select(m_sort, m_filtre.sortare);
}

// The one way from a changed filter, query or order to the screen. It works from the full list in
// m_docs and leaves that untouched, so loosening a filter brings documents back without a request.
// With 3 matches among 12 documents the header reads "Documentele mele (3/12)".
void PortofoliuScreen::_aplicaFiltreSiSortare()
{
    m_shown = aplicaFiltreSiSortare(m_docs, m_filtre);
    m_header->setText(QStringLiteral("Documentele mele (%1/%2)").arg(m_shown.size()).arg(m_docs.size()));
    rebuildCards();
}

void PortofoliuScreen::rebuildCards()
{
    while (QLayoutItem *it = m_cards->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    // Must be zero before addCards(), which goes on from this number. It also means that every new
    // filter or order shows the first page again, however many pages were open before.
    m_cardsShown = 0;
    addCards(cardPage);
    // Two different reasons for an empty list: no documents at all, or documents that the filters
    // hide. The text is left alone when there are cards, since the box around it is hidden then.
    if (m_shown.isEmpty()) {
        m_empty->setText(m_docs.isEmpty() ? QStringLiteral("Niciun document încă în portofoliu")
                                          : QStringLiteral("Nicio potrivire pentru filtrele curente"));
    }
    m_emptyBox->setVisible(m_shown.isEmpty());
}

// Builds the next cards, from m_cardsShown up to the end of the page or of the list. With a count
// of 20 and 45 documents, successive calls stop at 20, 40 and 45 and leave 25, 5 and 0, at which
// point the button disappears. An empty list builds nothing and hides the button too.
void PortofoliuScreen::addCards(int count)
{
    const int end = std::min<int>(int(m_shown.size()), m_cardsShown + count);
    for (int i = m_cardsShown; i < end; ++i)
        m_cards->addWidget(_buildCardDocument(m_shown[i]));
    m_cardsShown = end;
    const int left = int(m_shown.size()) - m_cardsShown;
    m_more->setText(QStringLiteral("Arată mai multe (")
                    + FormatRo::count(left, QStringLiteral("rămas"), QStringLiteral("rămase")) + u')');
    m_more->setVisible(left > 0);
}

// The first name that is not empty wins: the current template's, then the one sent with the
// document, then the label for scanned kinds. The bare code is the last resort, so a card has some
// text for any document that names its kind, even if its template was withdrawn.
QString PortofoliuScreen::numeTip(const QString &tip, const json::object &doc) const
{
    if (const QString n = m_numeTip.value(tip); !n.isEmpty())
        return n;
    if (const QString n = jr::text(doc, "denumire_oficiala"); !n.isEmpty())
        return n;
    if (const QString n = scanKindLabel(tip); !n.isEmpty())
        return n;
    return tip;
}

// Builds one card. The method is const and only reads the page, but the buttons call handlers that
// change it, hence the const_cast further down. The page is the context of those connections, so
// they end when it is destroyed.
QWidget *PortofoliuScreen::_buildCardDocument(const json::object &doc) const
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("docCard"));
    AppTheme::setRole(card, "card");
    card->setProperty("idDoc", QVariant::fromValue(jr::toInt(doc, "id_doc")));
    auto *h = Layouts::hbox(card, {14, 10, 10, 10}, 12);
    const QString tip = jr::text(doc, "tip");
    // The flag is compared as the text "1"; anything else, a missing field included, gives the
    // ordinary blue badge.
    const bool ai = jr::text(doc, "generat_de_ai") == u"1";
    auto *badge = new Label;
    badge->setObjectName(QStringLiteral("docBadge"));
    badge->setProperty("ai", ai);
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(Icons::pixmap(iconProiect(iconTip(tip)), Qt::white, 22));
    badge->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 20px; }").arg((ai ? AppTheme::purple : AppTheme::blue).name()));
    h->addWidget(badge, 0, Qt::AlignTop);
    auto *v = Layouts::vbox(nullptr, 2);
    h->addLayout(v, 1);

    const QString kind = numeTip(tip, doc);
    // A document without a title shows the name of its kind in both lines, so a card has no empty
    // heading.
    QString titlu = jr::text(doc, "titlu");
    if (titlu.isEmpty())
        titlu = kind;
    auto *title = plainLabel(titlu, QStringLiteral("font-weight: bold; font-size: 12pt;"), QStringLiteral("docTitle"));
    title->setWordWrap(true);
    title->setToolTip(titlu);
    {
        // About two lines of a card at most; the rest is cut with an ellipsis.
        QFont f = title->font();
        // The text has to be measured in the same 12 point bold that the style sheet asks for.
        // Measured in a smaller or lighter font, the cut would come too late and the title could
        // run on to more lines.
        f.setPointSizeF(12);
        f.setBold(true);
        // The 1000 is a width in pixels, not a number of characters. A text that fits comes back
        // unchanged, so the label is touched only when something was cut; the tooltip set above
        // keeps the full title.
        const QString cut = QFontMetrics(f).elidedText(titlu, Qt::ElideRight, 1000);
        if (cut != titlu)
            title->setText(cut);
    }
    v->addWidget(title);
    v->addWidget(plainLabel(kind, AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("docKind")));

    const auto line = [&](const QString &text, const char *name) {
        auto *l = plainLabel(text, AppTheme::css(QStringLiteral("color: {textBody};")), QString::fromLatin1(name));
        l->setFont(emojiFont(l->font()));
        l->setWordWrap(true);
        v->addWidget(l);
    };
    // The pupil and registration lines appear only when their helpers have something to say. The
    // information line between them is drawn for every document.
    if (const std::optional<QString> elev = liniaElev(doc))
        line(*elev, "docElev");
    line(liniaInfo(doc), "docInfo");
    if (const std::optional<QString> inreg = liniaInregistrare(doc))
        line(*inreg, "docInreg");

    // The actions, in their order: registration data, editable copy, PDF, deletion.
    auto *self = const_cast<PortofoliuScreen *>(this);
    // Each call appends one button to the right of the text, so the order of the calls below is
    // the order on screen. The tooltip doubles as the accessible name, because the buttons have no
    // text.
    const auto action = [&](const QString &icon, const QColor &color, const QString &tip, const QString &name) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setIcon(Icons::icon(icon, color, 20));
        b->setIconSize(QSize(20, 20));
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        h->addWidget(b, 0, Qt::AlignTop);
        return b;
    };
    QToolButton *inreg = action(QStringLiteral("portRegister"), AppTheme::primary,
                                QStringLiteral("Set nr+data înregistrare"), QStringLiteral("docSetInreg"));
    // The document is captured by value, so the button keeps working with the record the card was
    // built from and does not depend on m_docs or m_shown staying as they are.
    connect(inreg, &QToolButton::clicked, self, [self, doc] { self->_editeazaNrDataInreg(doc); });
    const QString pdf = jr::text(doc, "cale_pdf");
    if (areHtmlEditabil(tip)) {
        QToolButton *html = action(QStringLiteral("portEditHtml"), AppTheme::teal,
                                   QStringLiteral("Editează în browser (HTML)"), QStringLiteral("docHtml"));
        connect(html, &QToolButton::clicked, self, [self, pdf] {
            // The address of the editable copy is derived from that of the PDF, so without a PDF
            // there is nothing to derive it from and the click does nothing. The PDF button needs
            // no such check, since deschideLink() itself ignores an empty address.
            if (!pdf.isEmpty())
                self->deschideLink(linkEditabil(pdf));
        });
    }
    QToolButton *open = action(QStringLiteral("pdf"), AppTheme::error, QStringLiteral("Deschide PDF"), QStringLiteral("docPdf"));
    connect(open, &QToolButton::clicked, self, [self, pdf] { self->deschideLink(pdf); });
    QToolButton *del = action(QStringLiteral("portDelete"), AppTheme::error, QStringLiteral("Șterge"), QStringLiteral("docDelete"));
    connect(del, &QToolButton::clicked, self, [self, doc] { self->_stergeDocument(doc); });
    return card;
}

// Both link buttons of a card end up here. The address is a by-value parameter, so the coroutine
// has its own copy, and the outcome of the launch is dropped on purpose.
QCoro::Task<void> PortofoliuScreen::deschideLink(QString link)
{
    // Only the platform's own addresses are opened; any other, an empty or a
    // relative one that does not resolve included, is left without a word.
    const ServerLink::Resolved r = ServerLink::resolve(link, m_ctx.api().server());
    if (!r.ok())
        co_return;
    (void)co_await ServerLink::launch(r.url);
}

// Opens the dialog for the registration number and date, filled with what the document has now.
// Without a positive identifier there is no record to update, so no dialog opens. The dialog
// deletes itself when closed.
void PortofoliuScreen::_editeazaNrDataInreg(const json::object &doc)
{
    const qint64 id = jr::toInt(doc, "id_doc");
    if (id <= 0)
        return;
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(this, QStringLiteral("inregDialog"), QStringLiteral("Nr + Data înregistrare"), l, 480,
                                -1, QStringLiteral("portRegister"), AppTheme::primary, std::nullopt);
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *docLine = plainLabel(QStringLiteral("Document: ") + jr::text(doc, "titlu"),
                               AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")),
                               QStringLiteral("inregDocument"));
    docLine->setWordWrap(true);
    // Two text lines plus 4 pixels: a line spacing of 15 gives 34. A long title cannot push the
    // fields down further than that.
    docLine->setMaximumHeight(QFontMetrics(docLine->font()).lineSpacing() * 2 + 4);
    l->addWidget(docLine);
    CampuriInreg c = campuriInreg(d, QStringLiteral("inreg"), QStringLiteral("Data înreg."));
    c.nr->setText(jr::text(doc, "nr_inregistrare"));
    const QString data = formatDataDB(jr::textOpt(doc, "data_inregistrare"));
    // The formatter answers a missing date with a row of underscores meant for reading. In a field
    // it would be saved as if it had been typed, so it becomes an empty text here, and the
    // placeholder shows the expected form.
    c.data->setText(data == u"__.__.____" ? QString() : data);
    l->addLayout(c.row);
    l->addWidget(plainLabel(QStringLiteral("Folosit în OPIS portofoliu. Las gol pentru a șterge."),
                            AppTheme::css(QStringLiteral("color: {textSecondary}; font-style: italic;")),
                            QStringLiteral("inregNota")));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *cancel = dialogButton(QStringLiteral("Anulează"), QStringLiteral("inregCancel"), false);
    QPushButton *save = dialogButton(QStringLiteral("Salvează"), QStringLiteral("inregSave"), true);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    l->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    QLineEdit *nr = c.nr;
    QLineEdit *dt = c.data;
    // The two line edits live inside the dialog, which is also the context of this connection, so
    // they exist whenever the handler runs. Their texts are copied out before the task starts,
    // because the dialog may be closed while the request is on its way.
    connect(save, &QPushButton::clicked, d, [this, d, save, id, nr, dt] {
        const QString n = nr->text().trimmed();
        const QString t = dt->text().trimmed();
        DialogSave::started(d, save);
        salveazaInregTask(id, n, t, d);
    });
    d->open();
    c.nr->setFocus();
}

// The save and both uploads report their failures through here. The dialog pointer is null when
// the dialog has been closed meanwhile, which is why the page's message bar is passed along too.
void PortofoliuScreen::failed(const QString &text, QDialog *from) { DialogSave::answer(from, m_bar, text); }

// Sends both fields even when they are empty: an empty text is how the user clears a value, as the
// note in the dialog says. The upload differs, since it leaves empty fields out. The guarded
// pointer lets the dialog be closed during the request.
QCoro::Task<void> PortofoliuScreen::salveazaInregTask(qint64 id, QString nr, QString data, QPointer<QDialog> from)
{
    auto request = LatestRequest::guard(this, nullptr, Portofoliu::api(m_ctx),
                                        [=](const PortofoliuApiService &s) { return s.docUpdateMeta(data, id, nr); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        failed(QStringLiteral("Eroare: ") + r->failure, from);
        co_return;
    }
    // The save has succeeded whether or not the dialog is still open, so only the closing depends
    // on it; the message and the reload follow in both cases.
    if (from)
        DialogSave::finished(from, std::nullopt);
    m_bar->showSuccess(QStringLiteral("✓ Nr+Data înregistrare salvate"), 3000);
    _loadAll();
}

// The identifier and title are read before the question is asked, so the answer, which comes
// later, does not need the record any more. The page may be gone by then, hence the guarded
// pointer.
void PortofoliuScreen::_stergeDocument(const json::object &doc)
{
    const std::optional<qint64> id = jr::intOpt(jr::member(doc, "id_doc"));
    QPointer<PortofoliuScreen> self(this);
    Dialogs::ask(this, QStringLiteral("stergeDialog"), QStringLiteral("Confirmare ștergere"),
                 QStringLiteral("Ștergeți documentul „") + jr::text(doc, "titlu") + QStringLiteral("\"?"),
                 QStringLiteral("Șterge"), true, [self, id] {
                     if (!self)
                         return;
                     if (!id) {
                         // A record without its identifier cannot be named to the server.
                         self->m_bar->showError(QStringLiteral("Eroare: documentul nu are identificator"));
                         return;
                     }
                     self->stergeTask(*id);
                 });
}

QCoro::Task<void> PortofoliuScreen::stergeTask(qint64 id)
{
    auto request = LatestRequest::guard(this, nullptr, Portofoliu::api(m_ctx),
                                        [id](const PortofoliuApiService &s) -> QCoro::Task<int> {
                                            co_await s.docDelete(id);
                                            // The deletion itself returns nothing of use, so a
                                            // dummy number gives the guarded request a value to
                                            // carry; the caller looks only at whether it
                                            // succeeded.
                                            co_return 0;
                                        });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    // The list is fetched again instead of dropping the card locally, so the status card and the
    // counts follow as well. The message bar sits outside the status view, so the success message
    // stays visible while the page shows that it is loading.
    _loadAll();
    m_bar->showSuccess(QStringLiteral("✓ Document șters"), 3000);
}

// Makes the index in four steps: ask the server, decode the PDF, write it to the private folder,
// open it. Each step reports its own failure and ends the task, so the success message appears
// only when the file was really opened.
QCoro::Task<void> PortofoliuScreen::opisTask()
{
    m_bar->show(MessageBar::Level::Info, QStringLiteral("⏳ Generez OPIS portofoliu..."), 2000);
    auto request = LatestRequest::guard(this, nullptr, Portofoliu::api(m_ctx),
                                        [](const PortofoliuApiService &s) { return s.opisGenereaza(); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare OPIS: ") + r->failure);
        co_return;
    }
    const json::object &data = *r->value;
    const QString base64 = jr::text(data, "pdf_base64");
    // A successful answer may still lack the file. Stopping here avoids writing and opening an
    // empty PDF.
    if (base64.isEmpty()) {
        m_bar->showError(QStringLiteral("Eroare: PDF lipsă din răspuns"));
        co_return;
    }
    const QByteArray pdf = QByteArray::fromBase64(base64.toLatin1());
    QString error;
    const std::optional<QString> folder = PrivateFiles::folder(&error);
    if (!folder) {
        m_bar->showError(QStringLiteral("Eroare OPIS: ") + error);
        co_return;
    }
    // The server's proposed name is optional and goes through numeFisierOpis() before it is joined
    // to the folder. Keep that call: the path built here is the one that gets written and opened.
    const QString path = QDir(*folder).filePath(numeFisierOpis(jr::textOpt(data, "nume_fisier")));
    // A link planted under the name is replaced, never written through; the file is the user's alone.
    QString motiv;
    if (!PrivateFiles::writeFile(path, pdf, &motiv)) {
        m_bar->showError(QStringLiteral("Eroare OPIS: fișierul nu a putut fi scris (") + motiv + u')');
        co_return;
    }
    // The requests above are guarded by LatestRequest, but opening the file is awaited directly,
    // so the page may have been closed in between. Without this pointer the lines after the await
    // could touch a deleted page.
    QPointer<PortofoliuScreen> self(this);
    const Desktop::OpenOutcome opened = co_await Desktop::openWithDefaultOutcome(path);
    if (!self)
        co_return;
    if (!opened.ok) {
        // The file has been written by now and only the opening failed, so the message gives the
        // full path for the user to open it by hand.
        m_bar->showError(QStringLiteral("Eroare OPIS: fișierul nu a putut fi deschis (") + path + u')');
        co_return;
    }
    const qint64 nr = jr::toInt(data, "nr_docs");
    m_bar->showSuccess(QStringLiteral("✓ OPIS generat cu %1 — deschis automat")
                           .arg(FormatRo::count(nr, QStringLiteral("document"), QStringLiteral("documente"))),
                       4000);
}

// Puts a fresh status card in the slot after a load, removing the old one first, since both the
// status and the templates it was built from may have changed.
void PortofoliuScreen::_buildStadiuCard()
{
    QLayout *slot = m_stadiuSlot->layout();
    while (QLayoutItem *it = slot->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    // An empty status means that the request failed or brought nothing. The slot then stays empty,
    // so no stale card survives from an earlier load.
    if (m_stadiu.empty())
        return;
    auto *card = new PortofoliuStadiuCard(m_stadiu, m_templates);
    // The card only reports what was asked for and the page acts on it: generating, uploading a
    // scan of a fixed kind, or opening the full status page.
    connect(card, &PortofoliuStadiuCard::genereazaCerut, this, [this](const json::object &t) { _genereazaDocument(t); });
    connect(card, &PortofoliuStadiuCard::incarcaCerut, this, &PortofoliuScreen::_uploadDocumentTipDirect);
    connect(card, &PortofoliuStadiuCard::paginaCeruta, this, &PortofoliuScreen::openStadiu);
    slot->addWidget(card);
}

void PortofoliuScreen::openStadiu()
{
    // A kind chosen there is generated from here.
    QPointer<PortofoliuScreen> self(this);
    // The status page hands back the code of the chosen kind as a text; closing it without a
    // choice gives another type and is ignored. The code is looked up in the templates as they are
    // at that moment, and one that is no longer there does nothing. The signal goes out before the
    // generation starts.
    const ScreenClosed closed{[self](const QVariant &v) {
        if (!self || v.metaType() != QMetaType::fromType<QString>())
            return;
        const QString cod = v.toString();
        for (const json::object &t : self->m_templates) {
            if (jr::text(t, "tip_document") == cod) {
                Q_EMIT self->kindChosen(cod);
                self->_genereazaDocument(t);
                return;
            }
        }
    }};
    if (Router *r = Router::instance())
        r->push(routeStadiu, QVariantMap{{Router::keyOnClosed, QVariant::fromValue(closed)}});
}

// The general upload dialog, where the user chooses the kind and writes the title. It only gathers
// texts; choosing the file, checking it and sending it happen in uploadTask(). uploadTipDialog()
// is the shorter form for a kind that is already known.
void PortofoliuScreen::_uploadDocument()
{
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(this, QStringLiteral("uploadDialog"), QStringLiteral("Adaugă document scanat"), l, 540,
                                -1, QStringLiteral("upload"), AppTheme::primary, std::nullopt);
    d->setAttribute(Qt::WA_DeleteOnClose);

    auto *tip = new QComboBox;
    tip->setObjectName(QStringLiteral("uploadTip"));
    for (const ScanKind &k : scanKinds())
        tip->addItem(k.label, k.code);
    // The default is found by its code, so it does not depend on the order of scanKinds().
    tip->setCurrentIndex(tip->findData(QStringLiteral("alt_document")));
    l->addWidget(captioned(QStringLiteral("Tipul documentului *"), tip, {.buddy = false}));
    auto *titlu = new QLineEdit;
    titlu->setObjectName(QStringLiteral("uploadTitlu"));
    titlu->setPlaceholderText(QStringLiteral("ex: Diplomă Olimpiadă Matematică"));
    l->addWidget(captioned(QStringLiteral("Titlu document *"), titlu, {.buddy = false}));
    auto *descriere = new QPlainTextEdit;
    descriere->setObjectName(QStringLiteral("uploadDescriere"));
    descriere->setMinimumHeight(QFontMetrics(descriere->font()).lineSpacing() * 2 + 16);
    descriere->setMaximumHeight(90);
    l->addWidget(captioned(QStringLiteral("Descriere (opțional)"), descriere, {.buddy = false}));
    l->addWidget(plainLabel(QStringLiteral("Înregistrare oficială (opțional — pentru OPIS):"),
                            AppTheme::css(QStringLiteral("color: {textSecondary}; margin-top: 4px;"))));
    auto *nr = new QLineEdit;
    nr->setObjectName(QStringLiteral("uploadNr"));
    nr->setPlaceholderText(QStringLiteral("ex: 1234"));
    auto *data = new QLineEdit;
    data->setObjectName(QStringLiteral("uploadData"));
    data->setPlaceholderText(QStringLiteral("zz.ll.aaaa"));
    auto *cal = new QToolButton;
    cal->setObjectName(QStringLiteral("uploadCalendar"));
    cal->setIcon(Icons::icon(QStringLiteral("calendar"), AppTheme::primary, 20));
    cal->setToolTip(QStringLiteral("Alege data"));
    auto *dataRow = new QWidget;
    auto *dr = Layouts::hbox(dataRow, {0, 0, 0, 0});
    dr->addWidget(data, 1);
    dr->addWidget(cal);
    auto *regRow = new QHBoxLayout;
    regRow->addWidget(captioned(QStringLiteral("Nr. înregistrare"), nr, {.buddy = false}), 1);
    regRow->addWidget(captioned(QStringLiteral("Data înreg."), dataRow, {.buddy = false}), 1);
    l->addLayout(regRow);
    // The shared calendar, kept hidden: only its picker is shown.
    auto *picker = new DateField(QStringLiteral("Data înreg."), QStringLiteral("dd.MM.yyyy"), d);
    picker->hide();
    picker->setRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    picker->setPickerTexts(QStringLiteral("Data înregistrării"), QStringLiteral("Alege"));
    connect(cal, &QToolButton::clicked, d, [picker] {
        picker->setDate(Clock::today());
        picker->openPicker();
    });
    connect(picker, &DateField::dateChanged, d, [data](const QDate &day) {
        if (day.isValid())
            data->setText(day.toString(QStringLiteral("dd.MM.yyyy")));
    });
    l->addWidget(plainLabel(QStringLiteral("Formate: PDF, JPG, PNG. Mărime maximă: 2 MB."),
                            AppTheme::css(QStringLiteral("color: {textSecondary}; font-style: italic;"))));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    cancel->setObjectName(QStringLiteral("uploadCancel"));
    AppTheme::setRole(cancel, "text");
    auto *pick = new QPushButton(QStringLiteral("Selectează fișier"));
    pick->setObjectName(QStringLiteral("uploadPick"));
    pick->setIcon(Icons::icon(QStringLiteral("upload"), Qt::white, 18));
    pick->setDefault(true);
    // Starts disabled because the title starts empty; the textChanged handler below turns it on
    // with the first character that is not a space.
    pick->setEnabled(false);
    buttons->addWidget(cancel);
    buttons->addWidget(pick);
    l->addLayout(buttons);

    // Choosing a kind proposes its label as the title, but only while the title is blank, so text
    // already there is kept. Setting the text sends textChanged, which in turn enables the file
    // button. The kind selected when the dialog opens proposes nothing, since the signal needs a
    // choice by the user.
    connect(tip, &QComboBox::activated, d, [tip, titlu](int i) {
        if (titlu->text().trimmed().isEmpty())
            titlu->setText(scanKindLabel(tip->itemData(i).toString()));
    });
    connect(titlu, &QLineEdit::textChanged, pick, [pick](const QString &t) { pick->setEnabled(!t.trimmed().isEmpty()); });
    connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    connect(pick, &QPushButton::clicked, d, [this, d, pick, tip, titlu, descriere, nr, data] {
        if (titlu->text().trimmed().isEmpty())
            return; // Enter on a blank title does not go on
        // A box with no selection gives an empty code, and the document then goes in under the
        // general kind instead of without one.
        QString code = tip->currentData().toString();
        if (code.isEmpty())
            code = QStringLiteral("alt_document");
        const QString t = titlu->text().trimmed();
        const QString desc = descriere->toPlainText().trimmed();
        const QString n = nr->text().trimmed();
        const QString dt = data->text().trimmed();
        DialogSave::started(d, pick);
        uploadTask(code, t, desc, n, dt, false, d);
    });
    d->open();
    titlu->setFocus();
}

// Upload for a kind chosen on the status card: the kind and title are fixed, so only the
// registration data are asked for. Neither field is required, so the file button is enabled from
// the start.
void PortofoliuScreen::uploadTipDialog(const QString &cod, const QString &denumire)
{
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(this, QStringLiteral("uploadTipDialog"), QStringLiteral("Încarcă: ") + denumire, l, 480,
                                -1, QStringLiteral("upload"), AppTheme::primary, std::nullopt);
    d->setAttribute(Qt::WA_DeleteOnClose);
    l->addWidget(plainLabel(QStringLiteral("Date înregistrare (opțional — pentru OPIS):"),
                            AppTheme::css(QStringLiteral("color: {textSecondary};"))));
    CampuriInreg c = campuriInreg(d, QStringLiteral("uploadTip"), QStringLiteral("Data înregistrare"));
    l->addLayout(c.row);
    auto *info = plainLabel(QStringLiteral("Formate: PDF, JPG, PNG. Mărime maximă: 2 MB."),
                            AppTheme::css(QStringLiteral("color: {primaryDark}; background: {primaryTint}; "
                                                         "border-radius: 6px; padding: 8px;")),
                            QStringLiteral("uploadTipInfo"));
    l->addWidget(info);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *cancel = dialogButton(QStringLiteral("Anulează"), QStringLiteral("uploadTipCancel"), false);
    QPushButton *pick = dialogButton(QStringLiteral("Selectează fișier"), QStringLiteral("uploadTipPick"), true);
    pick->setIcon(Icons::icon(QStringLiteral("upload"), Qt::white, 18));
    buttons->addWidget(cancel);
    buttons->addWidget(pick);
    l->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    QLineEdit *nr = c.nr;
    QLineEdit *data = c.data;
    // The code and name are captured by value, because the parameters are references that need not
    // outlive this call, while the dialog stays open long after it.
    connect(pick, &QPushButton::clicked, d, [this, d, pick, cod, denumire, nr, data] {
        const QString n = nr->text().trimmed();
        const QString t = data->text().trimmed();
        DialogSave::started(d, pick);
        // The description names the file, known only once it is chosen.
        uploadTask(cod, denumire, QString(), n, t, true, d);
    });
    d->open();
    c.nr->setFocus();
}

// The common end of both upload dialogs. With directTip set, the description is written here from
// the file name and the success message names the document. The texts are by-value parameters,
// since they are still needed after the await. The dialog pointer may become null at any point and
// is checked before it is used.
QCoro::Task<void> PortofoliuScreen::uploadTask(QString tip, QString titlu, QString descriere, QString nr, QString data,
                                               bool directTip, QPointer<QDialog> from)
{
    const std::optional<PickedFile> f = Dialogs::pickFile(from ? static_cast<QWidget *>(from) : this,
                                                          QStringLiteral("Alege documentul scanat"),
                                                          QStringLiteral("Documente (*.pdf *.jpg *.jpeg *.png)"));
    // Choosing no file is not an error: the dialog, if still there, is told that the save was
    // cancelled, and the page shows no message.
    if (!f) {
        if (from)
            DialogSave::cancelled(from);
        co_return;
    }
    // The bytes may be missing, in which case the size is taken from the disk. That lets a file
    // that is too large be refused for its size before the check below would call it unreadable.
    const qint64 size = f->bytes ? f->bytes->size() : QFileInfo(f->path).size();
    if (const std::optional<QString> refusal = uploadSizeRefusal(size)) {
        failed(*refusal, from);
        co_return;
    }
    if (!f->bytes) {
        failed(QStringLiteral("Nu am putut citi fișierul"), from);
        co_return;
    }
    // The size was checked on the raw bytes, as the dialog states the limit. Base64 writes 4
    // characters for every 3 bytes, so 2,097,152 bytes travel as 2,796,204 characters.
    const QString base64 = QString::fromLatin1(f->bytes->toBase64());
    const QString name = f->name.isEmpty() ? QFileInfo(f->path).fileName() : f->name;
    // The type is taken from the file name, not from the content, so the name must have its
    // fallback from the path before this line.
    const QString mime = mimeFor(name);
    if (directTip)
        descriere = QStringLiteral("Document scanat — uploadat din ") + name;
    // Turns an empty text into no value, so the optional fields left blank are not sent as empty
    // strings. Kind and title are passed as they are, since both dialogs supply them.
    const auto opt = [](const QString &s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
    auto request = LatestRequest::guard(this, nullptr, Portofoliu::api(m_ctx), [=](const PortofoliuApiService &s) {
        return s.docUpload(opt(data), opt(descriere), base64, mime, opt(nr), tip, titlu);
    });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        failed(QStringLiteral("Eroare upload: ") + r->failure, from);
        co_return;
    }
    if (from)
        DialogSave::finished(from, std::nullopt);
    // Shown before the reload, in the bar above the status view, so it remains readable while the
    // list is fetched again. The reload brings the new card and updates the status card.
    m_bar->showSuccess(directTip ? QStringLiteral("✓ ") + titlu + QStringLiteral(" încărcat") : QStringLiteral("✓ Document încărcat"),
                       3000);
    _loadAll();
}
