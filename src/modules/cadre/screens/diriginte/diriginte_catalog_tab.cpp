// The catalogue's header and columns for the class master's own class. A
// refused catalogue request shows the error view (not "never configured",
// whose button would add a second header); saves and deletions the server
// refuses show its message and reload nothing. The generated PDF is fetched
// from the link the server hands out with a plain GET, only over HTTPS (HTTP
// to this computer for the sample platform), and never logged.
#include "modules/cadre/screens/diriginte/diriginte_tabs.h"

#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "modules/cadre/catalog_ordine.h"
#include "modules/cadre/screens/cadre_common.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace CatalogOrdine;

namespace Diriginte {

namespace {
// The tab's captions break over lines.
const CaptionStyle kField{.buddy = false, .wordWrap = true};
// Source literals are UTF-8, and this keeps letters such as ă and ș right. It is unrelated to the
// u in u':', which is the language's prefix for a UTF-16 character.
QString u(const char *s) { return QString::fromUtf8(s); }

// What one load brings back together, so that loadTask replaces its three members from a single
// answer.
struct Date {
    json::object catalog;
    json::object lookups;
    json::array cadre;
};

// Fetches all the tab needs. The catalogue is awaited first and outside any try: its failure
// leaves this coroutine as an exception and becomes the failure loadTask shows. The suggestion
// lists are only an aid, so the tab opens without them.
QCoro::Task<Date> incarca(const CadreApiService &s)
{
    Date d;
    d.catalog = co_await s.getCatalogOrdineChecked();
    // Both asked at once; either failing leaves both empty, without a word.
    auto lookups = s.getCatalogOrdineLookups();
    // Created before the first one is awaited; awaiting each call as it is made would put the two
    // requests one after the other.
    auto cadre = s.getCatalogOrdineCadreDiscipline();
    bool failed = false;
    try {
        d.lookups = co_await std::move(lookups);
    } catch (...) {
        failed = true;
    }
    // Awaited even when the lookups have already failed, so that this request's outcome is also
    // dealt with here. The catch blocks only set a flag, and the clearing waits until both are
    // done.
    try {
        d.cadre = co_await std::move(cadre);
    } catch (...) {
        failed = true;
    }
    // If the lookups fail and the teachers arrive, the teachers are dropped as well, so the forms
    // see either both lists or neither.
    if (failed) {
        d.lookups = json::object();
        d.cadre = json::array();
    }
    co_return d;
}

// Plain text keeps names sent by the server from being read as markup. Wrapping is on by default
// here; the header card's captions switch it off again.
QLabel *plain(const QString &text, const QString &style = QString())
{
    auto *l = new Label(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (!style.isEmpty())
        l->setStyleSheet(AppTheme::css(style));
    return l;
}

// A text field whose suggestions follow the typed text from two characters.
QCompleter *suggest(QLineEdit *e, const QStringList &all)
{
    // The model starts empty and is refilled from all as the user types. Model and completer have
    // the field as parent, so they go when it goes.
    auto *model = new QStringListModel(e);
    auto *c = new QCompleter(model, e);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setFilterMode(Qt::MatchContains);
    c->setCompletionMode(QCompleter::PopupCompletion);
    e->setCompleter(c);
    // textEdited fires for the user's typing and not for setText, so text set by the program
    // leaves the suggestions as they are. The lambda holds its own copy of the full list.
    QObject::connect(e, &QLineEdit::textEdited, e,
                     [model, all](const QString &t) { model->setStringList(sugestii(all, t)); });
    return c;
}
} // namespace

CatalogTab::CatalogTab(AppContext &ctx, MessageBar *bar, QWidget *parent)
    : Tab(ctx, bar, parent)
{
    setObjectName(QStringLiteral("catalogTab"));
    m_status = statusOver(column(&m_column));
    _load();
}

// The configured header, or null when nothing is loaded, the member is missing or the object is
// empty; render shows the "not configured" page for all three. The pointer leads into m_catalog
// and ends with the next successful load, so whatever outlives the current call has to copy the
// object.
const json::object *CatalogTab::header() const
{
    if (!m_catalog)
        return nullptr;
    const json::object *h = jr::objectAt(*m_catalog, "header");
    return h && !h->empty() ? h : nullptr;
}

// Loads catalogue, lookups and teachers, then draws the tab. The constructor starts it, and so
// does each successful save or deletion, so the page always shows what the server holds and not a
// local edit.
QCoro::Task<void> CatalogTab::loadTask()
{
    m_status->showLoading();
    auto request = LatestRequest::guard(this, &m_loads, Cadre::api(m_ctx),
                                        [](const CadreApiService &s) { return incarca(s); });
    auto r = co_await std::move(request);
    // No answer to handle: return without touching the view, which a newer load counted in m_loads
    // may be using.
    if (!r)
        co_return;
    if (!r->ok()) {
        m_status->showError(r->failure);
        co_return;
    }
    // The three members change together and render follows without an await in between, so no
    // click can meet new data under old widgets.
    m_catalog = std::move(r->value->catalog);
    m_lookups = std::move(r->value->lookups);
    m_cadre = jr::objects(r->value->cadre);
    render();
}

// Draws the whole tab from m_catalog, and is called after a successful load. Both ways out end in
// showContent, without which the loading view would stay on top.
void CatalogTab::render()
{
    clearLayout(m_column);
    const json::object *h = header();
    // Without a header only the button that creates one is offered. The form gets nullopt, which
    // is how it tells creating from editing.
    if (!h) {
        m_column->addStretch();
        auto *icon = Icons::label(QStringLiteral("books"), AppTheme::primary, 72);
        icon->setAlignment(Qt::AlignCenter);
        m_column->addWidget(icon);
        auto *t = plain(QStringLiteral("Catalogul nu este configurat"),
                        QStringLiteral("font-size: 14pt; font-weight: 600; color: {text};"));
        t->setObjectName(QStringLiteral("emptyText"));
        t->setAlignment(Qt::AlignCenter);
        m_column->addWidget(t);
        auto *b = new QPushButton(u("Configurează catalogul"));
        b->setObjectName(QStringLiteral("configureaza"));
        connect(b, &QPushButton::clicked, this, [this] { _showHeaderForm(std::nullopt); });
        m_column->addWidget(b, 0, Qt::AlignHCenter);
        m_column->addStretch();
        m_status->showContent();
        return;
    }
    // Header card.
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("antetCard"));
    AppTheme::setRole(card, "card");
    auto *cv = Layouts::vbox(card, {16, 12, 12, 12});
    auto *title = new QHBoxLayout;
    auto *ti = Icons::label(QStringLiteral("document"), AppTheme::primary, 22);
    title->addWidget(ti);
    title->addWidget(plain(QStringLiteral("Antet Catalog"), QStringLiteral("font-size: 13pt; font-weight: 700; color: {primaryDark};")),
                     1);
    auto *edit = new QToolButton;
    edit->setObjectName(QStringLiteral("editAntetIcon"));
    edit->setIcon(Icons::icon(QStringLiteral("pencil"), AppTheme::primary));
    edit->setToolTip(u("Editează antet"));
    edit->setAutoRaise(true);
    // header() is asked again at the click and used without a test. That holds because this button
    // exists only when the header was there at drawing, and m_catalog is replaced only right
    // before the next drawing. The same goes for the larger edit button below.
    connect(edit, &QToolButton::clicked, this, [this] { _showHeaderForm(*header()); });
    title->addWidget(edit);
    cv->addLayout(title);
    // Caption and key of each header line, in display order. The key also ends up in the object
    // name, as in "antet_judet", so renaming one changes that too.
    static const QList<QPair<const char *, const char *>> lines{
        {"Minister", "denumire_minister"}, {"Unitate", "unitatea_de_invatamant"},
        {"Localitatea", "localitatea"},    {"Județul", "judet"},
        {"Clasa", "denumire_clasa"},       {"Nivel", "nivel_inv"},
        {"An școlar", "anul_scolar"},      {"Director", "director"},
        {"Diriginte", "diriginte"},        {"Secretar", "secretar"}};
    for (const auto &[label, key] : lines) {
        // Fields without text take no line at all, so a sparse header gives a shorter card.
        const QString v = jr::text(*h, key);
        if (v.isEmpty())
            continue;
        auto *row = new QHBoxLayout;
        auto *l = plain(u(label) + u':', QStringLiteral("color: {textSecondary}; font-size: 9.5pt;"));
        l->setFixedWidth(90);
        // The caption column is fixed at 90 pixels so that the values line up; with wrapping on, a
        // longer caption could break into two lines.
        l->setWordWrap(false);
        row->addWidget(l);
        auto *val = plain(v, QStringLiteral("color: {text};"));
        val->setObjectName(QStringLiteral("antet_") + QString::fromLatin1(key));
        row->addWidget(val, 1);
        cv->addLayout(row);
    }
    m_column->addWidget(card);
    auto *buttons = new QHBoxLayout;
    auto *editBtn = new QPushButton(Icons::icon(QStringLiteral("pencil"), Qt::white), u("Editează Antet"));
    editBtn->setObjectName(QStringLiteral("editAntet"));
    connect(editBtn, &QPushButton::clicked, this, [this] { _showHeaderForm(*header()); });
    auto *pdfBtn = new QPushButton(Icons::icon(QStringLiteral("download"), Qt::white), u("Descarcă PDF Catalog"));
    pdfBtn->setObjectName(QStringLiteral("descarcaPdf"));
    connect(pdfBtn, &QPushButton::clicked, this, [this] { _downloadPdf(); });
    buttons->addWidget(editBtn);
    buttons->addWidget(pdfBtn);
    buttons->addStretch();
    m_column->addLayout(buttons);

