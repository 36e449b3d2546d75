// See cataloage_screen.h. The class selection, the student list and the
// check are not guarded by the layer; their answers are matched to the
// class selected when they started. Work that ends after the screen closed
// changes and shows nothing.
#include "modules/cataloage/screens/cataloage_screen.h"

#include "core/net/api_service.h"
#include "core/net/log_text.h"
#include "core/net/server_link.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "documents/server_document.h"
#include "modules/cataloage/cataloage_api.h"
#include "platform/desktop.h"
#include "documents/server_document_file.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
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

#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using Cataloage::Exista;

namespace {

// Lets the user pick a class, see its students and the state of its stored catalogue, and have
// that catalogue generated or downloaded and opened. Picking a class loads its students, and a
// successful load starts the status check, whose answer is kept in m_stare. The steps store their
// results in members and call refresh(), which redraws the screen from them. m_stare decides
// whether viewing is possible and whether generating asks first, while m_working bars a change of
// class or a second job until the running one ends.
enum Nivel { Rosu, Portocaliu, Verde };

QString idText(const json::object &c) { return jr::text(c, "id_clasa_siiir"); }

QPushButton *viewButton(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setFixedHeight(48);
    // Two side by side share the column's 270 whatever the theme's button width.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return b;
}

} // namespace

// The widgets, the layer included, must exist before the first refresh(), which uses them without
// null checks. _loadClase() comes last and its task is not kept: the coroutine goes on by itself
// after the constructor has returned.
CataloageScreen::CataloageScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_claseModel(new QStandardItemModel(this))
    , m_eleviModel(new QStandardItemModel(this))
{
    QVBoxLayout *root = screenRoot(this, QStringLiteral("cataloageScreen"));
    root->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Tipărire catalog")));
    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("catBar"));
    root->addWidget(m_bar);

    auto *body = new QWidget;
    auto *cols = Layouts::hbox(body, {12, 12, 12, 12}, 10);

    // The selected class: the primary blue at 13 % opacity.
    ClassStudentPanels::Look look;
    look.prefix = QStringLiteral("cat");
    look.claseCss = AppTheme::css(QStringLiteral(
        "QListView { background: {white}; font-size: 11pt; outline: none; } QListView::item { padding: 7px 10px; color: {text}; "
        "border-bottom: 1px solid {divider}; } QListView::item:selected { background: rgba(21, 101, 192, 33); color: {text}; }"));
    look.claseGol = greyNote(QString(), QStringLiteral("catClaseGol"));
    look.eleviRowHeight = 30;
    look.eleviCss = AppTheme::css(QStringLiteral("QTableView { background: {white}; alternate-background-color: {surfaceMuted}; font-size: 11pt; } "
                                                 "QTableView::item { padding: 0 6px; color: {text}; }"));
    look.eleviGol = greyNote(QStringLiteral("Niciun elev găsit."), QStringLiteral("catEleviGol"));
    m_lists.build(cols, look, m_claseModel, m_eleviModel);
    connect(m_lists.claseLista, &QListView::clicked, this, [this](const QModelIndex &i) { _selectClasa(i.row()); });
    // Activation covers the keyboard, which sends no click. Where the platform activates on a
    // single click, both signals can arrive for one press; the second call simply starts the same
    // selection again.
    connect(m_lists.claseLista, &QListView::activated, this, [this](const QModelIndex &i) { _selectClasa(i.row()); });
    m_lists.eleviLista->horizontalHeader()->setStretchLastSection(true);
    m_lists.eleviLista->setAlternatingRowColors(true);
    m_lists.eleviLista->setFocusPolicy(Qt::NoFocus);

    cols->addWidget(buildDreapta());
    root->addWidget(body, 1);

    // The layer over the whole screen while a generation or a download runs.
    m_layer = new WorkLayer(this, QStringLiteral("catLayer"), QStringLiteral("Poate dura câteva secunde."));

    refresh();
    _loadClase();
}

