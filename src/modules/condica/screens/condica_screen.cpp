// The register screen. The lists load once, together; a failed load leaves
// them empty without a word (the print then asks for a level). Once the
// document has arrived it is written and opened even when the screen has
// closed meanwhile; only the notices wait for a screen to show them on.
#include "modules/condica/screens/condica_screen.h"

#include "core/clock.h"
#include "core/session/app_context.h"
#include "documents/server_document.h"
#include "documents/server_document_file.h"
#include "modules/condica/condica_api.h"
#include "modules/condica/condica_documente.h"
#include "modules/condica/screens/condica_common.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

CondicaScreen::CondicaScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("condicaScreen"));
    // A plain QWidget subclass does not paint a style sheet background by itself; this attribute
    // makes it.
    setAttribute(Qt::WA_StyledBackground, true);
    AppTheme::setRole(this, "screenBackground");
    // The period: the last 30 days up to the moment the screen opened.
    const QDateTime now = Clock::now();
    m_stop = now.date();
    // 2592000 seconds are 30 days of 86400: opened on 30 June at 10:00, the period runs from 31
    // May to 30 June.
    m_start = now.addSecs(-2592000).date();

    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Condică de Prezență")));
    CondicaUi::paginaAjutor(this);

    // refresh() picks pages by number: the loading page must be added first, as 0, and the form
    // second, as 1.
    m_body = new QStackedWidget;
    auto *loading = new QWidget;
    auto *ll = new QVBoxLayout(loading);
    auto *thin = new QProgressBar;
    thin->setObjectName(QStringLiteral("condicaListeProgres"));
    thin->setRange(0, 0);
    thin->setTextVisible(false);
    thin->setMaximumHeight(4);
    ll->addWidget(thin);
    ll->addStretch();
    m_body->addWidget(loading);

    auto *form = new QWidget;
    auto *fl = Layouts::vbox(form, {16, 16, 16, 16}, 14);
    auto *row = new QWidget;
    auto *flow = new FlowLayout(row, 16);
    m_dataStart = new DateField(QStringLiteral("Data start"), QStringLiteral("dd.MM.yyyy"));
    m_dataStop = new DateField(QStringLiteral("Data stop"), QStringLiteral("dd.MM.yyyy"));
    m_dataStart->setObjectName(QStringLiteral("condicaDataStart"));
    m_dataStop->setObjectName(QStringLiteral("condicaDataStop"));
    for (DateField *d : {m_dataStart, m_dataStop}) {
        d->setRange(QDate(2018, 1, 1), QDate(2030, 1, 1));
        d->setMinimumWidth(180);
        flow->addWidget(d);
    }
    // Both fields get their range before their date, and the handlers are connected after it, so
    // they only report later changes; m_start and m_stop already hold these values.
    m_dataStart->setDate(m_start);
    m_dataStop->setDate(m_stop);
    // Start and stop are not compared: the server decides what a period holds.
    connect(m_dataStart, &DateField::dateChanged, this, [this](const QDate &d) { m_start = d; });
    connect(m_dataStop, &DateField::dateChanged, this, [this](const QDate &d) { m_stop = d; });
    m_niveluriBox = new QComboBox;
    m_niveluriBox->setObjectName(QStringLiteral("condicaNivel"));
    m_niveluriBox->setMinimumWidth(220);
    // activated fires for a choice by the user, not for changes made in code, so clearing and
    // refilling the box in fillLists leaves m_nivel as it was.
    connect(m_niveluriBox, &QComboBox::activated, this,
            [this](int i) { m_nivel = m_niveluriBox->itemData(i).toString(); });
    flow->addWidget(captioned(QStringLiteral("Nivelul de învățământ"), m_niveluriBox, {.spacing = 4, .buddy = false}));
    m_director = new QLineEdit;
    m_director->setObjectName(QStringLiteral("condicaDirector"));
    m_director->setMinimumWidth(240);
    flow->addWidget(captioned(QStringLiteral("Director"), m_director, {.spacing = 4, .buddy = false}));
    fl->addWidget(row);

    m_structuriBox = new QComboBox;
    m_structuriBox->setObjectName(QStringLiteral("condicaStructura"));
    m_structuriBox->setMinimumWidth(320);
    // The width follows the 30 characters set below and not the longest entry, so a long name
    // cannot stretch the form.
    m_structuriBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_structuriBox->setMinimumContentsLength(30);
    auto *sr = new QHBoxLayout;
    sr->addWidget(captioned(QStringLiteral("Structura școlară"), m_structuriBox, {.spacing = 4, .buddy = false}));
    sr->addStretch();
    fl->addLayout(sr);

    auto *buttons = Layouts::hbox(nullptr, 12);
    m_printCadre = new QPushButton(Icons::icon(QStringLiteral("printer"), Qt::white), QStringLiteral("Print Cadre Didactice"));
    m_printCadre->setObjectName(QStringLiteral("condicaPrintCadre"));
    m_printAuxiliar = new QPushButton(Icons::icon(QStringLiteral("printer"), Qt::white),
                                      QStringLiteral("Print Auxiliar / Nedidactic"));
    m_printAuxiliar->setObjectName(QStringLiteral("condicaPrintAuxiliar"));
    for (QPushButton *b : {m_printCadre, m_printAuxiliar}) {
        b->setMinimumHeight(44);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    connect(m_printCadre, &QPushButton::clicked, this, [this] { _print(QStringLiteral("cadre")); });
    connect(m_printAuxiliar, &QPushButton::clicked, this, [this] { _print(QStringLiteral("auxiliar")); });
    fl->addLayout(buttons);

    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("condicaProgres"));
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(6);
    fl->addWidget(m_progress);
    m_statusLabel = plainLabel(QString(), QString(), QStringLiteral("condicaStatus"));
    AppTheme::setRole(m_statusLabel, "secondaryText");
    fl->addWidget(m_statusLabel);
    fl->addStretch();
    m_body->addWidget(form);
    outer->addWidget(m_body, 1);
    outer->addWidget(m_bar);

    auto *bottom = new QFrame;
    bottom->setObjectName(QStringLiteral("condicaBottom"));
    bottom->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#condicaBottom { background: {white}; border-top: 1px solid {divider}; }")));
    auto *bl = Layouts::hbox(bottom, {16, 8, 16, 8});
    bl->addStretch();
    auto *exit = new QPushButton(QStringLiteral("Ieșire"));
    exit->setObjectName(QStringLiteral("condicaIesire"));
    AppTheme::setRole(exit, "secondary");
    connect(exit, &QPushButton::clicked, this, &CondicaUi::inapoi);
    bl->addWidget(exit);
    outer->addWidget(bottom);

    refresh();
    // Comes last because it calls refresh(), which touches the widgets made above.
    loadLists();
}