    auto *section = new QHBoxLayout;
    section->addWidget(plain(QStringLiteral("Discipline / Profesori"),
                             QStringLiteral("font-size: 12.5pt; font-weight: 700; color: {primaryDark};")),
                       1);
    auto *add = new QPushButton(Icons::icon(QStringLiteral("plus"), AppTheme::primary), u("Adaugă"));
    add->setObjectName(QStringLiteral("adauga"));
    AppTheme::setRole(add, "text");
    connect(add, &QPushButton::clicked, this, [this] { _showProfesorForm(std::nullopt); });
    section->addWidget(add);
    m_column->addLayout(section);

    const json::array *profesori = jr::arrayAt(*m_catalog, "profesori");
    // Judges column 25 over the whole list, and profesori may be null here. None shows no notice,
    // Missing the red one, and any other result the amber one saying the column should be PURTARE.
    const Nota25 n = nota25(profesori);
    if (n != Nota25::None) {
        const bool missing = n == Nota25::Missing;
        auto *w = new QFrame;
        w->setObjectName(QStringLiteral("nota25"));
        w->setAttribute(Qt::WA_StyledBackground, true);
        w->setProperty("kind", missing ? QStringLiteral("missing") : QStringLiteral("other"));
        w->setStyleSheet(AppTheme::css(
            missing ? QStringLiteral("QFrame#nota25 { background: {errorTint}; border-radius: 8px; } QLabel { color: {darkRed}; background: transparent; }")
                    : QStringLiteral("QFrame#nota25 { background: {warningTint}; border-radius: 8px; } QLabel { color: {warningDark}; background: transparent; }")));
        auto *wl = Layouts::hbox(w, {12, 8, 12, 8});
        auto *i = new Label;
        i->setPixmap(Icons::pixmap(missing ? QStringLiteral("warning") : QStringLiteral("info"),
                                   missing ? AppTheme::error : AppTheme::warning, 20));
        wl->addWidget(i);
        auto *t = plain(missing ? u("Coloana 25 (PURTARE) nu este configurată!") : u("Coloana 25 ar trebui să fie PURTARE"));
        t->setObjectName(QStringLiteral("nota25Text"));
        wl->addWidget(t, 1);
        m_column->addWidget(w);
    }
    // A missing list and an empty one give the same text.
    if (!profesori || profesori->empty()) {
        auto *e = plain(u("Nu există discipline adăugate"), QStringLiteral("color: {textSecondary};"));
        e->setObjectName(QStringLiteral("faraDiscipline"));
        m_column->addWidget(e);
    } else {
        int idx = 0;
        for (const json::object &row : jr::objects(*profesori)) {
            auto *c = new QFrame;
            c->setObjectName(QStringLiteral("coloana_%1").arg(idx++));
            AppTheme::setRole(c, "card");
            auto *hl = Layouts::hbox(c, {12, 8, 8, 8});
            // A column without a number shows "0" in its badge, so the circle is never blank.
            const QString ord = jr::text(jr::member(row, "ordine"), QStringLiteral("0"));
            const bool c25 = esteColoana25(row);
            auto *badge = new Label(ord);
            badge->setObjectName(QStringLiteral("ordine"));
            badge->setProperty("coloana25", c25);
            badge->setFixedSize(36, 36);
            badge->setAlignment(Qt::AlignCenter);
            badge->setStyleSheet(AppTheme::css(
                c25 ? QStringLiteral("background: {warningTint}; color: {warningDark}; border-radius: 18px; font-weight: 700;")
                    : QStringLiteral("background: {indigoTint}; color: {indigo}; border-radius: 18px; font-weight: 700;")));
            hl->addWidget(badge);
            auto *texts = Layouts::vbox(nullptr, 1);
            texts->addWidget(plain(jr::text(row, "numele_prenumele"), QStringLiteral("font-weight: 600; color: {text};")));
            // The subject's own name comes first and the standard name is the fallback, with the
            // optional course added in brackets. With disciplina empty, disci_standard
            // "Matematică" and cds_optional "Robotică", the line reads "Matematică (Robotică)".
            QString subj = jr::text(row, "disciplina");
            if (subj.isEmpty())
                subj = jr::text(row, "disci_standard");
            const QString cds = jr::text(row, "cds_optional");
            if (!cds.isEmpty())
                subj += QStringLiteral(" (") + cds + u')';
            texts->addWidget(plain(subj, QStringLiteral("color: {textSecondary}; font-size: 10pt;")));
            hl->addLayout(texts, 1);
            auto *e = new QToolButton;
            e->setObjectName(QStringLiteral("edit"));
            e->setIcon(Icons::icon(QStringLiteral("pencil"), AppTheme::primary));
            e->setToolTip(u("Editează"));
            e->setAutoRaise(true);
            // row is captured by value: the loop runs over a temporary list that is gone long
            // before the button is clicked.
            connect(e, &QToolButton::clicked, this, [this, row] { _showProfesorForm(row); });
            hl->addWidget(e);
            auto *d = new QToolButton;
            d->setObjectName(QStringLiteral("delete"));
            d->setIcon(Icons::icon(QStringLiteral("bin"), AppTheme::error));
            d->setToolTip(u("Șterge"));
            d->setAutoRaise(true);
            connect(d, &QToolButton::clicked, this, [this, row] { _deleteProfesor(row); });
            hl->addWidget(d);
            m_column->addWidget(c);
        }
    }
    m_column->addStretch();
    m_status->showContent();
}

// Adds a column when row is empty and edits that column otherwise. The teacher is the delicate
// part: the server needs an id, the field holds only text, and the shared Ales record ties the two
// together. The dialog is returned to the caller.
QDialog *CatalogTab::_showProfesorForm(const std::optional<json::object> &row)
{
    auto *content = new QWidget;
    auto *v = Layouts::vbox(content, {0, 0, 0, 0});
    auto *ordine = new QLineEdit(row ? jr::text(*row, "ordine") : QString());
    ordine->setObjectName(QStringLiteral("ordine"));
    // Digits or nothing at all: "7" is accepted, and in "7a" the letter cannot be typed.
    ordine->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), ordine));
    v->addWidget(captioned(u("Nr. Coloană (1-25)"), ordine, kField, fieldNote(QStringLiteral("Coloana 25 = PURTARE"))));
    const QString startName = row ? jr::text(*row, "numele_prenumele") : QString();
    auto *cadru = new QLineEdit(startName);
    cadru->setObjectName(QStringLiteral("cadru"));
    QStringList options;
    // Leads from the text of a suggestion back to the teacher's id, since the completer reports
    // only the text that was chosen.
    QHash<QString, QString> idOf;
    for (const json::object &o : m_cadre) {
        const QString t = jr::text(o, "numele_prenumele_disciplina");
        options << t;
        idOf.insert(t, jr::text(o, "id_discipline_notare"));
    }
    QCompleter *cc = suggest(cadru, options);
    v->addWidget(captioned(QStringLiteral("Cadru Didactic + Disciplina"), cadru, kField));
    auto *hint = plain(u("Alegeți cadrul didactic din sugestii (tastați cel puțin 2 litere)."),
                       QStringLiteral("color: {error}; font-size: 9pt;"));
    hint->setObjectName(QStringLiteral("cadruHint"));
    hint->hide();
    v->addWidget(hint);
    auto *disci = new QLineEdit(row ? jr::text(*row, "disci_standard") : QString());
    disci->setObjectName(QStringLiteral("disciStandard"));
    QStringList fm;
    if (const json::array *a = jr::arrayAt(m_lookups, "discipline_fm")) {
        for (const json::value &x : *a)
            fm << jr::text(&x);
    }
    suggest(disci, fm);
    v->addWidget(captioned(u("Disciplina Standardizată"), disci, kField));
    auto *cds = new QLineEdit(row ? jr::text(*row, "cds_optional") : QString());
    cds->setObjectName(QStringLiteral("cdsOptional"));
    v->addWidget(captioned(u("CDS / Opțional (opțional)"), cds, kField));

    struct Ales {
        std::optional<QString> id;
        QString name;
    };
    // Shared, because the completer's handler, the check and the save handler all use it after
    // this method has returned.
    auto ales = std::make_shared<Ales>();
    // An existing column starts with its own teacher as the valid choice, so editing only its
    // number does not ask for the teacher again. A null id counts as no teacher.
    if (row) {
        const json::value *id = jr::member(*row, "cadru_disciplina");
        if (id && !id->is_null())
            ales->id = jr::text(id);
    }
    ales->name = startName;
    // Id and name change together here and nowhere else after the form opens; typing alone leaves
    // both as they were.
    connect(cc, qOverload<const QString &>(&QCompleter::activated), cadru, [ales, idOf](const QString &t) {
        ales->id = idOf.value(t);
        ales->name = t;
    });
    // Copies for the save handler, which runs later: row belongs to the caller, and header()
    // points into m_catalog, which a reload replaces.
    const std::optional<json::object> r = row;
    const json::object *h = header();
    const std::optional<json::object> hdr = h ? std::optional<json::object>(*h) : std::nullopt;
    QPointer<CatalogTab> self(this);
    // The handler given to formDialog does the saving. The teacher is taken from ales, the other
    // values straight from the fields. A null last argument to corpColoana means a new column.
    QDialog *d = formDialog(this, QStringLiteral("coloanaForm"), row ? u("Editează Disciplină") : u("Adaugă Disciplină"),
                            content, 460, [self, ordine, disci, cds, ales, r, hdr](QDialog *d) {
                                if (!self)
                                    return false;
                                Coloana c;
                                c.ordine = ordine->text();
                                c.cadru = ales->id;
                                c.numele = ales->name;
                                c.disciStandard = disci->text();
                                c.cdsOptional = cds->text();
                                json::object body = corpColoana(c, hdr ? &*hdr : nullptr, r ? &*r : nullptr);
                                self->saveTask(std::move(body), 0, d);
                                return true;
                            });
    // A teacher typed but not chosen from the suggestions cannot be saved:
    // the column would name nobody the server knows.
    auto *save = d->findChild<QPushButton *>(QStringLiteral("formSave"));
    // Allows saving when the field is empty or its text is exactly the name last chosen; otherwise
    // the hint appears. With "Popescu Ana" chosen, deleting one letter disables the button and
    // typing it again enables it. No first call is needed, because the field opens with the same
    // text as ales->name.
    auto check = [save, hint, cadru, ales] {
        const QString t = cadru->text();
        const bool ok = t.isEmpty() || t == ales->name;
        save->setEnabled(ok);
        hint->setVisible(!ok);
    };
    connect(cadru, &QLineEdit::textChanged, d, check);
    // Needed besides textChanged: the text may change before ales does, and that check would still
    // compare it with the old name. Handlers run in the order they were connected, so here ales is
    // already up to date.
    connect(cc, qOverload<const QString &>(&QCompleter::activated), d, check);
    return d;
}

