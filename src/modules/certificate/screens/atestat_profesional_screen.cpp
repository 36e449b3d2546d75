// See atestat_profesional_screen.h. The register frame loads the list (the
// newest wins) and reports a refused one instead of an empty register; a
// failed read of the common data opens no dialog, since saving it empty (or
// applying it) would blank every certificate.
#include "modules/certificate/screens/atestat_profesional_screen.h"

#include "core/text/format_ro.h"
#include "core/debounce_timer.h"
#include "core/net/api_service.h"
#include "core/net/server_text.h"
#include "core/prefs.h"
#include "documents/overprint/overprint.h"
#include "modules/certificate/screens/cert_competente_hub_screen.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/overprint/register_forms.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Runs the register of professional-competence certificates: listing and filtering, adding
// students, editing the data common to all, filling in single certificates, deleting and printing.
// The screen hands its texts, card look and server calls to the shared register frame, while the
// add dialog borrows the screen's API client and message bar. Server work is done in coroutines,
// and an empty result after a wait ends them without touching the widgets. Adding needs a school
// year and a session first, and the list is reloaded once, when the dialog closes.
const QString kTitluComune = QStringLiteral("Date comune (șablon)");

// Evaluated while the base class is being constructed, so it must not rely on any member of the
// screen.
RegisterListScreen::Family family()
{
    return {
        .screenName = QStringLiteral("atestatProfesionalScreen"),
        .prefix = QStringLiteral("ats"),
        .title = QStringLiteral("Atestate competențe profesionale"),
        .reloadIcon = QStringLiteral("dipRefresh"),
        .rowsKey = QStringLiteral("atestate"),
        .countNoun = QStringLiteral("atestate"),
        .countSingular = QStringLiteral("atestat"),
        .emptyText = QStringLiteral("Niciun atestat. Completează „Sesiunea\", apoi „Adaugă elev\" din baza proprie."),
        .emptyWraps = true,
        .buttons = RegisterListScreen::CardButtons::LabelledOnDiscs,
        .accessibleNames = true,
    };
}

// The colour follows the overprint category whose id is "profesional"; purple stands in only when
// the table has no such entry.
QColor culoareProfesional()
{
    for (const Overprint::CertCategorie &c : Overprint::categorii())
        if (QLatin1String(c.id) == QLatin1String("profesional"))
            return QColor::fromRgba(c.culoare);
    return AppTheme::purple;
}

QLineEdit *input(QVBoxLayout *form, const QString &label, const QString &value, const QString &name)
{
    return RegisterForms::labelledField(form, label, value, name,
                                        AppTheme::css(QStringLiteral("color: {textBody}; font-size: 10pt;")), true);
}

// A scrolling dialog: a title row, the widgets on top, then the form.
QDialog *formDialog(QWidget *parent, const QString &name, const QString &windowTitle, QWidget *titlu,
                    const QList<QWidget *> &top, QVBoxLayout *&form)
{
    QDialog *d = RegisterForms::scrollingDialog(parent, name, 480, 600, titlu, form);
    d->setWindowTitle(windowTitle);
    // The dialog must survive its own closing: the common-data editor reads the fields after the
    // choice is made and only then deletes it.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    for (QWidget *w : top)
        form->addWidget(w);
    return d;
}

// darker(140) divides the colour's brightness by 1.4, so the focus border stands out from the fill
// it surrounds; a brightness of 210 gives a border of 150.
QString filledButtonCss(const QColor &c)
{
    return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; padding: 6px 14px; "
                          "font-weight: bold; } QPushButton:focus { border: 2px solid %2; }")
        .arg(c.name(), c.darker(140).name());
}

} // namespace

// --- the add dialog ---

