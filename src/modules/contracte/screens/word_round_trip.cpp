/*
 * Lets a user edit a stored document in an external word processor and send it back.
 * editInWordProcessor downloads the bytes, writes a local copy, asks which application to use and
 * opens the copy, then hands over to WordEditDialog, which uploads the changed file on request.
 * The page can disappear at each wait, so it is held by a QPointer and tested again before use.
 * The copy belongs to the round trip until the dialog finishes, when it is cleaned up unless the
 * page is gone and the trip asks to keep it.
 */
#include "modules/contracte/screens/word_round_trip.h"

#include "core/net/latest_request.h"
#include "documents/word_editor.h"
#include "modules/contracte/contracte_documente.h"
#include "platform/desktop.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace Contracte {

namespace {
// An absent or empty "message" still gives the user some text, the bare "Eroare".
QString refusalText(const json::object &reply)
{
    const QString m = jr::text(reply.if_contains("message"));
    return m.isEmpty() ? QStringLiteral("Eroare") : m;
}

// The selector names the frame, so labels placed inside, which are QFrames too, do not get the
// background and rounded corners. The name goes into the style sheet unquoted and must be a plain
// identifier.
QFrame *box(const QString &name, const QColor &background)
{
    auto *f = new QFrame;
    f->setObjectName(name);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 8px; }").arg(name, background.name()));
    return f;
}
} // namespace

// Blocks in a modal loop, so the page may be gone when it returns and callers must test it again.
// The caller reads 0 as cancelled and 2 as LibreOffice, so the order of the labels is part of the
// contract with openCopy.
std::optional<int> askMissingWord(QWidget *parent, const RoundTripTexts &texts)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("wordLipsaDialog"));
    d.setWindowTitle(texts.missingTitle);
    Dialogs::style(&d, 460);
    auto *l = new QVBoxLayout(&d);
    l->addWidget(Dialogs::title(QStringLiteral("error"), AppTheme::warning, texts.missingTitle));
    auto *text = plainLabel(texts.missingText);
    text->setWordWrap(true);
    l->addWidget(text);
    auto *row = new QHBoxLayout;
    row->addStretch();
    // Microsoft Word has no store page here, so its install button is left out.
    const QStringList labels{QStringLiteral("Anulează"), QStringLiteral("Default app"), QStringLiteral("LibreOffice")};
    for (int i = 0; i < labels.size(); ++i) {
        auto *b = new QPushButton(labels[i]);
        b->setObjectName(QStringLiteral("wordLipsa%1").arg(i));
        if (i == 0)
            AppTheme::setRole(b, "text");
        if (i == 2)
            b->setDefault(true);
        // Shifted by one because 0 is QDialog::Rejected: "Anulează" at index 0 ends with 1 and
        // "LibreOffice" at index 2 ends with 3, so a dismissed dialog stays distinct from each
        // button.
        QObject::connect(b, &QPushButton::clicked, &d, [&d, i] { d.done(1 + i); });
        row->addWidget(b);
    }
    l->addLayout(row);
    return Dialogs::chooseDialog(&d);
}

// Taken by value so the path lives in the coroutine while it is suspended. 2 selects LibreOffice,
// and any other value, such as 1 for "Default app", goes to the system's default application.
QCoro::Task<void> openCopy(QString path, int app)
{
    // Whether the application opened is not looked at: the dialog shows the
    // copy's path either way.
    if (app == 2) {
        auto t = WordEditor::openInLibreOffice(path);
        co_await std::move(t);
    } else {
        auto t = Desktop::openWithDefault(path);
        co_await std::move(t);
    }
}