// Creates the right column and fills the member pointers that refresh() works on. Texts that
// depend on the class, button colours and enabled states are left out here because refresh() sets
// them, so a change to those belongs there.
QWidget *CataloageScreen::buildDreapta()
{
    auto *col = new QWidget;
    col->setFixedWidth(270);
    auto *v = Layouts::vbox(col, {0, 0, 0, 0}, 10);

    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("catCard"));
    card->setStyleSheet(AppTheme::css(
        QStringLiteral("QFrame#catCard { background: {white}; border: 1px solid {primaryLight}; border-radius: 8px; }")));
    auto *cv = Layouts::vbox(card, {12, 10, 12, 10}, 4);
    m_cardNume = plainLabel(QString(), QStringLiteral("font-size: 13pt; font-weight: bold;"), QStringLiteral("catCardNume"));
    m_cardNume->setWordWrap(true);
    cv->addWidget(m_cardNume);
    m_cardInfo = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {textBody}; font-size: 10pt;")),
                            QStringLiteral("catCardInfo"));
    m_cardInfo->setWordWrap(true);
    cv->addWidget(m_cardInfo);
    m_stareRand = new QWidget;
    auto *sr = Layouts::hbox(m_stareRand, {0, 4, 0, 0}, 6);
    m_stareSpinner = new Spinner(16);
    sr->addWidget(m_stareSpinner);
    m_stareIcon = new Label;
    sr->addWidget(m_stareIcon);
    m_stareText = plainLabel(QString(), QString(), QStringLiteral("catStare"));
    m_stareText->setWordWrap(true);
    sr->addWidget(m_stareText, 1);
    cv->addWidget(m_stareRand);
    m_stareData = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")),
                             QStringLiteral("catStareData"));
    cv->addWidget(m_stareData);
    m_card = card;
    v->addWidget(card);

    m_genereaza = new QPushButton;
    m_genereaza->setObjectName(QStringLiteral("catGenereaza"));
    m_genereaza->setFixedHeight(52);
    m_genereazaSpinner = new Spinner(18, Qt::white, m_genereaza);
    // Placed by hand as a child of the button, outside any layout: (52 - 18) / 2 = 17 centres it
    // vertically. It ends at x = 14 + 18 = 32, and the leading blanks of the working text in
    // refresh() make room for it. A new button height or spinner size needs new numbers here.
    m_genereazaSpinner->move(14, 17);
    m_genereazaSpinner->hide();
    connect(m_genereaza, &QPushButton::clicked, this, [this] { _genereazaTot(); });
    v->addWidget(m_genereaza);

    auto *vizRand = Layouts::hbox(nullptr, 8);
    m_vizA4 = viewButton(QStringLiteral("Vizualizare A4"), QStringLiteral("catVizA4"));
    m_vizA3 = viewButton(QStringLiteral("Vizualizare A3"), QStringLiteral("catVizA3"));
    connect(m_vizA4, &QPushButton::clicked, this, [this] { _vizualizeazaPdf(); });
    connect(m_vizA3, &QPushButton::clicked, this, [this] { _vizualizeazaPdf(Cataloage::a3); });
    vizRand->addWidget(m_vizA4);
    vizRand->addWidget(m_vizA3);
    v->addLayout(vizRand);
    v->addStretch();

    QPushButton *iesire = exitButton(QStringLiteral("catIesire"));
    iesire->setFixedHeight(44);
    iesire->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: {darkRed}; color: white; border: none; "
                                                       "border-radius: 6px; font-size: 11pt; }")));
    v->addWidget(iesire);
    return col;
}

qint64 CataloageScreen::idAn() const { return m_ctx.anScolar().state().idSelectat; }

QString CataloageScreen::numeClasa() const { return m_clasa ? jr::text(*m_clasa, "denumire_clasa") : QString(); }

// The level is one of the Nivel values; a number other than Rosu or Portocaliu is shown as
// success.
void CataloageScreen::_snack(const QString &text, int level)
{
    const MessageBar::Level l = level == Rosu         ? MessageBar::Level::Error
                                : level == Portocaliu ? MessageBar::Level::Warning
                                                      : MessageBar::Level::Success;
    m_bar->show(l, text, 3000);
}

// Switching off drops the text as well, so the next job cannot start with the words of the last
// one. Every early return after setWorking(true) must come back here with false while the screen
// still exists, or the layer stays up and the buttons stay disabled.
void CataloageScreen::setWorking(bool on, const QString &text)
{
    m_working = on;
    m_workingText = on ? text : QString();
    refresh();
}