AtestatAdaugaDialog::AtestatAdaugaDialog(AtestatProfesionalScreen *screen, QString sesiune)
    : QDialog(screen)
    , m_screen(screen)
    , m_sesiune(std::move(sesiune))
    , m_timer(std::make_unique<DebounceTimer>(350))
{
    setObjectName(QStringLiteral("atsAdaugaDialog"));
    const QString titlu = QStringLiteral("Adaugă elev — sesiunea „") + m_sesiune + u'"';
    setWindowTitle(titlu);
    Dialogs::style(this, 500);
    // The screen's handler for `finished` still asks this dialog how many students were added, and
    // deletes it afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Dialogs::title(QStringLiteral("certPersonAdd"), AppTheme::success, titlu));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("atsCautaElev"));
    m_search->setPlaceholderText(QStringLiteral("Nume sau CNP…"));
    m_search->addAction(Icons::icon(QStringLiteral("search"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    // Typing goes through the delay given to m_timer in the constructor, so a request waits for a
    // pause instead of leaving at each letter.
    connect(m_search, &QLineEdit::textChanged, this, [this] { cautaDebounced(); });
    // Enter searches at once and stays in the box (it would otherwise close the dialog).
    m_search->installEventFilter(this);
    l->addWidget(m_search);
    m_spinner = new Spinner(22);
    l->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_hint = plainLabel(QStringLiteral("Scrie cel puțin 2 litere — căutarea pornește singură."),
                        AppTheme::css(QStringLiteral("color: {grey};")), QStringLiteral("atsCautaIndemn"));
    m_hint->setAlignment(Qt::AlignCenter);
    l->addWidget(m_hint);
    auto *scroll = Layouts::scrollArea();
    auto *inner = new QWidget;
    m_list = Layouts::vbox(inner, {0, 0, 0, 0});
    // This stretch stays the last item for the dialog's whole life: redraw() clears the list down
    // to it and inserts the cards ahead of it, which keeps them packed at the top.
    m_list->addStretch();
    scroll->setWidget(inner);
    l->addWidget(scroll, 1);
    auto *buttons = new QDialogButtonBox;
    QPushButton *close = buttons->addButton(QStringLiteral("Închide"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("atsAdaugaInchide"));
    // Enter belongs to the search box; the only button closes.
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(buttons);
    // The closed dialog lives on until it is deleted, so a delayed search still pending could
    // otherwise start after the user has left.
    connect(this, &QDialog::finished, this, [this] { m_timer->cancel(); });
    resize(500, 420);
    m_search->setFocus();
    // Brings the spinner and the hint in line with the starting state before the dialog is first
    // shown.
    redraw();
}

// Destroying the unique_ptr needs the full DebounceTimer type, which this file includes.
AtestatAdaugaDialog::~AtestatAdaugaDialog() = default;

bool AtestatAdaugaDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The returned task is dropped on purpose of the flow: a QCoro task starts at once and
            // runs on without being awaited.
            cauta();
            // Returning true consumes the key, so neither the line edit nor the dialog's
            // default-button handling sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AtestatAdaugaDialog::cautaDebounced()
{
    m_timer->start([this] { cauta(); });
}

// Reached from Enter and from the typing delay alike. The text is read afresh here, so what counts
// is the content of the box when the search starts, not when the timer was set.
QCoro::Task<void> AtestatAdaugaDialog::cauta()
{
    // Enter can arrive while a delayed search is still waiting; without this the same text would
    // be sent twice.
    m_timer->cancel();
    const QString q = m_search->text().trimmed();
    if (q.size() < 2) {
        // An answer still on its way belongs to a longer text: it must not fill the list.
        m_searches.invalidate();
        // Erasing down to one letter empties the list as well, so results of the earlier text do
        // not linger under a box that no longer matches them.
        m_results.clear();
        m_searching = false;
        redraw();
        co_return;
    }
    // The previous results stay listed while the spinner turns; they are replaced only by a
    // successful answer.
    m_searching = true;
    redraw();
    ApiService *api = &m_screen->api();
    // The shared m_searches lets a newer search outdate this one, so answers arriving out of order
    // cannot put the results of an older text over those of the latest.
    auto request = LatestRequest::guard(this, &m_searches, [api, q] { return api->atestatCautaElev(q); });
    const auto r = co_await std::move(request);
    // m_searching is left alone here: a newer search that took over still needs the spinner, and
    // the short-text branch has already switched it off.
    if (!r)
        co_return;
    // A failed search is only reported; the results already on screen are kept.
    if (r->ok())
        m_results = jr::objects(*r->value);
    else
        m_screen->bar()->showError(ServerText::capped(r->failure));
    m_searching = false;
    redraw();
}

// The student is taken by value because the coroutine outlives the click: by the time the server
// answers, redraw() may have removed the card and the handler that held the original.
QCoro::Task<void> AtestatAdaugaDialog::adauga(json::object elev)
{
    const QString numeMesaj = jr::textOpt(elev, "nume_complet").value_or(QStringLiteral("Elevul"));
    const QString cnp = jr::text(elev, "cnp");
    // Year and session are fixed before the wait, so the request carries the values that were in
    // force at the click.
    const qint64 an = m_screen->idAn();
    const QString ses = m_sesiune;
    ApiService *api = &m_screen->api();
    // 0 added, 1 already on the list.
    auto call = [api, cnp, an, ses]() -> QCoro::Task<int> {
        try {
            auto add = api->atestatAdauga(cnp, an, ses);
            co_await std::move(add);
        } catch (const ApiAdaugaExista &) {
            // An already listed student is turned into an ordinary value here, so it reaches the
            // code below as a warning and not as a failed request.
            co_return 1;
        }
        co_return 0;
    };
    // No shared counter is passed, unlike in the search: adding a second student must not discard
    // the answer about the first.
    auto request = LatestRequest::guard(this, nullptr, call, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    MessageBar *bar = m_screen->bar();
    if (!r->ok()) {
        // The student stays among the results after a failure, so the same button can be pressed
        // again.
        bar->showError(QStringLiteral("Nu am putut adăuga ") + numeMesaj + QStringLiteral(": ") + ServerText::capped(r->failure));
        co_return;
    }
    if (*r->value == 0) {
        // The count is what makes the screen reload its list after closing; an already listed
        // student does not raise it, since nothing changed.
        ++m_added;
        bar->showSuccess(QStringLiteral("Adăugat: ") + numeMesaj);
    } else {
        bar->showWarning(numeMesaj + QStringLiteral(" este deja pe lista atestatelor pentru acest an."));
    }
    // Runs both for a student just added and for one already listed, as neither can be added
    // again. The match is by CNP and not by position, because another search may have replaced the
    // results during the wait.
    m_results.removeIf([&](const json::object &e) { return jr::text(e, "cnp") == cnp; });
    redraw();
}

// Rebuilds the result cards from m_results and sets the spinner and hint from the current state.
// It has to be called after each change to m_results or m_searching, since nothing else carries
// those changes to the widgets.
void AtestatAdaugaDialog::redraw()
{
    m_spinner->setVisible(m_searching);
    m_hint->setVisible(m_results.isEmpty());
    // Stops at one item, the stretch added in the constructor; clearing that too would let the
    // cards spread over the height.
    while (m_list->count() > 1) {
        QLayoutItem *it = m_list->takeAt(0);
        // A layout item does not own its widget, so the two are freed separately. deleteLater
        // keeps the card alive until control is back in the event loop.
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
    int i = 0;
    for (const json::object &e : m_results) {
        auto *c = new QFrame;
        c->setObjectName(QStringLiteral("atsRezultat"));
        c->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#atsRezultat { background: {white}; border: 1px solid {divider}; "
                                                      "border-radius: 8px; }")));
        auto *row = new QHBoxLayout(c);
        auto *t = Layouts::vbox(nullptr, 0);
        t->addWidget(plainLabel(jr::text(e, "nume_complet"), QStringLiteral("font-weight: 600;"), QStringLiteral("atsRezultatNume")));
        t->addWidget(plainLabel(QStringLiteral("CNP ") + jr::text(e, "cnp"),
                                AppTheme::css(QStringLiteral("color: {textBody}; font-size: 9pt;"))));
        row->addLayout(t, 1);
        auto *add = new QPushButton(Icons::icon(QStringLiteral("certPlus"), Qt::white, 16), QStringLiteral("Adaugă"));
        add->setObjectName(QStringLiteral("atsAdauga"));
        AppTheme::setRole(add, "success");
        // A push button inside a QDialog is an auto-default one unless told otherwise, and Enter
        // could then add a student.
        add->setAutoDefault(false);
        // The handler keeps its own copy of the record, because m_results can be replaced or
        // shortened while the card is still there.
        connect(add, &QPushButton::clicked, this, [this, e] { adauga(e); });
        row->addWidget(add);
        // With only the stretch left, the first card goes in at 0, the next at 1 and so on: the
        // order of m_results is kept and the stretch is pushed down.
        m_list->insertWidget(i++, c);
    }
}

// --- the register ---

AtestatProfesionalScreen::AtestatProfesionalScreen(AppContext &ctx, QWidget *parent)
    : RegisterListScreen(ctx, family(), parent)
{
    addTitleBar({{"atsDateComune", "dipTune", "Date comune (șablon)", [this] { _editTemplate(); }}});
    QPushButton *add = mainButton(QStringLiteral("certPersonAdd"), QStringLiteral("Adaugă elev"), QStringLiteral("atsAdaugaElev"));
    connect(add, &QPushButton::clicked, this, [this] { _adaugaElev(); });
    m_majuscule = chip(QStringLiteral("MAJUSCULE la tipărire"), QStringLiteral("atsMajuscule"),
                       AppTheme::css(QStringLiteral("QPushButton { border: 1px solid {border}; border-radius: 14px; padding: 4px 12px; background: {white}; color: {indigo}; }"
                                                    "QPushButton:checked { background: {indigo}; color: white; border-color: {indigo}; }"
                                                    "QPushButton:focus { border: 2px solid {primaryLight}; }")));
    m_majuscule->setIcon(Icons::icon(QStringLiteral("certTextFields"), AppTheme::indigo, 16));
    // `toggled` also fires when the state is set from code, so the icon follows the stored
    // preference at start as well as the user's clicks.
    connect(m_majuscule, &QPushButton::toggled, this, [this](bool on) {
        m_majuscule->setIcon(Icons::icon(QStringLiteral("certTextFields"), on ? Qt::white : AppTheme::indigo, 16));
    });
    // `clicked` fires only on the user's action, so restoring the state below does not write the
    // preference back.
    connect(m_majuscule, &QPushButton::clicked, this, [this](bool on) {
        m_upper = on;
        DiplomePrefs::setMajuscule(on);
    });
    addPersonFrame(add, QStringLiteral("ex: iunie 2026"), QStringLiteral("search"), {m_majuscule});

    // Read after both connections are made: setChecked then updates the icon through `toggled`,
    // and m_upper already holds the same value.
    m_upper = DiplomePrefs::getMajuscule();
    m_majuscule->setChecked(m_upper);
    refresh();
    _load();
}

// Starts from the CNP and puts the separator before each further part, so an empty part leaves no
// stray dot: session "iunie 2026", no specialisation, series "A" and number "12" give the CNP,
// then "  ·  iunie 2026  ·  A 12".
QString AtestatProfesionalScreen::subtitlu(const json::object &row)
{
    const QString sep = QStringLiteral("  ·  ");
    QString s = jr::text(row, "cnp");
    const QString ses = jr::text(row, "sesiunea");
    if (!ses.isEmpty())
        s += sep + ses;
    const QString spec = jr::text(row, "specializare");
    if (!spec.isEmpty())
        s += sep + spec;
    const QString serie = jr::text(row, "serie_atestat");
    const QString numar = jr::text(row, "numar_atestat");
    if (!serie.isEmpty() || !numar.isEmpty())
        s += sep + serie + u' ' + numar;
    return s;
}

// Tells the user how far applying will reach. A filter of "iunie 2026" gives "Salvează + aplică
// (sesiunea iunie 2026)"; a missing or empty filter means all certificates.
QString AtestatProfesionalScreen::applyLabel(const std::optional<QString> &filter)
{
    if (filter && !filter->isEmpty())
        return QStringLiteral("Salvează + aplică (sesiunea ") + *filter + u')';
    return QStringLiteral("Salvează + aplică la toți");
}

// Serves twice in the common-data editor: as the whole field list when the server names none, and
// as the source of labels for the keys it does name. The order here is the order of the inputs in
// the first case. The list is built on the first call and lives until the program ends, so the
// returned reference stays valid.
const QList<QPair<QString, QString>> &AtestatProfesionalScreen::campuriImplicite()
{
    static const QList<QPair<QString, QString>> c = {
        {QStringLiteral("scoala"), QStringLiteral("Unitatea (absolvent al …)")},
        {QStringLiteral("localitate_studii"), QStringLiteral("Din localitatea (studii)")},
        {QStringLiteral("judet_studii"), QStringLiteral("Județul (studii)")},
        {QStringLiteral("cif"), QStringLiteral("CIF unitate (căsuțe)")},
        {QStringLiteral("filiera"), QStringLiteral("Filiera")},
        {QStringLiteral("profil"), QStringLiteral("Profilul")},
        {QStringLiteral("specializare"), QStringLiteral("Specializarea / Calificarea")},
        {QStringLiteral("unitate_emitenta"), QStringLiteral("Eliberat de (unitatea emitentă)")},
        {QStringLiteral("sesiunea"), QStringLiteral("Sesiunea (ex: iunie 2026)")},
        {QStringLiteral("an_examen"), QStringLiteral("Anul examenului (ex: 26)")},
        {QStringLiteral("loc_evaluare"), QStringLiteral("Organizat la (unitatea evaluării)")},
        {QStringLiteral("localitate_eval"), QStringLiteral("Din localitatea (evaluare)")},
        {QStringLiteral("judet_eval"), QStringLiteral("Județul (evaluare)")},
        {QStringLiteral("dobandind"), QStringLiteral("Dobândind (calificarea — comună tuturor)")},
        {QStringLiteral("presedinte_comisie"), QStringLiteral("Președintele comisiei")},
        {QStringLiteral("nume_secretar"), QStringLiteral("Secretar")},
        {QStringLiteral("nume_director"), QStringLiteral("Director")},
    };
    return c;
}

// Yields positions in rows(), not copies of the records, and the card and its actions take the
// same kind of index. The positions therefore hold only as long as the list is unchanged.
QList<int> AtestatProfesionalScreen::_filtrate() const
{
    const QString q = searchText().toLower();
    QList<int> out;
    for (int i = 0; i < rows().size(); ++i) {
        const json::object &r = rows()[i];
        // The joined name and its separate parts are all searched, since a record may carry either
        // form. The spaces keep fields from running together, so "popescu i" finds surname
        // "Popescu" with first name "Ion".
        const QString hay = (jr::text(r, "nume_prenume") + u' ' + jr::text(r, "nume") + u' ' + jr::text(r, "prenume")
                             + u' ' + jr::text(r, "cnp"))
                                .toLower();
        if (q.isEmpty() || hay.contains(q))
            out << i;
    }
    return out;
}

QCoro::Task<json::object> AtestatProfesionalScreen::listRequest(ApiService &api, qint64 an, const std::optional<QString> &session)
{
    return api.atestatListaVerificata(an, session);
}

// The buttons capture the row's position and not the record, so a card is only good for the list
// it was built from and must be rebuilt when rows() changes.
QWidget *AtestatProfesionalScreen::card(int row)
{
    const PersonCard look{
        .css = AppTheme::css(QStringLiteral("QFrame#atsCard { background: {white}; border: 1px solid {divider}; "
                                            "border-radius: 8px; }")),
        .margins = QMargins(14, 6, 10, 6),
        .icon = Icons::pixmap(QStringLiteral("certEngineer"), culoareProfesional(), 26),
        .subtitle = subtitlu(rows()[row]),
        .cutSubtitle = true,
    };
    return personCard(row, look,
                      {
                          {"Tipărește", "printer", "atsTipareste", "Tipărește pe atestat (overprint, 2 fețe)",
                           AppTheme::successDark, false, [this, row] { deschidePrint(row); }},
                          {"Toate\ncâmpurile", "dipList", "atsToate", "Toate câmpurile de pe atestat (editabile)",
                           AppTheme::blue, false, [this, row] { _editCampuri(row, false); }},
                          {"Goluri", "dipChecklist", "atsGoluri", "Completează GOLURILE de pe atestat",
                           AppTheme::warningDark, true, [this, row] { _editCampuri(row, true); }},
                          {"Șterge", "close", "atsSterge", "Șterge", AppTheme::errorLight, false,
                           [this, row] { _sterge(row); }},
                      });
}

// Gives back the opened dialog, or null when the year or the session is missing, after telling the
// user which. It does not wait: open() returns at once and the rest happens in the handler of
// `finished`.
AtestatAdaugaDialog *AtestatProfesionalScreen::_adaugaElev()
{
    if (idAn() < 1) {
        bar()->showError(QStringLiteral("Selectați un an școlar."));
        return nullptr;
    }
    // Each student added in the dialog is written under this one session, which the dialog copies
    // when it is made.
    const QString sesiune = sessionToWrite();
    if (sesiune.isEmpty()) {
        bar()->showWarning(QStringLiteral("Completați „Sesiunea\" (sus) înainte de a adăuga elevi."));
        return nullptr;
    }
    auto *d = new AtestatAdaugaDialog(this, sesiune);
    connect(d, &QDialog::finished, this, [this, d] {
        // Read before the dialog is given up. A single reload covers however many students were
        // added, and none happens when there were none.
        const bool reload = d->added() > 0;
        d->deleteLater();
        if (reload)
            _load();
    });
    d->open();
    d->searchBox()->setFocus();
    return d;
}

// Works in up to four steps: read the common data, show it for editing, save it and, on the third
// button, apply it to the certificates already there. A failure at any of the server steps ends
// the run, so nothing is applied that was not saved first.
QCoro::Task<void> AtestatProfesionalScreen::_editTemplate()
{
    if (idAn() < 1) {
        bar()->showError(QStringLiteral("Selectați un an școlar."));
        co_return;
    }
    const qint64 an = idAn();
    ApiService *api = &this->api();
    auto request = LatestRequest::guard(
        this, nullptr, [api, an] { return api->atestatTemplateGet(an); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        // An empty dialog saved (or applied) would blank the common data of every certificate.
        bar()->showError(ServerText::capped(r->failure));
        co_return;
    }
    // Points into the answer, which stays in this coroutine's frame until the end, so the pointer
    // holds while the inputs are filled.
    const json::object *date = jr::objectAt(*r->value, "date");
    QList<QPair<QString, QString>> campuri = campuriImplicite();
    // A non-empty key list from the server replaces the built-in one entirely, order included; a
    // missing or empty one leaves the built-in list in force.
    if (const json::array *a = jr::arrayAt(*r->value, "campuri"); a && !a->empty()) {
        campuri.clear();
        for (const json::value &k : *a) {
            const QString key = jr::text(&k);
            // A key with no built-in label is shown under its own name, so it can still be edited.
            QString label = key;
            for (const auto &[dk, dl] : campuriImplicite())
                if (dk == key)
                    label = dl;
            campuri << qMakePair(key, label);
        }
    }
    const std::optional<QString> filtru = sessionFilter();
    QLabel *note = plainLabel(
        QStringLiteral("Completează o singură dată. La fiecare elev adăugat, valorile se scriu automat în atestat (rămân "
                       "editabile individual). „Dobândind\" = calificarea, comună tuturor.\n„Salvează + aplică\" suprascrie "
                       "aceste câmpuri la atestatele DEJA adăugate (sesiunea selectată, sau toate dacă nu e filtru)."),
        AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")), QStringLiteral("atsComuneNota"));
    note->setWordWrap(true);
    QVBoxLayout *form = nullptr;
    QDialog *d = formDialog(this, QStringLiteral("atsDateComuneDialog"), kTitluComune,
                            Dialogs::title(QStringLiteral("dipTune"), AppTheme::primary, kTitluComune), {note}, form);
    QList<QPair<QString, QLineEdit *>> inputs;
    for (const auto &[k, label] : campuri) {
        // The string_view below only borrows these bytes, so they need a named owner that lives
        // through the lookup.
        const QByteArray kb = k.toUtf8();
        // Without a "date" object in the answer, the inputs simply start blank.
        const QString v = date ? jr::text(*date, std::string_view(kb.constData(), size_t(kb.size()))) : QString();
        inputs << qMakePair(k, input(form, label, v, QStringLiteral("atsComun_") + k));
    }
    form->addStretch();
    // The position in this list is the meaning of the choice: 0 gives up, 1 saves, 2 saves and
    // applies. The styling of choices[2] and the tests on *choice below rely on it, so reordering
    // the buttons means changing those too.
    const QList<QPushButton *> choices = RegisterForms::choiceRow(
        qobject_cast<QVBoxLayout *>(d->layout()), d, QStringLiteral("atsComuneAlege%1"),
        {{QStringLiteral("Renunță"), QStringLiteral("text")}, {QStringLiteral("Salvează"), QString(), true}, {applyLabel(filtru)}});
    choices[2]->setIcon(Icons::icon(QStringLiteral("certDoubleCheck"), Qt::white, 18));
    choices[2]->setStyleSheet(filledButtonCss(AppTheme::primary));
    // The apply button's label grows with the session's name: the row must not be cut.
    d->setMinimumWidth(qMax(480, d->minimumSizeHint().width()));
    QPointer<AtestatProfesionalScreen> self(this);
    const std::optional<int> choice = Dialogs::chooseDialog(d);
    // The inputs belong to the dialog, so their texts are copied out before it is handed over for
    // deletion.
    json::object values;
    for (const auto &[k, e] : inputs)
        RegisterForms::put(values, k, e->text().trimmed());
    d->deleteLater();
    if (!self || !choice || *choice == 0)
        co_return;
    const qint64 anAcum = idAn();
    auto set = LatestRequest::guard(
        this, nullptr, [api, anAcum, values] { return api->atestatTemplateSet(anAcum, values); }, LatestRequest::Texts::Stripped);
    const auto s = co_await std::move(set);
    if (!s)
        co_return;
    if (!s->ok()) {
        bar()->showError(ServerText::capped(s->failure));
        co_return;
    }
    // Choice 1 ends here: certificates already in the register keep their own values.
    if (*choice != 2) {
        bar()->showSuccess(QStringLiteral("Date comune salvate (se aplică la următorul elev adăugat)."));
        co_return;
    }
    const std::optional<QString> ses = sessionFilter();
    // The request carries only the year and the session, not the values, so it depends on the save
    // above having gone through.
    auto apply = applyCommonData([anAcum, ses](ApiService &api) { return api.atestatTemplateApply(anAcum, ses); },
                                 LatestRequest::Texts::Stripped);
    const std::optional<qint64> n = co_await std::move(apply);
    if (!self || !n)
        co_return;
    // The session is named only when the filter holds one, in step with the wording of the button
    // that was pressed.
    bar()->showSuccess(QStringLiteral("Date comune salvate și aplicate la ")
                       + FormatRo::count(*n, QStringLiteral("atestat"), QStringLiteral("atestate"))
                       + (ses && !ses->isEmpty() ? QStringLiteral(" (sesiunea ") + *ses + u')' : QString()) + u'.');
}

// Both card buttons end up here and differ only in `doarGoluri`, which picks between the gaps and
// all placed fields. The shared editor drives the work; this screen supplies the server calls, the
// texts and the dialog.
QCoro::Task<void> AtestatProfesionalScreen::_editCampuri(int row, bool doarGoluri)
{
    return editPlacedFields(
        row, doarGoluri,
        {
            .get = [](ApiService &api, qint64 id) { return api.atestatCampuri(id); },
            .update = [](ApiService &api, json::object record) { return api.atestatUpdate(std::move(record)); },
            .gapsTitle = QStringLiteral("Goluri pe atestat"),
            .gapsNone = QStringLiteral("Nicio poziție goală pe atestat pentru acest elev. ✅"),
            .allTitle = QStringLiteral("Câmpuri pe atestat"),
            .allNone = QStringLiteral("Nu există câmpuri plasate pe layout. Folosește editorul de așezare."),
            .serverOrder = true,
            .dialog =
                [this](bool doarGoluri, const QColor &color, QWidget *who, const std::function<void(QVBoxLayout *)> &fill) {
                    // Builds the dialog and returns it without showing it; running it and reading
                    // its fields is left to the shared editor.
                    const QString titlu = doarGoluri ? QStringLiteral("Completează golurile")
                                                     : QStringLiteral("Toate câmpurile de pe atestat");
                    QVBoxLayout *form = nullptr;
                    QDialog *d = formDialog(this, QStringLiteral("atsCampuriDialog"), titlu,
                                            Dialogs::title(doarGoluri ? QStringLiteral("dipChecklist") : QStringLiteral("dipList"),
                                                           color, titlu),
                                            {who}, form);
                    // `fill` adds the inputs to the form, so it can run only after formDialog has
                    // set `form`.
                    fill(form);
                    auto *buttons = new QDialogButtonBox;
                    QPushButton *cancel = buttons->addButton(QStringLiteral("Renunță"), QDialogButtonBox::RejectRole);
                    cancel->setObjectName(QStringLiteral("atsCampuriRenunta"));
                    AppTheme::setRole(cancel, "text");
                    QPushButton *save = buttons->addButton(QStringLiteral("Salvează"), QDialogButtonBox::AcceptRole);
                    save->setObjectName(QStringLiteral("atsCampuriSalveaza"));
                    // Makes Enter in a field save, without reaching for the button.
                    save->setDefault(true);
                    save->setStyleSheet(filledButtonCss(color));
                    // The buttons only close the dialog with a result; the record itself is sent
                    // through the `update` call given above.
                    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
                    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
                    // Added to the dialog's own layout and not to `form`, so the buttons stay in
                    // view while the fields scroll.
                    d->layout()->addWidget(buttons);
                    return d;
                },
        });
}

// The row's position only picks the record; the server call receives the record's id.
QCoro::Task<void> AtestatProfesionalScreen::_sterge(int row)
{
    return removeRecord(row, QStringLiteral("Ștergeți atestatul?"),
                        [](ApiService &api, qint64 id) { return api.atestatSterge(id); });
}

// When rowAt finds no record, nothing is opened. Otherwise the print page is opened under the
// certificates hub's route, with "atestat_print" and the row's record passed along.
void AtestatProfesionalScreen::deschidePrint(int row)
{
    if (const json::object *r = rowAt(row))
        pushPrint(CertCompetenteHubScreen::route, QStringLiteral("atestat_print"), *r);
}