// Fills both lists or neither. m_loadingLists keeps the form hidden until the answers are in, and
// comes down on failure too, so the form then appears with its lists empty.
QCoro::Task<void> CondicaScreen::loadLists()
{
    m_loadingLists = true;
    refresh();
    ApiService *api = &m_ctx.api();
    using Lists = std::pair<json::array, json::array>;
    auto request = LatestRequest::guard(this, &m_loads, [api]() -> QCoro::Task<Lists> {
        // Both asked at once; the first failure stands for the load.
        auto niveluri = api->getNiveluri();
        auto structuri = api->getStructuri();
        std::exception_ptr failure;
        json::array n;
        json::array s;
        // Each task gets its own try so that the second is still awaited when the first has
        // failed. Leaving early would drop a request that is already running.
        try {
            n = co_await std::move(niveluri);
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            s = co_await std::move(structuri);
        } catch (...) {
            // Keeps the error of the first list awaited when both fail.
            if (!failure)
                failure = std::current_exception();
        }
        if (failure)
            std::rethrow_exception(failure);
        co_return Lists(std::move(n), std::move(s));
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_loadingLists = false;
    if (r->ok()) {
        m_niveluri = jr::objects(r->value->first);
        m_structuri = jr::objects(r->value->second);
        // The first level becomes the default only while none is chosen; with an empty list
        // m_nivel stays unset, and printTask refuses to start.
        if (!m_niveluri.isEmpty() && !m_nivel)
            m_nivel = jr::text(m_niveluri.first(), "nivel_inv");
        fillLists();
    }
    refresh();
}

void CondicaScreen::fillLists()
{
    m_niveluriBox->clear();
    for (const json::object &n : m_niveluri) {
        const QString t = jr::text(n, "nivel_inv");
        m_niveluriBox->addItem(t, t);
    }
    // findData gives -1 for a level that is not listed, which leaves the box with nothing
    // selected.
    if (m_nivel)
        m_niveluriBox->setCurrentIndex(m_niveluriBox->findData(*m_nivel));
    m_structuriBox->clear();
    // An invalid QVariant marks the choice of all: printTask turns it into no structure at all. A
    // structure listed with id 0 carries a valid value and is sent as 0, so the two stay apart.
    m_structuriBox->addItem(QStringLiteral("(Toate structurile)"), QVariant());
    for (const json::object &s : m_structuri) {
        // An id that is not a number lists as 0, and 0 is what is sent for it.
        bool ok = false;
        const qint64 id = jr::text(s, "id_structura").toLongLong(&ok);
        m_structuriBox->addItem(jr::text(s, "denumire"), QVariant::fromValue(ok ? id : qint64(0)));
    }
}

// Maps m_loadingLists, m_printing and m_status onto the widgets; call it after changing one of
// them. The rest of the form stays usable during a print; only the two buttons are blocked.
void CondicaScreen::refresh()
{
    m_body->setCurrentIndex(m_loadingLists ? 0 : 1);
    m_printCadre->setEnabled(!m_printing);
    m_printAuxiliar->setEnabled(!m_printing);
    m_progress->setVisible(m_printing);
    m_statusLabel->setVisible(m_printing);
    m_statusLabel->setText(m_status);
}

void CondicaScreen::_print(const QString &tip)
{
    // The flag goes up inside printTask before its first wait, so a second call finds it set and
    // no two prints overlap.
    if (!m_printing)
        printTask(tip);
}

// Checks what the request needs, fetches the document, then saves and opens it. tip is taken by
// value because the coroutine goes on after the caller's string is gone; a reference would dangle
// after the first wait.
QCoro::Task<void> CondicaScreen::printTask(QString tip)
{
    const std::optional<UserSession> session = m_ctx.auth().state().session;
    if (!session) {
        m_bar->showError(QStringLiteral("Sesiune expirată."));
        co_return;
    }
    const AnScolarState an = m_ctx.anScolar().state();
    if (an.idSelectat <= 0) {
        m_bar->showWarning(QStringLiteral("Selectați anul școlar."));
        co_return;
    }
    if (!m_nivel || m_nivel->isEmpty()) {
        m_bar->showWarning(QStringLiteral("Selectați nivelul de învățământ."));
        co_return;
    }
    // Raised only after the checks, so their early returns have nothing to undo.
    m_printing = true;
    m_status = QStringLiteral("Se generează condica...");
    refresh();

    ApiService *api = &m_ctx.api();
    // The fields show dd.MM.yyyy, but the request takes the year first: 5 March 2024 goes out as
    // 2024-03-05.
    const QString start = m_start.toString(QStringLiteral("yyyy-MM-dd"));
    const QString stop = m_stop.toString(QStringLiteral("yyyy-MM-dd"));
    const QString director = m_director->text(); // as typed, blanks included
    const QString nivel = *m_nivel;
    const QVariant s = m_structuriBox->currentData();
    const std::optional<qint64> structura = s.isValid() ? std::optional<qint64>(s.toLongLong()) : std::nullopt;
    const qint64 idAn = an.idSelectat, unit = session->idUnitate;
    const QString name = Condica::numeCondica(tip, an.anSelectat, session->cod);

    // The request and the file name work on copies taken above. The fields stay open during the
    // wait, and a date changed then does not affect this document.
    auto request = LatestRequest::guard(this, nullptr, [=] {
        return Condica::Api(*api).pdfBytes(start, stop, director, idAn, structura, unit, nivel, tip);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return; // closed before the document came: nothing is written
    // The guard covered only the wait for the document. Saving waits again, and the screen may
    // close during it, so this pointer is tested before m_bar or a flag is touched.
    QPointer<CondicaScreen> self(this);
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare generare: ") + r->failure);
    } else if (!ServerDocument::isPdfHeader(*r->value)) {
        // An answer without a PDF header is read as no data for the period, not as an error, and
        // nothing is saved.
        m_bar->showWarning(QStringLiteral("Nu s-au găsit date pentru intervalul și nivelul selectat."));
    } else {
        auto step = CondicaUi::salveazaSiDeschide(name, *r->value);
        const CondicaUi::Salvare salvare = co_await std::move(step);
        if (!self)
            co_return;
        // Three outcomes: not saved shows the failure, saved but not opened shows a notice about
        // opening it by hand, and saved and opened says nothing here.
        if (!salvare.saved)
            m_bar->showError(QStringLiteral("Eroare generare: ") + salvare.failure);
        else if (!salvare.saved->opened)
            m_bar->showWarning(CondicaUi::deschidetiManual(*salvare.saved));
    }
    // All three branches meet here, so the buttons return after an error too.
    m_printing = false;
    m_status.clear();
    refresh();
}