// Redraws everything from the members and starts no request, so it can be called after any change
// of state. Callers set all the members that belong together first, because a call in between
// would draw a mix of old and new state.
void CataloageScreen::refresh()
{
    // Classes.
    if (m_claseModel->rowCount() != m_clase.size()) {
        m_claseModel->clear();
        for (const json::object &c : m_clase)
            m_claseModel->appendRow(new QStandardItem(jr::text(c, "denumire_clasa")));
    }
    // The selected class is found again by its id, not by a remembered row. Without a selection
    // the loop does not run, and -1 stands for no row.
    int sel = -1;
    for (int i = 0; m_clasa && i < m_clase.size(); ++i) {
        if (idText(m_clase[i]) == idText(*m_clasa))
            sel = i;
    }
    m_lists.showClase(m_loadingClase, int(m_clase.size()), sel, idAn());

    // Students.
    m_eleviModel->clear();
    // The number column is the position in the list, from 1: the student at index 0 shows "1.".
    for (int i = 0; i < m_elevi.size(); ++i) {
        auto *nr = new QStandardItem(QString::number(i + 1) + u'.');
        nr->setForeground(AppTheme::grey);
        nr->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_eleviModel->appendRow({nr, new QStandardItem(jr::text(m_elevi[i], "nume_prenume"))});
    }
    // Clearing the model above also removed its columns, so the width of the number column has to
    // be set again after each refill.
    m_lists.eleviLista->setColumnWidth(0, 44);
    m_lists.showElevi(m_loadingElevi, m_clasa ? std::optional(numeClasa()) : std::nullopt, m_elevi.isEmpty());

    // The card of the selected class.
    m_card->setVisible(m_clasa.has_value());
    m_cardNume->setText(numeClasa());
    m_cardInfo->setText(FormatRo::count(qint64(m_elevi.size()), QStringLiteral("elev"), QStringLiteral("elevi"))
                        + QStringLiteral("  •  An: ") + m_ctx.anScolar().state().labelSelectat());
    const bool da = m_stare.exista == Exista::Da;
    // The row is hidden while nothing is known: before the first check of a class, and after a
    // check that failed. An unknown state is therefore not shown as a missing catalogue.
    m_stareRand->setVisible(m_checking || m_stare.exista != Exista::Nedeterminat);
    m_stareSpinner->setVisible(m_checking);
    m_stareIcon->setVisible(!m_checking);
    // The order of the cases matters. A running check comes first because m_stare still holds the
    // earlier answer during a recheck, for instance after a generation, and that answer must not
    // pass for the new one. In the unknown state no case applies, and text and icon stay empty.
    QString text;
    QColor color = AppTheme::textBody;
    QString icon;
    if (m_checking) {
        text = QStringLiteral("Verificare catalog...");
    } else if (m_stare.exista == Exista::Nu) {
        text = QStringLiteral("Catalogul nu a fost generat încă");
        color = AppTheme::error;
        icon = QStringLiteral("cancel");
    } else if (da && m_stare.necesitaActualizare) {
        text = QStringLiteral("PDF existent • necesită actualizare");
        color = AppTheme::warning;
        icon = QStringLiteral("check");
    } else if (da) {
        text = QStringLiteral("PDF existent • la zi");
        color = AppTheme::success;
        icon = QStringLiteral("check");
    }
    m_stareText->setText(text);
    m_stareText->setStyleSheet(QStringLiteral("color: %1; font-size: 10pt;").arg(color.name()));
    m_stareIcon->setPixmap(icon.isEmpty() ? QPixmap() : Icons::pixmap(icon, color, 16));
    // The date is shown only beside a finished answer that a file exists. The test also protects
    // the dereference of the optional in the line that sets the text.
    const bool cuData = !m_checking && da && m_stare.data && !m_stare.data->isEmpty();
    m_stareData->setVisible(cuData);
    m_stareData->setText(cuData ? QStringLiteral("Generat: ") + Cataloage::formatDate(*m_stare.data) : QString());

    // The generate button: orange when the stored file is out of date.
    const bool actualizare = m_stare.necesitaActualizare;
    // The icon is removed while working because the spinner takes its place at the left edge of
    // the button.
    if (m_working) {
        m_genereaza->setText(QStringLiteral("      Se generează..."));
        m_genereaza->setIcon(QIcon());
    } else {
        m_genereaza->setText(actualizare ? QStringLiteral("Actualizează Catalogul (A4 + A3)")
                                         : QStringLiteral("Generează Catalogul (A4 + A3)"));
        m_genereaza->setIcon(Icons::icon(actualizare ? QStringLiteral("update") : QStringLiteral("pdf"), Qt::white, 20));
    }
    m_genereazaSpinner->setVisible(m_working);
    // The colour is put in for %1 first, and AppTheme::css() then gets the finished text with its
    // named colours in braces.
    m_genereaza->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; font-size: 11pt; "
                                                            "font-weight: bold; } QPushButton:disabled { background: {surfaceGrey}; color: {textHint}; } "
                                                            "QPushButton:focus { border: 2px solid {primaryLight}; }")
                                                 .arg(actualizare ? AppTheme::warning.name() : AppTheme::success.name())));
    m_genereaza->setEnabled(m_clasa.has_value() && !m_working);
    // Viewing needs a confirmed file, so both buttons stay disabled while the state is unknown.
    // The A3 button follows the same answer, as the check has no separate field for A3; whether
    // that file is there shows only when it is downloaded.
    const bool poateVedea = m_clasa.has_value() && da && !m_working;
    for (auto [b, c] : {std::pair{m_vizA4, AppTheme::primary}, std::pair{m_vizA3, AppTheme::indigo}}) {
        b->setEnabled(poateVedea);
        b->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; font-size: 10pt; "
                                                      "min-width: 0px; padding: 0 4px; } "
                                                      "QPushButton:disabled { background: {surfaceGrey}; color: {textHint}; } "
                                                      "QPushButton:focus { border: 2px solid {primaryLight}; }")
                                           .arg(c.name())));
    }

    // The layer.
    m_layer->setText(m_workingText.isEmpty() ? QStringLiteral("Se generează catalogul...") : m_workingText);
    // The layer is covered or hidden only on a real change. Between the A4 and A3 passes
    // setWorking(true) runs twice in a row, and the second call changes just the text of the layer
    // already up.
    if (m_working && !m_layer->isVisible())
        m_layer->cover();
    else if (!m_working && m_layer->isVisible())
        m_layer->hide();
}