// Asks first and deletes only from the confirmation. Just the id is carried over, and self covers
// a tab that is gone by the time the question is answered.
void CatalogTab::_deleteProfesor(const json::object &row)
{
    const qint64 id = jr::intOpt(jr::member(row, "id_catalog_ordine_profesori_la_catedra")).value_or(0);
    QPointer<CatalogTab> self(this);
    Dialogs::ask(this, QStringLiteral("stergeColoana"), u("Confirmare ștergere"),
                 u("Ștergeți \"") + jr::text(row, "numele_prenumele") + u("\" din coloana ") + jr::text(row, "ordine") + u("?"),
                 u("Șterge"), true, [self, id] {
                     if (self)
                         self->deleteTask(id);
                 });
}

// Creates the header when hdr is empty and edits it otherwise. The texts are plain fields, the
// study level is a list position, and the classification is kept as four ids beside the widgets.
QDialog *CatalogTab::_showHeaderForm(const std::optional<json::object> &hdr)
{
    // Details of the class master that come with the catalogue, or an empty object without them.
    // For a new header h is null, so the first values of the fields can come only from here.
    const json::object info = m_catalog && jr::objectAt(*m_catalog, "diriginte_info") ? *jr::objectAt(*m_catalog, "diriginte_info")
                                                                                      : json::object();
    const json::object *h = hdr ? &*hdr : nullptr;
    auto *content = Layouts::scrollArea();
    content->setMinimumHeight(440);
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("antetFields"));
    inner->setStyleSheet(QStringLiteral("QWidget#antetFields { background: transparent; }"));
    auto *v = Layouts::vbox(inner, {0, 0, 8, 0});
    // Holds the fields in the order of campuriAntet(). The save handler sends their texts in this
    // same order with no keys attached, so the order is what says which text is which.
    QList<QLineEdit *> fields;
    for (const auto &[key, label] : campuriAntet()) {
        auto *e = new QLineEdit(valoareAntet(h, info, key));
        e->setObjectName(QString::fromLatin1(key));
        fields << e;
        v->addWidget(captioned(label, e, kField));
    }
    auto *nivel = new QComboBox;
    nivel->setObjectName(QStringLiteral("nivelStudiu"));
    nivel->addItems(niveluriStudiu());
    const std::optional<qint64> n = h ? jr::intOpt(jr::member(*h, "nivel_studiu")) : std::nullopt;
    // The stored level is itself the position in the list: 0 picks the first entry and 13 the last
    // one allowed. Anything else, or no level, gives -1, an empty box, in place of the first entry
    // the box would pick by itself.
    nivel->setCurrentIndex(n && *n >= 0 && *n <= 13 ? int(*n) : -1);
    v->addWidget(captioned(u("Nivel de studiu (an) — pt. foi matricole"), nivel, kField));
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    v->addWidget(line);
    v->addWidget(plain(u("Clasificare (opțional)"), QStringLiteral("font-weight: 700; color: {primaryDark};")));
    // Describes one classification box: its list in the lookups, the id and name keys of that
    // list's entries, and the header field holding the chosen id.
    struct Clasif {
        const char *list, *idKey, *nameKey, *field;
        QString label;
    };
    const QList<Clasif> clasif{{"filiere", "id_catalog_filiera", "catalog_filiera", "id_filiera", u("Filieră")},
                               {"profiluri", "id_catalog_profil", "catalog_profil", "id_profil", QStringLiteral("Profil")},
                               {"specializari", "id_catalog_spec_calif", "catalog_spec_calif",
                                "id_specializare_calificare", QStringLiteral("Specializare/Calificare")},
                               {"domenii", "id_catalod_domeniu", "catalod_domeniu", "id_domeniu", QStringLiteral("Domeniu")}};
    // The chosen ids, in the order of clasif; the save handler reads them by position, 0 to 3.
    // They start with the header's ids and are shared because the handlers outlive this method.
    auto ids = std::make_shared<std::array<std::optional<qint64>, 4>>();
    for (int i = 0; i < clasif.size(); ++i) {
        const Clasif &c = clasif[i];
        (*ids)[i] = h ? jr::intOpt(jr::member(*h, c.field)) : std::nullopt;
        const json::array *list = jr::arrayAt(m_lookups, c.list);
        if (!list || list->empty())
            continue; // no list: the header's own id goes back unchanged
        auto *combo = new QComboBox;
        combo->setObjectName(QString::fromLatin1(c.field));
        // Position of the header's id in the list, or -1. If the id is not in the list the box
        // looks empty, yet ids still holds it and it is sent back until the user picks something
        // else.
        int at = -1;
        for (const json::object &o : jr::objects(*list)) {
            const qint64 id = jr::toInt(o, c.idKey);
            combo->addItem(jr::text(o, c.nameKey), id);
            if ((*ids)[i] && *(*ids)[i] == id)
                at = combo->count() - 1;
        }
        // Needed even for -1, since a combo box selects its first entry by itself when filled, and
        // that would show a choice nobody made.
        combo->setCurrentIndex(at);
        // activated reports only the user's own choice, so filling the box and setting its start
        // position leave the stored id alone.
        connect(combo, &QComboBox::activated, combo,
                [ids, i, combo](int k) { (*ids)[i] = combo->itemData(k).toLongLong(); });
        v->addWidget(captioned(c.label, combo, kField));
    }
    v->addStretch();
    content->setWidget(inner);
    // Copied because the save handler runs after hdr has gone out of scope.
    const std::optional<json::object> hcopy = hdr;
    QPointer<CatalogTab> self(this);
    return formDialog(this, QStringLiteral("antetForm"), hdr ? u("Editează Antet Catalog") : u("Creează Antet Catalog"),
                      content, 520, [self, fields, nivel, ids, hcopy, info](QDialog *d) {
                          if (!self)
                              return false;
                          Antet a;
                          for (QLineEdit *e : fields)
                              a.texte << e->text();
                          // An empty box leaves the level unset. It is not sent as 0, because 0 is
                          // a real entry, the first one.
                          if (nivel->currentIndex() >= 0)
                              a.nivelStudiu = nivel->currentIndex();
                          a.filiera = (*ids)[0];
                          a.profil = (*ids)[1];
                          a.specializare = (*ids)[2];
                          a.domeniu = (*ids)[3];
                          self->saveTask(corpAntet(a, hcopy ? &*hcopy : nullptr, info), 1, d);
                          return true;
                      });
}