// The parent is the page's window, not the page, so the dialog outlives a page that is closed
// during editing. m_reference is read through m_path, so m_path must stay declared before it in
// the class: members are initialised in declaration order, not in the order written here.
WordEditDialog::WordEditDialog(QWidget *page, RoundTrip trip, QString path, int app)
    : QDialog(page ? page->window() : nullptr)
    , m_page(page)
    , m_trip(std::move(trip))
    , m_path(std::move(path))
    , m_app(app)
    , m_reference(WordEditor::lastModified(m_path))
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("wordEditDialog"));
    setWindowTitle(QStringLiteral("Editare în Word"));
    // Only the buttons end it: no close button of the window.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
    Dialogs::style(this, 520);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Dialogs::title(QStringLiteral("ctrPen"), AppTheme::primary, QStringLiteral("Editare în Word")));
    l->addWidget(m_bar);
    auto *subject = plainLabel(m_trip.texts.subject);
    subject->setObjectName(QStringLiteral("wordEditSubiect"));
    AppTheme::setRole(subject, "strong");
    subject->setWordWrap(true);
    l->addWidget(subject);

    QFrame *steps = box(QStringLiteral("wordEditInstructiuni"), AppTheme::primaryTint);
    auto *sl = new QVBoxLayout(steps);
    auto *heading = plainLabel(QStringLiteral("Instrucțiuni:"));
    AppTheme::setRole(heading, "strong");
    sl->addWidget(heading);
    for (const QString &line : m_trip.texts.instructions) {
        auto *s = plainLabel(line);
        s->setWordWrap(true);
        sl->addWidget(s);
    }
    l->addWidget(steps);

    auto *where = new QHBoxLayout;
    auto *folder = Icons::label(QStringLiteral("folder"), AppTheme::grey, 16);
    where->addWidget(folder);
    auto *pathLabel = plainLabel(QString());
    pathLabel->setObjectName(QStringLiteral("wordEditCale"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(mono.pointSizeF() * 0.85);
    pathLabel->setFont(mono);
    pathLabel->setToolTip(m_path);
    pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pathLabel->setMinimumWidth(300);
    // Cutting the middle keeps both the drive and the file name in view; the tooltip has the full
    // path.
    pathLabel->setText(QFontMetrics(mono).elidedText(m_path, Qt::ElideMiddle, 440));
    where->addWidget(pathLabel, 1);
    l->addLayout(where);

    // Built hidden with the rest, and shown by salveaza after the first accepted upload.
    m_savedNote = box(QStringLiteral("wordEditSalvat"), AppTheme::successTint);
    auto *nl = new QHBoxLayout(m_savedNote);
    auto *check = Icons::label(QStringLiteral("check"), AppTheme::success, 18);
    nl->addWidget(check);
    nl->addWidget(plainLabel(m_trip.texts.savedNote), 1);
    m_savedNote->hide();
    l->addWidget(m_savedNote);

    auto *buttons = new QHBoxLayout;
    auto *reopen = new QPushButton(Icons::icon(QStringLiteral("apps"), AppTheme::primary), m_trip.texts.reopen);
    reopen->setObjectName(QStringLiteral("wordEditRedeschide"));
    AppTheme::setRole(reopen, "text");
    auto *save = new QPushButton(Icons::icon(QStringLiteral("upload"), AppTheme::white), QStringLiteral("Salvează în aplicație"));
    save->setObjectName(QStringLiteral("wordEditSalveaza"));
    save->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("Închide"));
    close->setObjectName(QStringLiteral("wordEditInchide"));
    AppTheme::setRole(close, "text");
    buttons->addWidget(reopen);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    l->addLayout(buttons);

    // Dropping the task does not cancel it: a QCoro task starts at once and runs on by itself. The
    // same holds for the save button below.
    connect(reopen, &QPushButton::clicked, this, [this] {
        auto t = openCopy(m_path, m_app);
        Q_UNUSED(t);
    });
    connect(save, &QPushButton::clicked, this, [this] {
        auto t = salveaza();
        Q_UNUSED(t);
    });
    // The flag must be set before done(), because closeEvent and reject refuse to end the dialog
    // while it is false.
    connect(close, &QPushButton::clicked, this, [this] {
        m_closing = true;
        done(QDialog::Accepted);
    });
    save->setFocus();
}

