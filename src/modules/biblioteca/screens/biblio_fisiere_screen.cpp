// The digital files screen and the rows of its files.
#include "modules/biblioteca/screens/biblio_fisiere_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/biblioteca/biblioteca_api.h"
#include "modules/biblioteca/screens/biblio_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Shows a title's digital files as foldable rows and lets the user upload or delete files and
// issue or revoke access codes. The screen fetches the file list in _reload, and show builds a
// tile for each file; a tile fetches its codes in _loadCoduri and draws them in showCodes. After a
// change on the server the list or the codes are fetched again, not patched locally. Tiles borrow
// the screen's message bar and hand deletion back through a callback, because the reload that
// follows replaces the tiles themselves. Requests are coroutines, and the widget may be gone when
// they resume.
BiblioFisierTile::BiblioFisierTile(AppContext &ctx, const json::object &fisier, MessageBar *message,
                                   std::function<void()> onDelete, QWidget *parent)
    : QFrame(parent)
    , m_ctx(ctx)
    , m_fisier(fisier)
    , m_message(message)
{
    AppTheme::setRole(this, "card");
    // Without a focus policy the row could not be reached with Tab, and keyPressEvent would have
    // nothing to handle.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto *l = Layouts::vbox(this, {14, 10, 10, 10}, 6);
    auto *head = new QHBoxLayout;
    auto *icon = Icons::label(QStringLiteral("bibFile"), AppTheme::primary, 26);
    head->addWidget(icon);
    auto *texts = Layouts::vbox(nullptr, 2);
    QLabel *title = plainLabel(QString(), QStringLiteral("font-weight: bold;"), QStringLiteral("bibFisierTitlu"));
    const QString name = Biblio::text(fisier, "denumire");
    // The name is cut to 520 pixels using the label's own font, so a long one cannot stretch the
    // row. The tooltip carries it whole.
    title->setText(title->fontMetrics().elidedText(name, Qt::ElideRight, 520));
    title->setToolTip(name);
    texts->addWidget(title);
    texts->addWidget(plainLabel(Biblio::fisierSubtitlu(fisier), AppTheme::css(QStringLiteral("color: {textSecondary};")),
                                QStringLiteral("bibFisierSubtitlu")));
    head->addLayout(texts, 1);
    QToolButton *del = Biblio::iconButton(QStringLiteral("bibBin"), AppTheme::darkRed,
                                          QStringLiteral("Șterge fișierul"), QStringLiteral("bibFisierSterge"));
    // The callback is copied into the connection and lives as long as the button does.
    connect(del, &QToolButton::clicked, this, [onDelete] { onDelete(); });
    head->addWidget(del);
    m_chevron = new Label(QStringLiteral("▾"));
    m_chevron->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey}; font-size: 14pt;")));
    head->addWidget(m_chevron);
    l->addLayout(head);

    m_body = new QWidget;
    auto *bl = Layouts::vbox(m_body, {38, 4, 4, 0}, 4);
    auto *codesHead = new QHBoxLayout;
    codesHead->addWidget(plainLabel(QStringLiteral("Coduri de acces"), QStringLiteral("font-weight: bold;"), QString()), 1);
    auto *emite = new QPushButton(QStringLiteral("Emite cod"));
    emite->setObjectName(QStringLiteral("bibEmiteCod"));
    AppTheme::setRole(emite, "text");
    emite->setIcon(Icons::icon(QStringLiteral("bibPlus"), AppTheme::primary, 16));
    connect(emite, &QPushButton::clicked, this, [this] { _emiteCod(); });
    codesHead->addWidget(emite);
    bl->addLayout(codesHead);
    m_progress = new QProgressBar;
    // An equal minimum and maximum make QProgressBar show a busy animation instead of a
    // percentage.
    m_progress->setRange(0, 0);
    m_progress->setFixedHeight(3);
    m_progress->setTextVisible(false);
    m_progress->hide();
    bl->addWidget(m_progress);
    auto *codes = new QWidget;
    m_codes = Layouts::vbox(codes, {0, 0, 0, 0}, 2);
    bl->addWidget(codes);
    // A row starts folded, in step with m_expanded being false.
    m_body->hide();
    l->addWidget(m_body);
    showCodes();
}