// Sends either form: kind 0 is a column, 1 the header. body is held by value for the length of the
// request, and from is a QPointer because the dialog may be closed before the answer arrives.
QCoro::Task<void> CatalogTab::saveTask(json::object body, int kind, QPointer<QDialog> from)
{
    // Where loadTask passes &m_loads this passes nullptr, so saves share no counter with each
    // other or with the loads.
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(m_ctx), [body, kind](const CadreApiService &s) {
        if (kind == 0)
            return s.saveCatalogProfesor(body);
        return s.saveCatalogHeader(body);
    });
    auto r = co_await std::move(request);
    // Without a session no message bar is handed over, so nothing is reported on it. When answer
    // returns false the task ends here, with neither a success message nor a reload.
    if (!r || !DialogSave::answer(from, r->noSession ? nullptr : bar(), *r))
        co_return;
    if (bar())
        bar()->showSuccess(*r->value, 3000);
    _load();
}

// Deletes one column, then reloads, so that the list and the notice about column 25 are both
// worked out again from the server's data. A refused deletion shows its message and leaves the
// page as it is.
QCoro::Task<void> CatalogTab::deleteTask(qint64 id)
{
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(m_ctx),
                                        [id](const CadreApiService &s) { return s.deleteCatalogProfesor(id); });
    auto r = co_await std::move(request);
    if (!r || r->noSession)
        co_return;
    if (!r->ok()) {
        if (bar())
            bar()->showError(r->failure);
        co_return;
    }
    if (bar())
        bar()->showSuccess(u("Disciplină ștearsă"), 4000);
    _load();
}