// Accepting the event stops Esc here. Other keys go on to QDialog, so Enter still presses the
// default button.
void WordEditDialog::keyPressEvent(QKeyEvent *e)
{
    // Esc would end the editing while the file may still be open unsaved.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Catches closing requests that do not come from a button, such as the window system's close
// command. Once m_closing is set, the base handler calls reject(), which by then lets it through.
void WordEditDialog::closeEvent(QCloseEvent *e)
{
    if (!m_closing) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Overridden because QDialog routes several ways of dismissing through reject(); until "Închide"
// is pressed it does nothing.
void WordEditDialog::reject()
{
    if (m_closing)
        QDialog::reject();
}

// Uploads the copy as it is on disk, so edits not yet saved in the editor are not included. The
// dialog stays open after success and can send again: with a copy opened at 10:00 and saved at
// 10:05, each press uploads, since 10:05 still differs from 10:00.
QCoro::Task<void> WordEditDialog::salveaza()
{
    // The reference time stays the one read at opening.
    if (WordEditor::lastModified(m_path) == m_reference) {
        m_bar->show(MessageBar::Level::Warning, m_trip.texts.unchanged, 4000);
        co_return;
    }
    const std::optional<QByteArray> bytes = WordEditor::readBytes(m_path);
    if (!bytes) {
        m_bar->showError(QStringLiteral("Eroare la citirea fișierului"));
        co_return;
    }
    // The function and the bytes are copied into the lambda, so the request does not reach into
    // the dialog's members while it runs.
    auto upload = m_trip.upload;
    const QByteArray content = *bytes;
    auto guarded = LatestRequest::guard(this, nullptr, [upload, content] { return upload(content); });
    const auto r = co_await std::move(guarded);
    // The dialog itself is guarded here, not the page: without a result `this` is gone and no
    // member may be used.
    if (!r)
        co_return;
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    // The request went through but the server refused; the saved note and m_saved stay as they
    // were.
    if (!jr::isTrue(r->value->if_contains("success"))) {
        m_bar->showError(refusalText(*r->value));
        co_return;
    }
    m_saved = true;
    m_bar->clear();
    m_savedNote->show();
    // The upload counts even if the page has closed; only its callback is skipped then.
    if (m_page && m_trip.uploaded)
        m_trip.uploaded();
}

namespace {
// The pages whose round trip is between its start and its editing dialog.
QList<QPointer<QWidget>> &pagesOpening()
{
    static QList<QPointer<QWidget>> pages;
    pages.removeAll(QPointer<QWidget>());
    return pages;
}

// Takes charge of the copy at `path`, which has to exist until the dialog finishes, because both
// reopening and saving read it.
void showEditDialog(QWidget *page, RoundTrip trip, const QString &path, int app)
{
    // Read before `trip` is moved into the dialog; afterwards its fields can't be relied on.
    const bool keep = trip.keepCopyWhenPageGone;
    auto *d = new WordEditDialog(page, std::move(trip), path, app);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(d, &QDialog::finished, d, [d, keep, path] {
        if (keep && d->pageGone())
            return;
        WordEditor::cleanup(path);
    });
    d->open();
}
} // namespace

// Nothing is on disk until writeCopy succeeds, so the returns before it have no copy to clean up.
QCoro::Task<void> editInWordProcessor(QWidget *page, MessageBar *bar, RoundTrip trip)
{
    QPointer<QWidget> self(page);
    // One round trip of a page at a time: a second would open another copy
    // while the first still waits for its editor.
    if (pagesOpening().contains(self)) {
        bar->show(MessageBar::Level::Warning,
                  QStringLiteral("Un fișier se deschide deja pentru editare. Așteptați editorul, apoi încercați din nou."), 6000);
        co_return;
    }
    pagesOpening().append(self);
    // Runs at each way out of the coroutine. After "Nu mai aștept" the page therefore stays
    // listed, and a second start is refused, until the opener itself returns.
    const auto done = qScopeGuard([self] { pagesOpening().removeAll(self); });
    bar->show(MessageBar::Level::Info, trip.texts.downloading, 1000);
    auto download = trip.download;
    auto guarded = LatestRequest::guard(
        page, nullptr, [download] { return download(); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    if (!r->ok()) {
        bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    // An empty file is treated like a missing one, so no blank copy is opened for editing.
    if (!*r->value || (*r->value)->isEmpty()) {
        bar->showError(trip.texts.downloadFailed);
        co_return;
    }
    QString path;
    // writeCopy reports failure by throwing. The message goes to the bar and the round trip ends
    // without reaching the editor.
    try {
        path = WordEditor::writeCopy(editCopies(), trip.id, trip.fileName, **r->value);
    } catch (const std::exception &e) {
        if (self)
            bar->showError(QString::fromStdString(e.what()));
        co_return;
    }
    if (!self) {
        // A page gone before the question leaves the copy when asked to.
        if (!trip.keepCopyWhenPageGone)
            WordEditor::cleanup(path);
        co_return;
    }
    // No Microsoft Word here: the user picks what opens the copy.
    const std::optional<int> choice = askMissingWord(page, trip.texts);
    // Nothing has been opened yet, so the copy is cleaned up in all three cases, whatever
    // keepCopyWhenPageGone says.
    if (!choice || *choice == 0 || !self) {
        WordEditor::cleanup(path);
        co_return;
    }
    const int app = *choice;
    // The opener may not end while the editor runs: the wait says so, and
    // the user may stop waiting and go on to the editing dialog.
    auto shown = std::make_shared<bool>(false);
    Dialogs::BusyWait wait(
        page, QStringLiteral("Se deschide „%1” în editor...\nFereastra se eliberează când editorul a preluat fișierul.").arg(trip.fileName),
        QStringLiteral("wordEditWait"));
    // The callback takes its own copies, since the coroutine still needs `trip` and `path` when
    // the opener returns normally.
    wait.allowCancel(QStringLiteral("Nu mai aștept"), [self, shown, trip, path, app] {
        *shown = true;
        if (self)
            showEditDialog(self, trip, path, app);
    });
    auto open = openCopy(path, app);
    co_await std::move(open);
    wait.end();
    // The user stopped waiting and the callback has taken over. Going on would open a second
    // dialog on the same copy, and the first one to finish would clean it up under the other.
    if (*shown)
        co_return;
    if (!self) {
        // A page gone before the question leaves the copy when asked to.
        if (!trip.keepCopyWhenPageGone)
            WordEditor::cleanup(path);
        co_return;
    }
    showEditDialog(page, std::move(trip), path, app);
}

} // namespace Contracte