// Only the top 60 pixels act as the handle: a release at y 59 folds or unfolds the row, one at y
// 60 does not. Clicks among the codes below therefore leave the row open.
void BiblioFisierTile::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && e->position().y() < 60)
        setExpanded(!m_expanded);
    QFrame::mouseReleaseEvent(e);
}

// The three keys are consumed here, and any other goes on to QFrame, so keys this row does not use
// can still reach its parents.
void BiblioFisierTile::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        setExpanded(!m_expanded);
        return;
    }
    QFrame::keyPressEvent(e);
}

// Folding hides the body but keeps the codes. After a failed load m_codesError is set, so
// reopening the row sends no new request; the retry button does that.
void BiblioFisierTile::setExpanded(bool on)
{
    m_expanded = on;
    m_body->setVisible(on);
    m_chevron->setText(on ? QStringLiteral("▴") : QStringLiteral("▾"));
    // The codes are loaded once, at the first opening.
    if (on && !m_coduri && !m_loading && m_codesError.isEmpty())
        _loadCoduri();
}

// Fetches the codes and redraws them. It serves the first opening, the retry button, and the
// refresh after a code is issued or revoked, so it does not check m_loading itself.
QCoro::Task<> BiblioFisierTile::_loadCoduri()
{
    m_loading = true;
    // An old failure must go first, because showCodes gives the error text precedence over the
    // codes.
    m_codesError.clear();
    m_progress->show();
    const qint64 id = idFisier();
    // The request takes the id by value and goes through m_loads, the counter shared by the loads
    // of this tile.
    auto get = Biblio::request(this, &m_loads, [&api = m_ctx.api(), id] { return Biblioteca::Api(api).coduriAcces(id); });
    const auto r = co_await std::move(get);
    if (!r)
        co_return;
    // Reset for success and failure alike, before the result is looked at, so that neither path
    // leaves the progress bar running.
    m_loading = false;
    m_progress->hide();
    if (r->ok()) {
        // The optional is set even for an empty answer, and that is how a file without codes
        // differs from one not yet asked about. On failure the earlier list stays in m_coduri,
        // hidden behind the error.
        m_coduri = jr::objects(*r->value);
    } else {
        // Shown as a failure, not as a file without codes.
        m_codesError = r->failure;
    }
    showCodes();
}

// Replaces everything under the codes heading with one of three things: the error and its retry
// button, a line saying there are no codes, or a row for each code.
void BiblioFisierTile::showCodes()
{
    while (QLayoutItem *it = m_codes->takeAt(0)) {
        // Deleting the row widget also deletes its labels, button and inner layouts. The layout
        // item is separate and goes on the next line.
        delete it->widget();
        delete it;
    }
    if (!m_codesError.isEmpty()) {
        auto *row = new QWidget;
        auto *rl = Layouts::hbox(row, {0, 0, 0, 0});
        QLabel *err = plainLabel(m_codesError, AppTheme::css(QStringLiteral("color: {darkRed};")), QStringLiteral("bibCoduriEroare"));
        err->setWordWrap(true);
        rl->addWidget(err, 1);
        auto *retry = new QPushButton(QStringLiteral("Reîncearcă"));
        retry->setObjectName(QStringLiteral("bibCoduriReincearca"));
        AppTheme::setRole(retry, "text");
        connect(retry, &QPushButton::clicked, this, [this] { _loadCoduri(); });
        rl->addWidget(retry);
        m_codes->addWidget(row);
        return;
    }
    // m_coduri is tested before it is dereferenced, as it has no value until a load succeeds.
    if (!m_coduri || m_coduri->isEmpty()) {
        m_codes->addWidget(plainLabel(QStringLiteral("Niciun cod. Emite unul pentru a da acces unui cititor."),
                                      AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")),
                                      QStringLiteral("bibCoduriGol")));
        return;
    }
    int i = 0;
    for (const json::object &c : *m_coduri) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("bibCod_%1").arg(i++));
        auto *rl = Layouts::hbox(row, {0, 2, 0, 2});
        auto *texts = Layouts::vbox(nullptr, 0);
        texts->addWidget(plainLabel(Biblio::text(c, "cod"),
                                    QStringLiteral("font-family: monospace; font-weight: bold; letter-spacing: 1px;"),
                                    QStringLiteral("bibCodText")));
        texts->addWidget(plainLabel(Biblio::codDetalii(c), AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")),
                                    QStringLiteral("bibCodDetalii")));
        rl->addLayout(texts, 1);
        QToolButton *revoke = Biblio::iconButton(QStringLiteral("bibClose"), AppTheme::darkRed,
                                                 QStringLiteral("Revocă"), QStringLiteral("bibCodRevoca"));
        // The handler keeps the id and not a reference to c, which would dangle once a reload
        // replaces m_coduri.
        const qint64 idCod = Biblio::num(c, "id_cod");
        connect(revoke, &QToolButton::clicked, this, [this, idCod] { _revoca(idCod); });
        rl->addWidget(revoke);
        m_codes->addWidget(row);
    }
}