// The address of the service and the year are read before the wait, so the request itself does not
// go through the screen. An empty result means the answer is no longer wanted, and the coroutine
// must leave without touching a member. After a failure m_clase is left as it was.
QCoro::Task<void> CataloageScreen::_loadClase()
{
    m_loadingClase = true;
    refresh();
    ApiService *api = &m_ctx.api();
    const qint64 an = idAn();
    auto request = LatestRequest::guard(this, nullptr, [api, an] { return api->getClase(an); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_loadingClase = false;
    if (r->ok()) {
        m_clase = jr::objects(*r->value);
    } else {
        qCWarning(lcCataloage).noquote() << "[Cataloage] EROARE _loadClase: " + r->failure;
        _snack(QStringLiteral("Eroare încărcare clase: ") + r->failure, Rosu);
    }
    refresh();
}

// Ignored while a job runs, since _doGenereaza() reads m_clasa anew for each format: a change in
// between would give the A4 of one class and the A3 of another. The old students and state are
// dropped before the redraw, so they never appear under the new name, and the view buttons stay
// disabled until the new check has answered.
void CataloageScreen::_selectClasa(int index)
{
    if (index < 0 || index >= m_clase.size() || m_working)
        return;
    m_clasa = m_clase[index];
    m_loadingElevi = true;
    m_elevi.clear();
    m_stare = {};
    // A check still running for the class before answers for it, not this one.
    m_checkGen.invalidate();
    m_checking = false;
    refresh();
    incarcaElevi(*m_clasa);
}

// Takes the class by value, so the coroutine keeps its own copy whatever happens to m_clasa during
// the wait. The requests share m_eleviGen: when classes are picked quickly one after another, an
// overtaken answer comes back empty and leaves m_loadingElevi to the newer request.
QCoro::Task<void> CataloageScreen::incarcaElevi(json::object clasa)
{
    ApiService *api = &m_ctx.api();
    const qint64 id = jr::intOpt(jr::member(clasa, "id_clasa_siiir")).value_or(0);
    const qint64 an = idAn();
    auto request = LatestRequest::guard(this, &m_eleviGen, [api, id, an] { return api->getCatalogElevi(id, an); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_loadingElevi = false;
    // After a failure the list stays empty, as _selectClasa() cleared it, and no check is started.
    // The state remains unknown: viewing is disabled, while generating is still possible and does
    // not ask first.
    if (!r->ok()) {
        qCWarning(lcCataloage).noquote() << "[Cataloage] EROARE _selectClasa: " + r->failure;
        _snack(QStringLiteral("Eroare încărcare elevi: ") + r->failure, Rosu);
        refresh();
        co_return;
    }
    m_elevi = jr::objects(*r->value);
    refresh();
    _checkPdfStatus();
}

// Runs after the students are loaded and again after a generation. Without a class or a session it
// returns before m_checking is set, so the spinner cannot be left running.
QCoro::Task<void> CataloageScreen::_checkPdfStatus()
{
    const std::optional<UserSession> &session = m_ctx.auth().session();
    if (!m_clasa || !session)
        co_return;
    m_checking = true;
    refresh();
    ApiService *api = &m_ctx.api();
    // The session's numbers are copied out before the wait, because the session belongs to the
    // application context and may change or end while the request runs.
    const qint64 an = idAn(), judet = session->idJudet, unitate = session->idUnitate;
    const QString id = idText(*m_clasa);
    auto request = LatestRequest::guard(this, &m_checkGen, [api, an, id, judet, unitate] {
        return Cataloage::Api(*api).catalogPdfCheck(an, id, judet, unitate);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_checking = false;
    // A failed check resets the existence to unknown, which is not the same as "not generated":
    // the state row disappears and viewing is disabled, even if an earlier check had found a file.
    if (r->ok()) {
        m_stare = Cataloage::stareDin(*r->value);
    } else {
        qCWarning(lcCataloage).noquote() << "[Cataloage] EROARE _checkPdfStatus: " + r->failure;
        m_stare.exista = Exista::Nedeterminat;
    }
    refresh();
}

// Asks whether to replace a catalogue that is up to date, and returns true only when the user
// confirms. The caller waits for the answer, so this runs before setWorking(true) and the layer is
// not yet up.
bool CataloageScreen::_showRegenerateDialog()
{
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("catRegenerare"));
    d->setWindowTitle(QStringLiteral("Catalogul este la zi"));
    Dialogs::style(d, 440);
    auto *v = Layouts::vbox(d, 10);
    auto *icon = Icons::label(QStringLiteral("info"), AppTheme::warning, 40);
    icon->setAlignment(Qt::AlignCenter);
    v->addWidget(icon);
    QLabel *titlu = plainLabel(QStringLiteral("Catalogul este la zi"),
                               QStringLiteral("font-size: 14pt; font-weight: bold;"), QStringLiteral("catRegenerareTitlu"));
    titlu->setAlignment(Qt::AlignCenter);
    v->addWidget(titlu);
    QLabel *text = plainLabel(QStringLiteral("Nu s-au detectat modificări față de ultima generare.\n\n"
                                             "Poți vizualiza catalogul existent cu butonul \"Vizualizare Catalog\".\n\n"
                                             "Sigur vrei să regenerezi?"),
                              QStringLiteral("font-size: 11pt;"), QStringLiteral("catRegenerareText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    v->addWidget(text);
    if (m_stare.data && !m_stare.data->isEmpty()) {
        QLabel *data = plainLabel(QStringLiteral("Ultima generare: ") + Cataloage::formatDate(*m_stare.data),
                                  AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")),
                                  QStringLiteral("catRegenerareData"));
        data->setAlignment(Qt::AlignCenter);
        v->addWidget(data);
    }
    auto *butoane = new QHBoxLayout;
    butoane->addStretch();
    auto *nu = new QPushButton(QStringLiteral("Anulează"));
    nu->setObjectName(QStringLiteral("catRegenerareNu"));
    AppTheme::setRole(nu, "text");
    auto *da = new QPushButton(QStringLiteral("Regenerează"));
    da->setObjectName(QStringLiteral("catRegenerareDa"));
    da->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: {warning}; color: white; border: none; "
                                                   "border-radius: 6px; padding: 8px 16px; }")));
    connect(nu, &QPushButton::clicked, d, &QDialog::reject);
    connect(da, &QPushButton::clicked, d, &QDialog::accept);
    butoane->addWidget(nu);
    butoane->addWidget(da);
    v->addLayout(butoane);
    // Regenerating replaces the stored file: Enter keeps it.
    Dialogs::safeDefault(nu, da);
    const bool yes = Dialogs::confirmDialog(d);
    // The dialog is a child of the screen; without this, each question would leave one more hidden
    // dialog behind until the screen closes.
    delete d;
    return yes;
}

// Makes both formats one after the other, then asks the server for the new state. A3 is tried even
// when A4 has failed, and the two results are reported together in one message at the end.
QCoro::Task<void> CataloageScreen::_genereazaTot()
{
    if (m_working)
        co_return;
    if (!m_clasa) {
        _snack(QStringLiteral("Selectează o formațiune!"), Portocaliu);
        co_return;
    }
    if (!m_ctx.auth().session()) {
        _snack(QStringLiteral("Sesiune expirată. Reconectați-vă."), Rosu);
        co_return;
    }
    // The question comes only for a file known to be up to date. A missing, outdated or unknown
    // one goes straight to generation, because && stops before the dialog is opened.
    if (m_stare.exista == Exista::Da && !m_stare.necesitaActualizare && !_showRegenerateDialog())
        co_return;
    // The coroutine can outlive the screen, so the pointer is tested after each wait before any
    // member is used. The false that _doGenereaza() returns for a closed screen would otherwise be
    // taken for a failed generation.
    QPointer<CataloageScreen> self(this);
    setWorking(true, QStringLiteral("Se generează catalogul ") + numeClasa() + QStringLiteral(" (A4)..."));
    auto a4Task = _doGenereaza(std::nullopt);
    const bool a4 = co_await std::move(a4Task);
    if (!self)
        co_return;
    setWorking(true, QStringLiteral("Se generează varianta A3..."));
    auto a3Task = _doGenereaza(Cataloage::a3);
    const bool a3 = co_await std::move(a3Task);
    if (!self)
        co_return;
    // A failed A4 is reported as a failure of the whole, even if A3 succeeded. Only A4 made and A3
    // failed gives the orange message.
    if (a4 && a3)
        _snack(QStringLiteral("Catalog generat: A4 + A3. Folosește butoanele de vizualizare."), Verde);
    else if (!a4)
        _snack(QStringLiteral("Generarea a eșuat. Verifică conexiunea și reîncearcă."), Rosu);
    else
        _snack(QStringLiteral("Catalogul A4 a fost generat. Varianta A3 a eșuat — reîncearcă."), Portocaliu);
    // The layer goes first and the check follows without it. Its answer renews m_stare, including
    // the address and date that viewing and the card use.
    setWorking(false);
    _checkPdfStatus();
}

// Generates one format, with no value meaning A4. The result is only true or false: the PDF bytes
// received are tested and dropped, and viewing downloads the stored file by its address. The
// reason for a failure goes to the log, while the caller picks the message for the user.
QCoro::Task<bool> CataloageScreen::_doGenereaza(std::optional<QString> format)
{
    const std::optional<UserSession> &session = m_ctx.auth().session();
    if (!session || !m_clasa)
        co_return false;
    ApiService *api = &m_ctx.api();
    const qint64 an = idAn(), judet = session->idJudet, unitate = session->idUnitate;
    const QString id = idText(*m_clasa);
    auto request = LatestRequest::guard(this, nullptr, [api, format, an, id, judet, unitate] {
        return Cataloage::Api(*api).catalogPdf(format, an, id, judet, unitate);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return false;
    // Starts with the request's own failure. A request that succeeded but brought something else
    // gets its reason here, with an empty answer told apart from wrong content, so the one test
    // below covers all the cases.
    QString failure = r->failure;
    // Only a PDF is a generated catalogue; an error page is a failure.
    if (r->ok() && !ServerDocument::isPdf(*r->value))
        failure = r->value->isEmpty() ? QStringLiteral("răspuns gol") : ServerDocument::unexpected;
    if (!failure.isEmpty()) {
        qCWarning(lcCataloage).noquote() << "[Cataloage] EROARE _doGenereaza(" + format.value_or(QStringLiteral("a4")) + "): " + failure;
        co_return false;
    }
    co_return true;
}

// Downloads the stored file, saves it in a local folder and opens it with the default program. The
// address comes from the last check, so nothing is generated here. Each way out after
// setWorking(true) must switch it off again, except when the screen is gone.
QCoro::Task<void> CataloageScreen::_vizualizeazaPdf(std::optional<QString> format)
{
    if (m_working)
        co_return;
    if (!m_stare.url || m_stare.url->isEmpty()) {
        _snack(QStringLiteral("Generează întâi catalogul."), Portocaliu);
        co_return;
    }
    // A format without a value compares unequal to the A3 text, so the plain call from the A4
    // button gives false.
    const bool a3 = format == Cataloage::a3;
    const QString esec = a3 ? QStringLiteral("Varianta A3 nu există încă. Apasă „Generează Catalog\".")
                            : QStringLiteral("Nu s-a putut descărca PDF-ul de pe server.");
    QPointer<CataloageScreen> self(this);
    setWorking(true, QStringLiteral("Se descarcă catalogul ") + (a3 ? QStringLiteral("A3") : QStringLiteral("A4"))
                         + QStringLiteral("..."));
    // Has no value for A3 when the stored address does not end in ".pdf". The link then stays a
    // default one, and the test below refuses both cases with the same message.
    const std::optional<QString> adresa = Cataloage::adresa(*m_stare.url, a3);
    // Only the platform's own host is asked; anything else is a failed download.
    const ServerLink::Resolved link = adresa ? ServerLink::resolve(*adresa, m_ctx.api().server()) : ServerLink::Resolved{};
    if (!adresa || !link.ok()) {
        qCWarning(lcCataloage).noquote() << "[Cataloage] adresă refuzată: " + LogText::scrub(adresa.value_or(*m_stare.url));
        _snack(esec, Rosu);
        setWorking(false);
        co_return;
    }
    std::optional<QByteArray> bytes;
    QString eroare;
    // Failures arrive as exceptions and are only noted here. Their handling waits until after the
    // test of self, because the screen may have closed during the download.
    try {
        auto download = Cataloage::descarca(m_ctx.api().network(), link.url);
        bytes = co_await std::move(download);
    } catch (const std::exception &e) {
        eroare = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (!bytes) {
        qCWarning(lcCataloage).noquote() << "[Cataloage] EROARE descărcare: " + LogText::scrub(eroare);
        _snack(esec, Rosu);
        setWorking(false);
        co_return;
    }
    // Where the user finds it again after signing out (Downloads, else
    // Documents), readable by the user alone: it lists the class's students.
    QString folder = m_folder;
    // A folder set in m_folder takes precedence; the usual one is asked for only when it is empty.
    if (folder.isEmpty())
        folder = ServerDocument::folder();
    QString motiv;
    const QString path = QDir(folder).filePath(Cataloage::numeFisier(numeClasa(), a3));
    // The steps run from left to right and stop at the first failure. Only writeFile() can fill
    // motiv, so with no folder, or one that cannot be created, it is still empty and the general
    // text is shown instead. The file name depends on class and format alone, so the same
    // catalogue gets the same path each time.
    if (folder.isEmpty() || !QDir().mkpath(folder) || !PrivateFiles::writeFile(path, *bytes, &motiv)) {
        _snack(QStringLiteral("Eroare deschidere PDF: ")
                   + (motiv.isEmpty() ? QStringLiteral("nu există un dosar pentru fișier.") : motiv),
               Rosu);
        setWorking(false);
        co_return;
    }
    // Recorded as soon as the file is written, so the path is known even when no program can open
    // it.
    m_ultimulFisier = path;
    auto opening = Desktop::openWithDefault(path);
    const bool opened = co_await std::move(opening);
    if (!self)
        co_return;
    // The download itself has succeeded at this point, so this is a warning and not an error, and
    // it gives the path so that the user can open the file by hand.
    if (!opened)
        _snack(QStringLiteral("Nu s-a putut deschide fișierul PDF.\n") + path, Portocaliu);
    setWorking(false);
}