// Asks the server for the link, downloads the file, stores it and opens it. Each step runs only if
// the one before succeeded, and the user is told at the step that failed.
QCoro::Task<void> CatalogTab::pdfTask()
{
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(m_ctx),
                                        [](const CadreApiService &s) { return s.getCatalogOrdinePdf(); });
    auto r = co_await std::move(request);
    if (!r || r->noSession)
        co_return;
    if (!r->ok()) {
        if (bar())
            bar()->showError(r->failure);
        co_return;
    }
    // A reference into r, which lives until the coroutine ends, so it stays good across the awaits
    // below.
    const json::object &d = *r->value;
    const QString link = jr::text(d, "url");
    const QUrl url(link);
    // All three must hold: both flags true and a link present. With success true but exista_fisier
    // false the request itself went well and there is simply no file yet, so the user gets an
    // explanation in a dialog and not an error.
    if (!jr::isTrue(jr::member(d, "success")) || !jr::isTrue(jr::member(d, "exista_fisier")) || link.isEmpty()) {
        QDialog *dlg = Dialogs::showText(this, QStringLiteral("pdfNegenerat"), QStringLiteral("warning"),
                                         u("PDF-ul nu a fost generat"),
                                         u("PDF-ul catalogului nu a fost încă generat de secretarul unității școlare.\n\n"
                                           "Asigurați-vă că antetul catalogului este completat și disciplinele sunt adăugate, apoi "
                                           "solicitați secretarului să genereze PDF-ul din aplicația VELATRO."));
        if (dlg) {
            if (auto *close = dlg->findChild<QPushButton *>())
                close->setText(u("Am înțeles"));
        }
        co_return;
    }
    // Tested before any request is made, so a link that is not allowed is never contacted.
    if (!linkPermis(url)) {
        if (bar())
            bar()->showError(u("Nu s-a putut descărca PDF-ul de pe server."));
        co_return;
    }
    const QString when = jr::text(d, "data_generare");
    if (bar())
        bar()->showSuccess(when.isEmpty() ? u("Se descarcă PDF-ul...") : u("PDF generat la: ") + when + u(". Se descarcă..."));
    // A plain GET: the link itself gives access, so no platform header and no token.
    ApiService *api = &m_ctx.api();
    // The download can take a while and the tab may be gone when it ends, so members are used
    // again only after self has been tested.
    QPointer<CatalogTab> self(this);
    HttpResponse resp;
    QString failure;
    try {
        const HttpClient client = api->bareClient(QStringLiteral("/"), 15000, 120000);
        HttpRequest req;
        req.path = url.toString();
        req.responseType = ResponseType::Bytes;
        resp = co_await client.send(std::move(req));
    } catch (const std::exception &e) {
        failure = QString::fromStdString(e.what());
    }
    // Comes before the failure is looked at, because bar() is a member too.
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        if (bar())
            bar()->showError(failure);
        co_return;
    }
    // Status 200 alone is not enough: an error page sent with 200 begins with something like
    // "<html" and would otherwise be stored as a PDF. The check for "%PDF" keeps it out.
    if (resp.status != 200 || resp.bytes.isEmpty() || !resp.bytes.startsWith("%PDF")) {
        if (bar())
            bar()->showError(u("Nu s-a putut descărca PDF-ul de pe server."));
        co_return;
    }
    // The catalogue names students: the user's private folder, never a guessable shared path.
    QString error;
    const std::optional<QString> written = PrivateFiles::write(numePdf(url), resp.bytes, &error);
    if (!written) {
        if (bar())
            bar()->showError(u("Fișierul %1 nu a putut fi scris: %2").arg(numePdf(url), error));
        co_return;
    }
    const QString path = *written;
    // Remembered before opening, so the path is kept even when no program can show the file.
    m_lastPdf = path;
    const bool opened = co_await Desktop::openWithDefault(path);
    // Opening was a second await, so the test of self made after the download no longer counts and
    // has to be repeated.
    if (!self)
        co_return;
    // The file is already stored at this point, so this is a warning with its path and not an
    // error: the user can still open it by hand.
    if (!opened && bar())
        bar()->showWarning(u("Fișier salvat dar nu s-a putut deschide automat:\n") + path, 8000);
}

} // namespace Diriginte