// Only builds the form and waits for it to close. The request itself is sent by _issue from the
// Emite button, which is why the dialog's result is not looked at here.
QCoro::Task<> BiblioFisierTile::_emiteCod()
{
    QDialog *d = Biblio::makeDialog(this, QStringLiteral("bibEmiteCodDialog"), QStringLiteral("Emite cod de acces"));
    auto *l = static_cast<QVBoxLayout *>(d->layout());
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Every capture by reference is used while this function is still running, so the helper must
    // not be stored or connected to a signal.
    auto field = [&](const char *name, const QString &label, const QString &value) {
        auto *e = new QLineEdit(value);
        e->setObjectName(QString::fromLatin1(name));
        e->setInputMethodHints(Qt::ImhDigitsOnly);
        form->addRow(label, e);
        return e;
    };
    QLineEdit *zile = field("bibCodZile", QStringLiteral("Valabil (zile)"), QStringLiteral("7"));
    QLineEdit *durata = field("bibCodDurata", QStringLiteral("Durată sesiune (min, opțional)"), QString());
    QLineEdit *max = field("bibCodMax", QStringLiteral("Max. accesări (opțional)"), QString());
    l->addLayout(form);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    no->setObjectName(QStringLiteral("bibCodRenunta"));
    AppTheme::setRole(no, "text");
    auto *ok = new QPushButton(QStringLiteral("Emite"));
    ok->setObjectName(QStringLiteral("bibCodEmite"));
    ok->setDefault(true);
    row->addWidget(no);
    row->addWidget(ok);
    l->addLayout(row);
    connect(no, &QPushButton::clicked, d, &QDialog::reject);
    // The dialog stays open with its numbers until the code is issued.
    connect(ok, &QPushButton::clicked, d, [this, d, ok, zile, durata, max] {
        // Using d as the context object ties the connection to the dialog, whose fields the lambda
        // reads through plain pointers.
        DialogSave::started(d, ok);
        // The texts are read out now and passed by value, so _issue never goes back to the fields
        // after it suspends.
        _issue(d, {zile->text(), durata->text(), max->text()});
    });
    zile->setFocus();
    zile->selectAll();
    auto wait = Biblio::awaitDialog(d);
    co_await std::move(wait);
}

// Sends the typed values, in the order days, session minutes, maximum number of uses. The dialog
// comes as a QPointer because the user may close it while the request runs.
QCoro::Task<> BiblioFisierTile::_issue(QPointer<QDialog> dialog, QStringList typed)
{
    QPointer<BiblioFisierTile> self(this);
    // Text that gives no number falls back to 7, the value the field starts with. The other two
    // stay empty in that case, matching their optional labels.
    const qint64 zileValabil = Biblio::intreg(typed.value(0)).value_or(7);
    const std::optional<qint64> durataMin = Biblio::intreg(typed.value(1));
    const std::optional<qint64> maxAccesari = Biblio::intreg(typed.value(2));
    const qint64 id = idFisier();
    auto issue = Biblio::request(this, nullptr, [=, &api = m_ctx.api()] {
        return Biblioteca::Api(api).codAccesNou(id, durataMin, maxAccesari, zileValabil);
    });
    const auto r = co_await std::move(issue);
    // r is tested before *r is used, and DialogSave::answer decides whether the issue went
    // through. When it says no, the codes are not reloaded.
    if (!r || !DialogSave::answer(dialog, m_message, *r))
        co_return;
    const QString cod = *r->value;
    auto reload = _loadCoduri();
    co_await std::move(reload);
    // The tile is checked again because the reload is a second suspension. The code is announced
    // whatever the reload brought, since it has been issued by then.
    if (self)
        m_message->showSuccess(QStringLiteral("Cod emis: ") + cod);
}

