/*
 * Shows and changes two stored images, the signature and the stamp, each kept as optional bytes
 * where an empty optional means not stored. arata opens the dialog and starts incarca, which fills
 * both slots and switches the stack from the spinner page to the tiles. Tiles are not updated in
 * place: rebuild replaces them with new ones made from the slots and m_busy. Adding, replacing and
 * deleting meet in trimite, which marks the dialog busy, calls the service and changes the slot
 * only after a successful reply.
 */
#include "modules/contracte/screens/semnatura_stampila_dialog.h"

#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Contracte {

namespace {
QString label(SemnaturaStampilaDialog::Imagine i)
{
    return i == SemnaturaStampilaDialog::Imagine::Semnatura ? QStringLiteral("Semnătură") : QStringLiteral("Ștampilă");
}

// Text for a reply that came back without reporting success. An empty message falls back to a
// general word, so that the error bar isn't left blank.
QString refusal(const json::object &reply)
{
    const QString m = jr::text(reply.if_contains("message"));
    return m.isEmpty() ? QStringLiteral("Eroare") : m;
}
} // namespace

SemnaturaStampilaDialog::SemnaturaStampilaDialog(ContracteAdminService &admin, MessageBar *homeBar, QWidget *parent)
    : QDialog(parent)
    , m_admin(admin)
    , m_homeBar(homeBar)
    , m_bar(new MessageBar)
    , m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("semnaturaStampilaDialog"));
    setWindowTitle(QStringLiteral("Semnătură & Ștampilă"));
    Dialogs::style(this, 500);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Dialogs::title(QStringLiteral("ctrPen"), AppTheme::primary, QStringLiteral("Semnătură & Ștampilă")));
    m_bar->setObjectName(QStringLiteral("semnaturaMesaj"));
    l->addWidget(m_bar);

    auto *loading = new QWidget;
    loading->setFixedHeight(200);
    auto *ll = new QVBoxLayout(loading);
    ll->addWidget(new Spinner(36), 0, Qt::AlignCenter);
    // The first page added to a QStackedWidget becomes the current one, so the spinner shows until
    // incarca switches pages.
    m_stack->addWidget(loading);

    m_loaded = new QWidget;
    auto *cl = Layouts::vbox(m_loaded, {0, 0, 0, 0}, 12);
    auto *note = plainLabel(QStringLiteral("Imaginile se stochează în baza de date și pot fi aplicate pe contracte."));
    note->setWordWrap(true);
    AppTheme::setRole(note, "hintText");
    cl->addWidget(note);
    // The tiles get a layout of their own, so that clearing it in rebuild leaves the note above
    // them in place.
    auto *tiles = new QWidget;
    m_tiles = Layouts::vbox(tiles, {0, 0, 0, 0}, 12);
    cl->addWidget(tiles);
    m_stack->addWidget(m_loaded);
    m_stack->setFixedWidth(500);
    l->addWidget(m_stack);

    auto *box = new QDialogButtonBox;
    auto *close = box->addButton(QStringLiteral("Închide"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("semnaturaInchide"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    l->addWidget(box);
}

SemnaturaStampilaDialog *SemnaturaStampilaDialog::arata(ContracteAdminService &admin, MessageBar *homeBar, QWidget *parent)
{
    // The dialog is open before the fetch starts, so the spinner is what the user sees meanwhile.
    // It deletes itself on closing, after which the returned pointer is no longer valid.
    auto *d = new SemnaturaStampilaDialog(admin, homeBar, parent);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    auto t = d->incarca();
    Q_UNUSED(t);
    return d;
}

QCoro::Task<void> SemnaturaStampilaDialog::incarca()
{
    auto guarded = incarcaSemnaturaStampila(this, m_admin);
    const auto r = co_await std::move(guarded);
    // An empty result ends the routine before any member is touched; the page shown is left as it
    // is.
    if (!r)
        co_return;
    // A failed fetch shows both as not stored.
    const SemnaturaStampila imagini = r->value.value_or(SemnaturaStampila{});
    m_semnatura = imagini.semnatura;
    m_stampila = imagini.stampila;
    m_loading = false;
    // The tiles are built before the switch, so the page never comes up with just the note on it.
    rebuild();
    m_stack->setCurrentWidget(m_loaded);
}

// Has to follow each change of a slot or of m_busy, because a tile reads both only while it is
// being built.
void SemnaturaStampilaDialog::rebuild()
{
    clearCards(m_tiles);
    m_tiles->addWidget(tile(Imagine::Semnatura));
    m_tiles->addWidget(tile(Imagine::Stampila));
}

QWidget *SemnaturaStampilaDialog::tile(Imagine i)
{
    const bool sem = i == Imagine::Semnatura;
    const QString key = sem ? QStringLiteral("semnatura") : QStringLiteral("stampila");
    const std::optional<QByteArray> &bytes = slot(i);
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("tile_") + key);
    // The selector names this one frame. Labels are QFrames too, so a rule for plain QFrame would
    // draw the border around the preview and the texts as well.
    box->setStyleSheet(
        AppTheme::css(QStringLiteral("QFrame#tile_%1 { border: 1px solid {divider}; border-radius: 8px; }").arg(key)));
    auto *row = new QHBoxLayout(box);
    auto *preview = new Label;
    preview->setObjectName(QStringLiteral("preview_") + key);
    preview->setFixedSize(100, 80);
    preview->setAlignment(Qt::AlignCenter);
    preview->setStyleSheet(AppTheme::css(QStringLiteral("background: {surfaceMuted}; border-radius: 6px;")));
    // Stored bytes may fail to decode. The image is then null and the icon takes its place, but
    // the state text and the buttons go by the bytes, so such an image can still be replaced or
    // deleted.
    const QImage img = bytes ? QImage::fromData(*bytes) : QImage();
    // Scaling keeps the proportions within 100 by 80: an image of 400 by 100 is reduced by the
    // smaller factor, 100 / 400, and comes out as 100 by 25.
    if (!img.isNull())
        preview->setPixmap(QPixmap::fromImage(img.scaled(100, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    else
        preview->setPixmap(Icons::pixmap(sem ? QStringLiteral("ctrPen") : QStringLiteral("ctrSeal"), AppTheme::textHint, 36));
    row->addWidget(preview);
    auto *col = new QVBoxLayout;
    auto *title = plainLabel(label(i));
    AppTheme::setRole(title, "strong");
    col->addWidget(title);
    auto *state = plainLabel(bytes ? QStringLiteral("Încărcată") : QStringLiteral("Neîncărcată"));
    state->setObjectName(QStringLiteral("stare_") + key);
    state->setStyleSheet(QStringLiteral("color: %1;").arg((bytes ? AppTheme::success : AppTheme::textSecondary).name()));
    col->addWidget(state);
    auto *buttons = new QHBoxLayout;
    auto *up = new QPushButton(Icons::icon(bytes ? QStringLiteral("ctrSwap") : QStringLiteral("upload"), AppTheme::primary),
                               bytes ? QStringLiteral("Înlocuiește") : QStringLiteral("Adaugă"));
    up->setObjectName(QStringLiteral("incarca_") + key);
    AppTheme::setRole(up, "secondary");
    up->setEnabled(!m_busy);
    // The handlers capture which image is meant, not its bytes, so they act on the slot as it is
    // at the time of the click.
    connect(up, &QPushButton::clicked, this, [this, i] {
        auto t = incarcaImagine(i);
        Q_UNUSED(t);
    });
    buttons->addWidget(up);
    if (bytes) {
        auto *del = new QPushButton(Icons::icon(QStringLiteral("ctrDelete"), AppTheme::error), QStringLiteral("Șterge"));
        del->setObjectName(QStringLiteral("sterge_") + key);
        AppTheme::setRole(del, "textDanger");
        del->setEnabled(!m_busy);
        connect(del, &QPushButton::clicked, this, [this, i] {
            auto t = stergeImagine(i);
            Q_UNUSED(t);
        });
        buttons->addWidget(del);
    }
    buttons->addStretch();
    col->addLayout(buttons);
    row->addLayout(col, 1);
    return box;
}

QCoro::Task<void> SemnaturaStampilaDialog::incarcaImagine(Imagine i)
{
    // The buttons are disabled while busy; this check covers direct calls, since the method is
    // public.
    if (m_busy)
        co_return;
    const std::optional<PickedFile> f = Dialogs::pickFile(this, QStringLiteral("Selectează ") + label(i), imageFilter);
    // No file means that nothing was chosen, which needs no message. A file without bytes is one
    // that was chosen but couldn't be read, and that is reported.
    if (!f)
        co_return;
    if (!f->bytes) {
        m_bar->showError(QStringLiteral("Fișierul ales nu a putut fi citit."));
        co_return;
    }
    // The dialog's filter goes by file extension, so the content is decoded once here: a text file
    // renamed to .png is refused before any request is sent.
    if (QImage::fromData(*f->bytes).isNull()) {
        m_bar->showError(QStringLiteral("Fișierul ales nu este o imagine."));
        co_return;
    }
    const QByteArray bytes = *f->bytes;
    const QString saved = i == Imagine::Semnatura ? QStringLiteral("Semnătură salvată") : QStringLiteral("Ștampilă salvată");
    auto send = trimite(i, bytes, saved);
    co_await std::move(send);
}

// The parameters are taken by value so that the coroutine holds its own copies across the wait.
QCoro::Task<void> SemnaturaStampilaDialog::trimite(Imagine i, std::optional<QByteArray> bytes, QString done)
{
    // Two guards, because the dialog and the home bar can go away independently while the request
    // runs.
    QPointer<SemnaturaStampilaDialog> self(this);
    QPointer<MessageBar> home = m_homeBar;
    // Rebuilding right after setting the flag is what brings the buttons up disabled.
    m_busy = true;
    rebuild();
    const ContracteService svc(m_admin);
    json::object reply;
    QString failure;
    try {
        auto sent = bytes ? (i == Imagine::Semnatura ? svc.uploadSemnatura(*bytes) : svc.uploadStampila(*bytes))
                          : (i == Imagine::Semnatura ? svc.deleteSemnatura() : svc.deleteStampila());
        reply = co_await std::move(sent);
    } catch (const std::exception &e) {
        // The prefix keeps this text from ever being empty, so an empty failure below reliably
        // means that a reply arrived.
        failure = QStringLiteral("Eroare: ") + QString::fromUtf8(e.what());
    }
    const bool ok = failure.isEmpty() && jr::isTrue(reply.if_contains("success"));
    // Comes before the check on self: the change is done on the server even if the dialog was
    // closed meanwhile, and the home bar can still say so.
    if (ok && home)
        home->showSuccess(done, 4000);
    if (!self)
        co_return;
    m_busy = false;
    if (ok) {
        // The slot changes only on success, so after a refusal the tile still shows what was there
        // before. For a delete, bytes is empty and this empties the slot.
        slot(i) = bytes;
        m_bar->clear();
    } else
        m_bar->showError(failure.isEmpty() ? refusal(reply) : failure);
    // Needed after a failure too, since the new tiles are what makes the buttons usable again.
    rebuild();
}

QCoro::Task<void> SemnaturaStampilaDialog::stergeImagine(Imagine i)
{
    if (m_busy)
        co_return;
    // These forms carry the Romanian definite article to fit the question, which the bare nouns
    // from label would not.
    const QString what = i == Imagine::Semnatura ? QStringLiteral("semnătura") : QStringLiteral("ștampila");
    if (!Dialogs::confirm(this, QStringLiteral("Șterge ") + what, QStringLiteral("Sigur doriți să ștergeți %1?").arg(what),
                          QStringLiteral("Da, șterge"), QStringLiteral("Nu"), true))
        co_return;
    const QString done = i == Imagine::Semnatura ? QStringLiteral("Semnătură ștearsă") : QStringLiteral("Ștampilă ștearsă");
    auto send = trimite(i, std::nullopt, done);
    co_await std::move(send);
}

} // namespace Contracte
