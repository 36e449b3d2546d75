// See cert_lingvistic_lista_screen.h. The register frame loads the list
// through one request counter, so the records shown are those of the last
// requested year, subtype and session; a refused list is reported, not shown
// as an empty register; a session that vanished from the server is dropped
// and the list asked again without it. The three dialogs live in
// cert_competente_dialogs.cpp.
#include "modules/certificate/screens/cert_lingvistic_lista_screen.h"

#include "core/net/api_service.h"
#include "core/net/server_text.h"
#include "core/prefs.h"
#include "modules/certificate/cert_supliment_pdf_service.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Competente = Certificate::Competente;

namespace {

// Builds the style sheet form of a colour with its own opacity, since QColor::name() gives only
// "#rrggbb". Red 10, green 20, blue 30 and 0.18 give "rgba(10,20,30,0.18)".
QString rgba(const QColor &c, double alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// Describes one status button: its caption in UTF-8, the status it filters by (2 ready to print, 1
// incomplete, 0 to be resolved) and the colour it takes when selected.
struct StatusChip {
    const char *text;
    int filtru; // -1: all
    QColor color;
};

// Takes the category as a parameter because it runs for the base class constructor, before m_cat
// exists.
RegisterListScreen::Family family(const Overprint::CertCategorie &cat)
{
    return {
        .screenName = QStringLiteral("certLingvisticListaScreen"),
        .prefix = QStringLiteral("cl"),
        .title = QString::fromUtf8(cat.titlu),
        .reloadIcon = QStringLiteral("clRefresh"),
        .rowsKey = QStringLiteral("certificate"),
        .emptyText = QStringLiteral("Niciun certificat. Importă fișierul de competențe (.xlsx)."),
        .rowHeight = 62,
        .listCss = AppTheme::css(QStringLiteral("QListView { background: {white}; }")),
        .buttons = RegisterListScreen::CardButtons::Round,
    };
}

} // namespace

// The base class is built first and reads the category before it is moved into m_cat, so the body
// must use m_cat and not the parameter. The widgets are added from top to bottom: title bar,
// filters, progress bar, list.
CertLingvisticListaScreen::CertLingvisticListaScreen(AppContext &ctx, Overprint::CertCategorie categorie, QWidget *parent)
    : RegisterListScreen(ctx, family(categorie), parent)
    , m_cat(std::move(categorie))
{
    // The first subtype is the starting choice, also when it is the only one and no chips are
    // shown. A category without subtypes leaves m_subtip as it was initialised.
    if (!m_cat.subtipuri.isEmpty())
        m_subtip = QString::fromLatin1(m_cat.subtipuri.first().id);
    addTitleBar({
        {"clDateComune", "clTune", "Date comune (șablon)", [this] { _dateComune(); }},
        {"clCap3", "clGrid", "CAP III — grila descriptorilor (pag. 2 supliment)", [this] { deschideCap3(); }},
    });

    auto *top = new QWidget;
    QVBoxLayout *tl = topColumn(top, 6);

    // Subtype chips, only where there is a choice.
    if (m_cat.subtipuri.size() > 1) {
        auto *row = new QHBoxLayout;
        for (const Overprint::CertSubtip &st : m_cat.subtipuri) {
            const QString id = QString::fromLatin1(st.id);
            QPushButton *c = chip(QString::fromUtf8(st.eticheta), QStringLiteral("clSubtip_") + id,
                                  AppTheme::css(QStringLiteral("QPushButton { border: 1px solid {border}; border-radius: 15px; padding: 5px 14px; background: {white}; color: {text}; }"
                                                               "QPushButton:checked { background: {primary}; color: white; border-color: {primary}; font-weight: bold; }"
                                                               "QPushButton:disabled { color: {textHint}; }"
                                                               "QPushButton:focus { border: 2px solid {primaryLight}; }")));
            // refreshTop() compares this property with m_subtip to decide which chip is checked,
            // so the chip needs no other link to its subtype.
            c->setProperty("subtip", id);
            connect(c, &QPushButton::clicked, this, [this, id] { alegeSubtip(id); });
            row->addWidget(c);
            m_subtipChips << c;
        }
        row->addStretch();
        tl->addLayout(row);
    }

    // Session filter and import row.
    auto *imp = new QHBoxLayout;
    imp->addWidget(sessionsBox(plainLabel(QStringLiteral("Sesiunea:"), AppTheme::css(QStringLiteral("color: {textBody};"))),
                               170, QMargins(0, 0, 12, 0), QStringLiteral("Toate"),
                               [this](const std::optional<QString> &s) { alegeSesiune(s); }));
    sessionField(imp, QStringLiteral("Sesiunea (ex: iunie 2026)"), QStringLiteral("clSesiuneImport"), 190);
    m_import = mainButton(QStringLiteral("upload"), QStringLiteral("Importă .xlsx"), QStringLiteral("clImport"));
    connect(m_import, &QPushButton::clicked, this, [this] { _import(); });
    imp->addWidget(m_import, 0, Qt::AlignBottom);
    QLabel *note = plainLabel(QStringLiteral("Importul acceptă doar .xlsx. Fișierele .xls vechi: în Excel „Salvează ca → .xlsx\"."),
                              AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
    note->setWordWrap(true);
    imp->addWidget(note, 1, Qt::AlignBottom);
    tl->addLayout(imp);

    tl->addWidget(searchBox(QStringLiteral("Caută nume / clasă"), QString()));

    // Status chips: counts over everything loaded.
    auto *chips = new QHBoxLayout;
    // The order matters: refreshTop() takes the count for each button by position, so this table
    // and its counts array must list total, ready, incomplete and unresolved in the same order.
    const StatusChip defs[] = {
        {"Toate", -1, AppTheme::blueGrey},
        {"✓ Gata de print", 2, AppTheme::success},
        {"◷ Incomplete", 1, AppTheme::brown},
        {"⚠ De rezolvat", 0, AppTheme::warningDark},
    };
    for (const StatusChip &c : defs) {
        auto *b = new QPushButton;
        // The names end in the status number, as in "clStatus2", while the button without a filter
        // is "clStatusToate".
        b->setObjectName(QStringLiteral("clStatus%1").arg(c.filtru < 0 ? QStringLiteral("Toate") : QString::number(c.filtru)));
        // The button carries its status, colour and bare caption as properties, from which
        // refreshTop() rebuilds text and style each time. The caption stays without the count, so
        // counts do not pile up in it.
        b->setProperty("filtru", c.filtru);
        b->setProperty("culoare", c.color);
        b->setProperty("eticheta", QString::fromUtf8(c.text));
        b->setFont(emojiFont(b->font()));
        const int f = c.filtru;
        // The value -1 stands for "all" only in the table and the property; from here on the
        // absence of a filter is an empty optional.
        connect(b, &QPushButton::clicked, this,
                [this, f] { setFiltruStatus(f < 0 ? std::nullopt : std::optional<int>(f)); });
        chips->addWidget(b);
        m_statusChips << b;
    }
    chips->addStretch();
    tl->addLayout(chips);

    // Capitals.
    auto *up = new QHBoxLayout;
    up->addWidget(plainLabel(QStringLiteral("MAJUSCULE:"), QStringLiteral("font-weight: bold;")));
    const QString toggleCss = AppTheme::css(QStringLiteral("QPushButton { border: 1px solid {border}; border-radius: 13px; padding: 3px 12px; background: {white}; color: {text}; }"
                                                           "QPushButton:checked { background: {indigo}; color: white; border-color: {indigo}; }"
                                                           "QPushButton:focus { border: 2px solid {primaryLight}; }"));
    m_upCert = chip(QStringLiteral("Certificat"), QStringLiteral("clUpperCertificat"), toggleCss);
    // The choice is kept in the member for this screen and in the preferences for the next time it
    // opens.
    connect(m_upCert, &QPushButton::clicked, this, [this](bool on) {
        m_upperCertificat = on;
        CertPrefs::setUpperCertificat(on);
    });
    m_upSupl = chip(QStringLiteral("Supliment"), QStringLiteral("clUpperSupliment"), toggleCss);
    connect(m_upSupl, &QPushButton::clicked, this, [this](bool on) {
        m_upperSupliment = on;
        CertPrefs::setUpperSupliment(on);
    });
    up->addWidget(m_upCert);
    up->addWidget(m_upSupl);
    up->addWidget(plainLabel(QStringLiteral("Bifat = tot cu litere mari. Nebifat = așa cum sunt dactilografiate."),
                             AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;"))));
    up->addStretch();
    tl->addLayout(up);
    frame()->addWidget(top);

    // The thin bar keeps its room so nothing moves when an operation starts.
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("clBusy"));
    // Equal limits of 0 make Qt show a moving bar without a percentage, as the length of an
    // operation is not known.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(3);
    QSizePolicy sp = m_progress->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(sp);
    m_progress->setVisible(false);
    frame()->addWidget(m_progress);
    addBody();

    // Restores the saved choices. setChecked() does not emit clicked(), so the handlers above do
    // not write the same values back.
    m_upperCertificat = CertPrefs::getUpperCertificat();
    m_upperSupliment = CertPrefs::getUpperSupliment();
    m_upCert->setChecked(m_upperCertificat);
    m_upSupl->setChecked(m_upperSupliment);
    // The first refresh and the load come last, because refreshTop() uses m_import and m_progress
    // without a null check and both must exist by then.
    refresh();
    _load();
}

CertLingvisticListaScreen::~CertLingvisticListaScreen() = default;

// Supplies the request for the register frame. The subtype is read at the moment of the call, so
// it has to be set before a load is started.
QCoro::Task<json::object> CertLingvisticListaScreen::listRequest(ApiService &api, qint64 an, const std::optional<QString> &session)
{
    return api.certLingListaVerificata(an, m_subtip, session);
}

// Takes over an accepted answer: first the names of the printed fields, then the register computed
// from the rows and those names. This order is needed because Registru::din() receives the names.
void CertLingvisticListaScreen::listLoaded(const json::object &answer)
{
    // Cleared first, so an answer without "campuri_print" leaves an empty list and not the fields
    // of the previous subtype.
    m_campuriPrint.clear();
    if (const json::array *a = jr::arrayAt(answer, "campuri_print"))
        for (const json::value &k : *a)
            m_campuriPrint << jr::text(&k);
    m_reg = Competente::Registru::din(rows(), m_campuriPrint);
}

// Derives the look of the whole upper part from the current state: subtype, status filter, counts
// and busy flag. Handlers change the state and leave the widgets to this method, which also locks
// import and filters during an operation.
void CertLingvisticListaScreen::refreshTop()
{
    for (QPushButton *c : m_subtipChips) {
        c->setChecked(c->property("subtip").toString() == m_subtip);
        c->setEnabled(!busy());
    }
    m_import->setEnabled(!busy());
    // Same order as the status table in the constructor. With 10 records, 6 ready, 3 incomplete
    // and 1 unresolved the captions end in (10), (6), (3) and (1), whichever filter is on.
    const int counts[] = {m_reg.total(), m_reg.nrGata, m_reg.nrIncomplet, m_reg.nrManual};
    for (int i = 0; i < m_statusChips.size(); ++i) {
        QPushButton *b = m_statusChips[i];
        const int f = b->property("filtru").toInt();
        // Status 0 is a real filter, so "no filter" is tested as an empty optional and not as
        // zero. An empty optional equals no number, so only the "all" button is selected then.
        const bool sel = f < 0 ? !m_filtruStatus : m_filtruStatus == f;
        const QColor c = b->property("culoare").value<QColor>();
        b->setText(b->property("eticheta").toString() + QStringLiteral(" (%1)").arg(counts[i]));
        b->setProperty("selectat", sel);
        // The selected button gets a pale fill of its own colour, with the full colour for text
        // and border; the others share one neutral style.
        b->setStyleSheet(sel ? QStringLiteral("QPushButton { background: %1; color: %2; font-weight: bold; border: 1px solid %2; "
                                              "border-radius: 14px; padding: 4px 12px; }"
                                              "QPushButton:focus { border-width: 2px; }")
                                   .arg(rgba(c, 0.18), c.name())
                             : AppTheme::css(QStringLiteral("QPushButton { background: {white}; color: {text}; border: 1px solid {border}; "
                                                            "border-radius: 14px; padding: 4px 12px; }"
                                                            "QPushButton:disabled { color: {textHint}; }"
                                                            "QPushButton:focus { border: 2px solid {primaryLight}; }")));
        b->setEnabled(!busy());
    }
    m_progress->setVisible(busy());
}

// Builds the widget of one record. The row is an index into m_reg, where rows, status and lipsa
// run in parallel, so the three reads with the same index describe the same certificate.
QWidget *CertLingvisticListaScreen::card(int row)
{
    const json::object &r = m_reg.rows[row];
    const int status = m_reg.status[row];
    const bool manual = Competente::manual(r);
    QHBoxLayout *l = nullptr;
    QFrame *c = cardFrame(row, QStringLiteral("clRand"),
                          AppTheme::css(QStringLiteral("QFrame#clRand { background: {white}; border-bottom: 1px solid {divider}; }")),
                          QMargins(14, 4, 10, 4), l);
    auto *avatar = new Label;
    avatar->setObjectName(manual ? QStringLiteral("clAvatarManual") : QStringLiteral("clAvatar"));
    avatar->setFixedSize(36, 36);
    avatar->setAlignment(Qt::AlignCenter);
    // A record still to be linked by hand gets the warning colour and a question mark in place of
    // the category's colour and the usual badge.
    const QColor ac = manual ? AppTheme::warning : QColor::fromRgba(m_cat.culoare);
    avatar->setStyleSheet(QStringLiteral("background: %1; border-radius: 18px;").arg(ac.name()));
    avatar->setPixmap(Icons::pixmap(manual ? QStringLiteral("clQuestion") : QStringLiteral("verified"), Qt::white, 20));
    l->addWidget(avatar);
    auto *text = Layouts::vbox(nullptr, 2);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(plainLabel(Competente::numeAfisat(r), QStringLiteral("font-weight: 600; font-size: 11pt;"),
                                   QStringLiteral("clRandTitlu")));
    const Competente::Pill p = Competente::pill(status);
    QLabel *pill = plainLabel(p.text,
                              QStringLiteral("background: %1; color: %2; border-radius: 9px; padding: 1px 8px; "
                                             "font-size: 8pt; font-weight: 600;")
                                  .arg(QColor::fromRgba(p.fundal).name(), QColor::fromRgba(p.culoare).name()),
                              QStringLiteral("clPill"));
    // Pill captions may hold symbols outside the ordinary text font; the subtitle gets the same
    // font further down for its warning sign.
    pill->setFont(emojiFont(pill->font()));
    pill->setProperty("status", status);
    // The tooltip combines the status with the record's entry in lipsa, so it can say more than
    // the short pill.
    pill->setToolTip(Competente::pillTooltip(status, m_reg.lipsa[row]));
    titleRow->addWidget(pill);
    titleRow->addStretch();
    text->addLayout(titleRow);
    // Only the parts that exist are joined, so no separator is left hanging. Class "XII A" and
    // level "B2" give "clasa XII A · B2", followed by the CNP part if there is one.
    QStringList parts;
    const QString clasa = Competente::v(r, "clasa");
    if (!clasa.isEmpty())
        parts << QStringLiteral("clasa ") + clasa;
    const QString nivel = Competente::v(r, "nivel");
    if (!nivel.isEmpty())
        parts << nivel;
    const QString cnp = Competente::v(r, "cnp");
    // A manual record shows the warning whatever its CNP field holds. Otherwise the number appears
    // only if it passes cnp13(); one that does not is left out of the line.
    if (manual)
        parts << QStringLiteral("⚠ fără CNP (leagă elevul)");
    else if (Competente::cnp13(cnp))
        parts << QStringLiteral("CNP ") + cnp;
    QLabel *sub = plainLabel(parts.join(QStringLiteral(" · ")),
                             AppTheme::css(QStringLiteral("color: {textBody}; font-size: 9pt;")),
                             QStringLiteral("clRandSubtitlu"));
    sub->setFont(emojiFont(sub->font()));
    text->addWidget(sub);
    l->addLayout(text, 1);

    // The handlers keep the row number, not the record, and look the record up when clicked. That
    // is why the actions check the row against m_reg again.
    addCardActions(l,
                   {
                       {"", "clLink", "clLega", manual ? "Leagă elevul" : "Re-leagă / schimbă elevul",
                        manual ? AppTheme::warningDark : AppTheme::blueGrey, false, [this, row] { _legaElev(row); }},
                       {"", "clEdit", "clEditeaza", "Editează", AppTheme::primary, false, [this, row] { _editeaza(row); }},
                       {"", "printer", "clPrint", "Certificat (overprint) — preview/calibrare/tipărire",
                        AppTheme::indigo, false, [this, row] { _certificatPrint(row); }},
                       {"", "document", "clSupliment", "Supliment descriptiv", AppTheme::teal, false,
                        [this, row] { _supliment(row); }},
                       {"", "clDelete", "clSterge", "Șterge", AppTheme::error, false, [this, row] { _sterge(row); }},
                   });
    return c;
}

// Sets the subtype before the session filter is touched, since listRequest() reads m_subtip. The
// session is reset because it was chosen within the previous subtype's list.
void CertLingvisticListaScreen::alegeSubtip(const QString &id)
{
    m_subtip = id;
    setSessionFilter(std::nullopt);
}

// An empty text and no choice both mean all sessions, so the rest of the code has a single form
// for "no filter".
void CertLingvisticListaScreen::alegeSesiune(const std::optional<QString> &s)
{
    setSessionFilter(s && !s->isEmpty() ? s : std::nullopt);
}

// Filters what is already loaded and sends no request. An empty optional shows all records again.
void CertLingvisticListaScreen::setFiltruStatus(std::optional<int> f)
{
    m_filtruStatus = f;
    refresh();
}

// Goes through the reminder about the common data, the choice of file, the upload and the reload.
// Each way out before the upload happens before setBusy(true), so it has no busy state to undo.
QCoro::Task<void> CertLingvisticListaScreen::_import()
{
    // The dialogs below run while the application goes on handling events, so the screen may be
    // gone when they return; self tells whether members can still be used.
    QPointer<CertLingvisticListaScreen> self(this);
    const std::optional<int> choice =
        askBeforeImport(500,
                        QStringLiteral("„Date comune\" (președintele comisiei, durata, anul, localitate/județ studii etc.) se copiază în fiecare "
                                       "certificat LA IMPORT. Verifică-le întâi (butonul ⚙ Date comune).\n\nLe poți aplica oricând și ulterior, "
                                       "la toți, din „Date comune → Salvează + aplică la toți\"."),
                        QStringLiteral("Deschide Date comune"));
    // A dismissed question counts the same as the answer 0: nothing is imported.
    if (!self || !choice || *choice == 0)
        co_return;
    if (*choice == 1) {
        // Answer 1 opens the common data instead of importing. The import does not continue
        // afterwards; the user starts it again once the data are right.
        auto comune = _dateComune();
        co_await std::move(comune);
        co_return;
    }
    // The file filter also offers .xls, so that someone with an old file can pick it and get the
    // explanation below.
    const std::optional<PickedFile> f = Dialogs::pickFile(this, QStringLiteral("Alege fișierul de competențe"),
                                                          QStringLiteral("Excel (*.xlsx *.xls)"));
    if (!self || !f)
        co_return;
    const QString name = f->name.isEmpty() ? QFileInfo(f->path).fileName() : f->name;
    const int dot = int(name.lastIndexOf(u'.'));
    // Only the text after the last dot counts, in any letter case: "note.XLS" is stopped here,
    // while "note.xlsx" and a name without a dot go on.
    if (dot >= 0 && name.mid(dot + 1).toLower() == QLatin1String("xls")) {
        Dialogs::warning(this, QStringLiteral("Format .xls vechi"),
                         QStringLiteral("Fișierul este în format .xls (vechi, binar). Importul acceptă doar .xlsx.\n\n"
                                        "Deschide fișierul în Excel → Fișier → Salvează ca → „Excel Workbook (*.xlsx)\", "
                                        "apoi reîncarcă fișierul .xlsx rezultat."),
                         QStringLiteral("Am înțeles"));
        co_return;
    }
    const std::optional<QByteArray> bytes = readPicked(*f);
    if (!bytes || bytes->isEmpty())
        co_return;
    setBusy(true);
    // The content is sent as text. Base64 makes four characters of every three bytes, so a file of
    // 3 MB becomes about 4 MB.
    const QString b64 = QString::fromLatin1(bytes->toBase64());
    // Year, session and subtype are fixed before the wait, so the whole import uses the values
    // that were current when it was sent.
    const qint64 an = idAn();
    const QString sesiune = sessionToWrite();
    const QString subtip = m_subtip;
    ApiService *api = &this->api();
    // No request counter is passed, unlike in the student search, where a newer query replaces an
    // older one.
    auto request = LatestRequest::guard(this, nullptr, [api, b64, an, sesiune, subtip] {
        return api->certLingImport(b64, an, sesiune, subtip);
    });
    const auto r = co_await std::move(request);
    // An empty result ends the method without touching the screen, not even its busy flag.
    if (!r)
        co_return;
    if (r->ok()) {
        const json::object &d2 = *r->value;
        // The list is reloaded before the summary is shown, so the message and the rows agree. The
        // reload is another wait, hence the new check of self; d2 stays valid because r lives in
        // the coroutine.
        auto reload = _load();
        co_await std::move(reload);
        if (!self)
            co_return;
        const qint64 nematch = jr::toInt(d2, "nematch");
        // The third part appears only when something was not matched. Counts of 12, 3 and 2 give
        // "Import: 12 adăugate, 3 duplicate, 2 fără potrivire (rezolvă manual mai jos)."; with 0
        // unmatched the text ends after "duplicate".
        bar()->showSuccess(
            QStringLiteral("Import: %1 adăugate, %2 duplicate").arg(jr::toInt(d2, "inserati")).arg(jr::toInt(d2, "duplicate"))
            + (nematch > 0 ? QStringLiteral(", %1 fără potrivire (rezolvă manual mai jos)").arg(nematch) : QString()) + u'.');
    } else {
        bar()->showError(QStringLiteral("Eroare import: ") + ServerText::capped(r->failure));
    }
    setBusy(false);
}

// Deletes one certificate after a confirmation and then reloads the list, so the counts and row
// numbers are computed anew and not patched in place.
QCoro::Task<void> CertLingvisticListaScreen::_sterge(int row)
{
    if (row < 0 || row >= m_reg.rows.size())
        co_return;
    // A copy, not a reference: a load that finishes while the question is open replaces m_reg, and
    // the record deleted must be the one named in the question.
    const json::object r = m_reg.rows[row];
    if (!Dialogs::confirm(this, QStringLiteral("Ștergere certificat"),
                          QStringLiteral("Ștergi certificatul pentru ") + Competente::v(r, "nume") + u' '
                              + Competente::v(r, "prenume") + u'?',
                          QStringLiteral("Da, șterge"), QStringLiteral("Nu"), true))
        co_return;
    setBusy(true);
    QPointer<CertLingvisticListaScreen> self(this);
    const qint64 id = Competente::idOf(r);
    const QString subtip = m_subtip;
    ApiService *api = &this->api();
    auto del = LatestRequest::guard(this, nullptr, [api, id, subtip] { return api->certLingSterge(id, subtip); });
    const auto res = co_await std::move(del);
    if (!res)
        co_return;
    // Success has no message of its own, as the row disappears with the reload. A refusal leaves
    // the list as it is and shows the server's text.
    if (res->ok()) {
        auto reload = _load();
        co_await std::move(reload);
        if (!self)
            co_return;
    } else {
        bar()->show(MessageBar::Level::Info, ServerText::capped(res->failure));
    }
    setBusy(false);
}

// Fetches the supplement's data for one record and hands them to the PDF service. The screen stays
// busy until the preview call has finished or failed.
QCoro::Task<void> CertLingvisticListaScreen::_supliment(int row)
{
    if (row < 0 || row >= m_reg.rows.size())
        co_return;
    setBusy(true);
    QPointer<CertLingvisticListaScreen> self(this);
    // Id, subtype and the capitals choice are taken before the wait, so changing a toggle
    // meanwhile does not affect this supplement.
    const qint64 id = Competente::idOf(m_reg.rows[row]);
    const QString subtip = m_subtip;
    const bool upper = m_upperSupliment;
    ApiService *api = &this->api();
    auto get = LatestRequest::guard(this, nullptr, [api, id, subtip] { return api->certLingSuplimentData(id, subtip); });
    const auto res = co_await std::move(get);
    if (!res)
        co_return;
    if (!res->ok()) {
        bar()->showError(ServerText::capped(res->failure));
        setBusy(false);
        co_return;
    }
    const json::object &d = *res->value;
    // An absent "cap3" stays an empty optional, so the service can tell it from a grid that is
    // present but empty. The other two parts fall back to an empty object and an empty array.
    std::optional<json::object> grila;
    if (const json::object *g = jr::objectAt(d, "cap3"))
        grila = *g;
    const json::object certificat = jr::objectAt(d, "certificat") ? *jr::objectAt(d, "certificat") : json::object();
    const json::array competente = jr::arrayAt(d, "competente") ? *jr::arrayAt(d, "competente") : json::array();
    // The error text is only stored in the handler and shown after self is checked, because the
    // message bar belongs to a screen that may have closed during the generation.
    std::optional<QString> failure;
    try {
        auto gen = CertLingvisticSuplimentService::genereazaSiPreview(grila, certificat, competente, QPointer<QWidget>(this), upper);
        co_await std::move(gen);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (failure)
        bar()->showError(ServerText::capped(*failure));
    setBusy(false);
}

// Sends no request: the loaded record goes to the print screen with the subtype, which the factory
// in installCompetente() requires along with the row.
void CertLingvisticListaScreen::_certificatPrint(int row)
{
    if (row < 0 || row >= m_reg.rows.size())
        return;
    pushPrint(route, printKey, m_reg.rows[row], {{QStringLiteral("subtip"), m_subtip}});
}

// Opens the editor for the subtype selected now, not for a record. With an empty subtype the
// factory in installCompetente() returns no screen.
void CertLingvisticListaScreen::deschideCap3()
{
    QVariantMap extra;
    extra.insert(QStringLiteral("subtip"), m_subtip);
    Router::instance()->pushScreen(route, cap3Key, extra);
}