QCoro::Task<> BiblioFisierTile::_revoca(qint64 idCod)
{
    QPointer<BiblioFisierTile> self(this);
    auto revoke = Biblio::request(this, nullptr,
                                  [&api = m_ctx.api(), idCod] { return Biblioteca::Api(api).codAccesRevoke(idCod); });
    const auto r = co_await std::move(revoke);
    if (!r)
        co_return;
    // A refused revoke is said, so that the code is not taken for withdrawn.
    if (!r->ok())
        m_message->showError(r->failure);
    // Runs after a refusal as well as after a success, so the rows are drawn again from what the
    // server now holds.
    auto reload = _loadCoduri();
    co_await std::move(reload);
}

BiblioFisiereScreen::BiblioFisiereScreen(AppContext &ctx, qint64 idTitlu, const QString &titlu, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_idTitlu(idTitlu)
{
    const Biblio::Page page = Biblio::makePage(m_ctx, this, QStringLiteral("bibFisiereScreen"), QString());
    m_message = page.message;
    const QString full = QStringLiteral("Fișiere digitale — ") + titlu;
    // A title wider than 640 pixels is shortened at its end; the tooltip has the full text.
    page.bar->setTitle(QFontMetrics(font()).elidedText(full, Qt::ElideRight, 640));
    page.bar->setToolTip(full);
    // The order in which pages are added fixes their index: 0 is the spinner, 1 the empty text, 2
    // the list. _reload and show rely on these numbers.
    m_body = new QStackedWidget;
    auto *loading = new QWidget;
    auto *ll = new QVBoxLayout(loading);
    ll->addWidget(new Spinner, 0, Qt::AlignCenter);
    m_body->addWidget(loading);
    m_body->addWidget(Biblio::greyText(QStringLiteral("Niciun fișier digital."), QStringLiteral("bibFisiereGol")));
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *inner = new QWidget;
    m_list = Layouts::vbox(inner, {0, 4, 0, 80}, 8);
    // This stretch stays the last item for good. It pushes the tiles to the top, and show counts
    // on it being there.
    m_list->addStretch();
    scroll->setWidget(inner);
    m_body->addWidget(scroll);
    page.body->addWidget(m_body, 1);
    m_upload = new Biblio::FloatingButton(QStringLiteral("upload"), QStringLiteral("Încarcă fișier"),
                                          QStringLiteral("bibFisierIncarca"), this);
    connect(m_upload, &QPushButton::clicked, this, [this] { _incarca(); });
    // Called after the pages and m_list exist, because it switches m_body to the spinner at once.
    _reload();
}

// The pointers are good only until the next show, which deletes the tiles and makes new ones.
QList<BiblioFisierTile *> BiblioFisiereScreen::tiles() const { return findChildren<BiblioFisierTile *>(); }

// Rebuilds the tiles from m_fisiere and picks the page. It bears the name of QWidget's slot, so a
// plain show() inside this class means this method and does not make the widget visible.
void BiblioFisiereScreen::show()
{
    // Stopping at one item spares the trailing stretch.
    while (m_list->count() > 1) {
        QLayoutItem *it = m_list->takeAt(0);
        delete it->widget();
        delete it;
    }
    for (const json::object &f : m_fisiere) {
        // f is captured by copy, as m_fisiere may be replaced while the tile still exists.
        auto *tile = new BiblioFisierTile(m_ctx, f, m_message, [this, f] { _sterge(f); });
        tile->setObjectName(QStringLiteral("bibFisier_%1").arg(Biblio::num(f, "id_fisier")));
        // count() - 1 is the place just before the stretch. With only the stretch present the
        // first tile goes to 0, the second to 1, and so the order of m_fisiere is kept.
        m_list->insertWidget(m_list->count() - 1, tile);
    }
    m_body->setCurrentIndex(m_loading ? 0 : m_fisiere.isEmpty() ? 1 : 2);
}

// Fetches the files at the start and after each upload or deletion. Rebuilding the tiles also
// folds them and forgets their codes.
QCoro::Task<> BiblioFisiereScreen::_reload()
{
    m_loading = true;
    m_body->setCurrentIndex(0);
    const qint64 id = m_idTitlu;
    auto get = Biblio::request(this, &m_loads, [&api = m_ctx.api(), id] { return Biblioteca::Api(api).fisiere(id); });
    const auto r = co_await std::move(get);
    if (!r)
        co_return;
    if (r->ok()) {
        const json::array *a = jr::arrayAt(*r->value, "fisiere");
        // An answer without a "fisiere" array counts as an empty list. A failed request instead
        // leaves the earlier m_fisiere, which is drawn again.
        m_fisiere = a ? jr::objects(*a) : QList<json::object>();
    } else {
        m_message->showError(r->failure);
    }
    // Must precede show, which would otherwise choose the spinner page.
    m_loading = false;
    show();
}

QCoro::Task<> BiblioFisiereScreen::_incarca()
{
    QPointer<BiblioFisiereScreen> self(this);
    const std::optional<PickedFile> file = Dialogs::pickFile(this, QStringLiteral("Alege fișierul"));
    // The page may have gone while the file dialog was open, so self comes first. No file means
    // the user cancelled, and nothing is said.
    if (!self || !file)
        co_return;
    // A file was chosen but its content could not be read; unlike a cancel, this is reported.
    if (!file->bytes) {
        m_message->showError(QStringLiteral("Nu am putut citi fișierul."));
        co_return;
    }
    m_uploading = true;
    m_upload->setBusy(true);
    const QByteArray bytes = *file->bytes;
    const QString name = file->name;
    const qint64 id = m_idTitlu;
    // The lambda works on its own copies of the bytes, name and id, and does not depend on the
    // screen while the upload runs.
    auto up = Biblio::request(this, nullptr, [=, &api = m_ctx.api()] {
        return Biblioteca::Api(api).fisierUpload(bytes, name, name, id);
    });
    const auto r = co_await std::move(up);
    if (!r)
        co_return;
    // The button is released before the result is judged, so a failed upload can be tried again.
    m_uploading = false;
    m_upload->setBusy(false);
    if (!r->ok()) {
        m_message->showError(r->failure);
        co_return;
    }
    m_message->showSuccess(QStringLiteral("Fișier încărcat."), 4000);
    auto reload = _reload();
    co_await std::move(reload);
}

// Takes the record by value: the reload at the end destroys the tile and the callback it came
// from, while this coroutine is still using its own copy.
QCoro::Task<> BiblioFisiereScreen::_sterge(json::object fisier)
{
    QPointer<BiblioFisiereScreen> self(this);
    QDialog *d = Biblio::makeDialog(this, QStringLiteral("bibFisierStergeDialog"), QStringLiteral("Ștergi fișierul?"));
    auto *l = static_cast<QVBoxLayout *>(d->layout());
    QLabel *text = plainLabel(QStringLiteral("„") + Biblio::text(fisier, "denumire")
                                  + QStringLiteral("\" va fi șters DEFINITIV de pe server (fără recuperare)."),
                              QString(), QStringLiteral("bibFisierStergeText"));
    text->setWordWrap(true);
    l->addWidget(text);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    no->setObjectName(QStringLiteral("bibFisierStergeNu"));
    AppTheme::setRole(no, "text");
    auto *yes = new QPushButton(QStringLiteral("Șterge definitiv"));
    yes->setObjectName(QStringLiteral("bibFisierStergeDa"));
    AppTheme::setRole(yes, "danger");
    Dialogs::safeDefault(no, yes);
    row->addWidget(no);
    row->addWidget(yes);
    l->addLayout(row);
    connect(no, &QPushButton::clicked, d, &QDialog::reject);
    connect(yes, &QPushButton::clicked, d, &QDialog::accept);
    auto wait = Biblio::awaitDialog(d);
    const int answer = co_await std::move(wait);
    // Anything but an explicit accept, such as Renunță or Esc, leaves the file alone.
    if (!self || answer != QDialog::Accepted)
        co_return;
    const qint64 id = Biblio::num(fisier, "id_fisier");
    // The message bar is passed to requestShown, so no failure text is handled here. An empty
    // result only skips the reload.
    auto del = Biblio::requestShown(this, nullptr, m_message,
                                    [&api = m_ctx.api(), id] { return Biblioteca::Api(api).fisierDel(id); });
    const auto r = co_await std::move(del);
    if (!r)
        co_return;
    auto reload = _reload();
    co_await std::move(reload);
}
