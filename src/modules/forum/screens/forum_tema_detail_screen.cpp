// The topic thread. Every change reloads the whole topic; the groups are
// recomputed from each detail. A reply's text goes out before its file so
// the file can name the reply; when only the file failed, the text is not
// sent again: the retry uploads the file to the reply already posted.
#include "modules/forum/screens/forum_tema_detail_screen.h"

#include "core/net/server_link.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/forum/screens/forum_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/page_status_load.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Shows one forum topic with its contributions grouped by author and lets the user reply, attach
// files, edit, delete and moderate. The constructor builds the fixed frame once; loadTask fills
// m_detaliu, from which the menu, the thread and the reply bar's visibility are derived. User
// actions start coroutines that copy what they need, await the server and then reload instead of
// patching the widgets. m_sending is shared by replies and topic uploads, so one of them runs at a
// time. Because the screen can be destroyed during an await or an open dialog, most coroutines
// hold a QPointer and test it before touching members again.
const QString kFilter = QStringLiteral("Fișiere (*.pdf *.jpg *.jpeg *.png *.PDF *.JPG *.JPEG *.PNG)");

// The picture of an image attachment: cropped to fill, a spinner while it
// loads, the broken-image icon when it cannot be shown.
class ImagePreview : public QWidget {
public:
    // The cache is borrowed and must outlive the preview; here it belongs to the screen while
    // previews come and go with the thread. An entry has three states that the rest of the class
    // relies on: no value means still loading, a null image means it failed, and a non-null image
    // can be drawn.
    ImagePreview(Forum::ImageCache *cache, QString url, std::function<void()> onClick, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_cache(cache)
        , m_url(std::move(url))
        , m_onClick(std::move(onClick))
        , m_spinner(new Spinner(22, AppTheme::primary, this))
    {
        setObjectName(QStringLiteral("forumImaginePreview"));
        setFixedHeight(220);
        setCursor(Qt::PointingHandCursor);
        // The signal carries the address because one cache serves the previews of the whole
        // screen; each preview reacts to its own address only. Connecting before the request means
        // a signal emitted during request() is not missed.
        connect(cache, &Forum::ImageCache::loaded, this, [this](const QString &u) {
            if (u == m_url)
                refresh();
        });
        cache->request(m_url);
        // Covers the picture that was cached before this widget existed, as after a reload of the
        // thread: the spinner must be hidden without waiting for a signal.
        refresh();
    }
    // True only once loading has ended in failure; while the picture is still on its way this is
    // false.
    bool isBroken() const
    {
        const auto img = m_cache->cached(m_url);
        return img && img->isNull();
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // The release must fall inside the widget, so pressing on the picture and dragging off it
        // cancels the click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onClick)
            m_onClick();
    }
    // The spinner is in no layout, so it is centred by hand on each resize. The 22 repeats the
    // size given to it in the constructor; change both together.
    void resizeEvent(QResizeEvent *) override { m_spinner->move((width() - 22) / 2, (height() - 22) / 2); }
    // Paints in layers: the grey ground shows through while loading, then comes the picture or the
    // broken-image icon, and last the enlarge badge, which is drawn in every state.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(rect(), AppTheme::surfaceGrey);
        const auto img = m_cache->cached(m_url);
        if (img && !img->isNull()) {
            // Expanding picks the larger of the two scale factors, so no grey edge remains. A
            // 400x200 image in a 300x220 widget scales to 440x220; the target then starts at x =
            // (300 - 440) / 2 = -70, and 70 pixels are cut from each side.
            const QSize scaled = img->size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            const QRect target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(), scaled.height());
            p.setClipRect(rect());
            p.drawImage(target, *img);
        } else if (img) {
            p.drawPixmap(QRect(width() / 2 - 24, height() / 2 - 24, 48, 48),
                         Icons::pixmap(QStringLiteral("brokenImage"), AppTheme::textHint, 48));
        }
        // A 26 pixel square kept 8 pixels from the right and bottom edges, since 34 = 26 + 8. The
        // icon inside is inset by 4 on each side, which leaves exactly the 18 pixels it is
        // rendered at.
        const QRect badge(width() - 34, height() - 34, 26, 26);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 130));
        p.drawRoundedRect(badge, 6, 6);
        p.drawPixmap(badge.adjusted(4, 4, -4, -4), Icons::pixmap(QStringLiteral("enlarge"), Qt::white, 18));
    }

private:
    void refresh()
    {
        // A failed picture also has a value in the cache, a null image, so the spinner stops on
        // failure too.
        m_spinner->setVisible(!m_cache->cached(m_url).has_value());
        update();
    }
    Forum::ImageCache *m_cache;
    QString m_url;
    std::function<void()> m_onClick;
    Spinner *m_spinner;
};

// The button is created without a parent; the caller must put it into a layout, which then gives
// it its owner. The object name is a parameter because some callers add a record id to it.
QToolButton *iconButton(const QString &icon, const QColor &color, const QString &tip, const QString &name)
{
    auto *b = new QToolButton;
    b->setIcon(Icons::icon(icon, color, 20));
    b->setToolTip(tip);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A dialog of two fields or one, answered yes with "Salvează".
QDialog *editDialog(QWidget *parent, const QString &name, const QString &title, int width)
{
    // The dialog is a child of the screen, so it dies with it if the screen goes first. Otherwise
    // the caller deletes it after it has closed and its fields have been read.
    auto *d = new QDialog(parent);
    d->setObjectName(name);
    d->setWindowTitle(title);
    Dialogs::style(d, width);
    d->setMinimumWidth(width);
    return d;
}

// Wires Save straight to accept(), which suits a dialog that closes before anything is sent.
// editTemaTask finds the button by its name dialogSalveaza and undoes this connection, so the name
// and the connection must stay as they are here.
void addSaveButtons(QDialog *d, QVBoxLayout *l)
{
    QPushButton *yes = Dialogs::buttonRow(d, l, QStringLiteral("Salvează"), QStringLiteral("Anulează"),
                                          QStringLiteral("dialogAnuleaza"), QStringLiteral("dialogSalveaza"))
                           .ok;
    QObject::connect(yes, &QPushButton::clicked, d, &QDialog::accept);
}

// Accepts an id sent as a signed number, an unsigned number or text. Text must be a whole decimal
// number after trimming: \" 42 \" gives 42, while \"12a\" or an empty text gives nothing. With no
// id, postTask still uploads the file, only without naming a reply.
std::optional<qint64> idOf(const json::value &v)
{
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64())
        return qint64(v.get_uint64());
    bool ok = false;
    const qint64 n = jr::text(&v).trimmed().toLongLong(&ok);
    if (ok)
        return n;
    return std::nullopt;
}

} // namespace

// Order matters at the end: the first load starts once the menu, scroll area, reply bar and status
// view exist, because its success step writes to them. The image cache is a child of the screen
// and not of the thread, so it survives each rebuild of the content.
ForumTemaDetailScreen::ForumTemaDetailScreen(AppContext &ctx, qint64 idTema, bool esteElev, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_idTema(idTema)
    , m_esteElev(esteElev)
    , m_images(new Forum::ImageCache(ctx, this))
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("forumTemaDetail"));
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    m_appBar = new VelatroAppBar(m_ctx, QStringLiteral("Temă"));
    QToolButton *refresh = appBarButton(QStringLiteral("refresh"), QStringLiteral("Reîncarcă"), QStringLiteral("forumTemaRefresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    m_appBar->addAction(refresh);
    m_menuButton = appBarButton(QStringLiteral("more"), QStringLiteral("Moderare"), QStringLiteral("forumModerare"));
    // One menu object lives as long as the screen; rebuildMenu empties and refills it after each
    // load. Its button stays hidden until a loaded topic shows that there is something to offer.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("forumModerareMeniu"));
    m_menuButton->setMenu(m_menu);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->hide();
    m_appBar->addAction(m_menuButton);
    outer->addWidget(m_appBar);
    outer->addWidget(m_bar);

    auto *body = new QWidget;
    auto *bl = Layouts::vbox(body, {0, 0, 0, 0}, 0);
    m_scroll = Layouts::scrollArea();
    m_scroll->setObjectName(QStringLiteral("forumTemaScroll"));
    bl->addWidget(m_scroll, 1);

    // The reply bar.
    m_replyBar = new QFrame;
    m_replyBar->setObjectName(QStringLiteral("forumReplyBar"));
    m_replyBar->setStyleSheet(AppTheme::css(
        QStringLiteral("QFrame#forumReplyBar { background: {surfaceMuted}; border-top: 1px solid {divider}; }")));
    auto *rl = Layouts::vbox(m_replyBar, {12, 8, 12, 8}, 6);
    m_fileChip = new QFrame;
    m_fileChip->setObjectName(QStringLiteral("forumFileChip"));
    m_fileChip->setStyleSheet(AppTheme::css(QStringLiteral(
        "QFrame#forumFileChip { background: {primaryTint}; border: 1px solid {primaryLight}; border-radius: 14px; }")));
    auto *cl = Layouts::hbox(m_fileChip, {10, 2, 4, 2});
    m_fileChipIcon = new Label;
    m_fileChipName = plainLabel(QString(), QString(), QStringLiteral("forumFileChipName"));
    QToolButton *drop = iconButton(QStringLiteral("close"), AppTheme::grey, QStringLiteral("Elimină fișierul"),
                                   QStringLiteral("forumFileChipRemove"));
    cl->addWidget(m_fileChipIcon);
    cl->addWidget(m_fileChipName);
    cl->addWidget(drop);
    connect(drop, &QToolButton::clicked, this, [this] {
        // The pending reply id exists only to retry this file. If it were kept, a different file
        // sent later without text would be hung on the older reply.
        m_picked.reset();
        m_pendingReply.reset();
        refreshReplyBar();
    });
    auto *chipRow = new QHBoxLayout;
    chipRow->addWidget(m_fileChip);
    chipRow->addStretch();
    rl->addLayout(chipRow);
    auto *row = new QHBoxLayout;
    m_attach = iconButton(QStringLiteral("attach"), AppTheme::primary,
                          QStringLiteral("Atașează fișier (PDF/JPG/PNG, max 1,5 MB)"), QStringLiteral("forumAtaseaza"));
    m_attach->setIconSize(QSize(24, 24));
    m_attach->setFixedSize(40, 40);
    connect(m_attach, &QToolButton::clicked, this, [this] { _pickFile(); });
    m_reply = new QPlainTextEdit;
    m_reply->setObjectName(QStringLiteral("forumRaspuns"));
    // Tab leaves the editor instead of typing a tab character, which the tab order set below from
    // attach to text to send depends on.
    m_reply->setTabChangesFocus(true);
    m_reply->setStyleSheet(AppTheme::css(QStringLiteral("QPlainTextEdit#forumRaspuns { background: white; border: 1px solid {border}; border-radius: 16px; padding: 4px 8px; }"
                                                        "QPlainTextEdit#forumRaspuns:focus { border: 2px solid {primary}; }")));
    const int line = m_reply->fontMetrics().lineSpacing();
    m_reply->setFixedHeight(line + 26);
    m_reply->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One line at first, growing with the text up to four, then scrolling.
    connect(m_reply, &QPlainTextEdit::textChanged, this, [this, line] {
        // For a plain text edit the document height is counted in lines, not pixels, and wrapped
        // lines count too. With six lines, wanted is 6 and lines is 4, so the box is 4 * line + 26
        // pixels high and the scroll bar may appear; an empty text still gets one line.
        const int wanted = int(m_reply->document()->size().height());
        const int lines = std::clamp(wanted, 1, 4);
        m_reply->setFixedHeight(lines * line + 26);
        m_reply->setVerticalScrollBarPolicy(wanted > 4 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    });
    // The filter sees key presses before the editor does, which is how Ctrl+Enter can send.
    m_reply->installEventFilter(this);
    m_send = new QToolButton;
    m_send->setObjectName(QStringLiteral("forumTrimite"));
    m_send->setToolTip(QStringLiteral("Trimite (Ctrl+Enter)"));
    m_send->setIcon(Icons::icon(QStringLiteral("send"), Qt::white, 20));
    m_send->setFixedSize(40, 40);
    m_send->setStyleSheet(AppTheme::css(QStringLiteral("QToolButton#forumTrimite { background: {primary}; border-radius: 20px; }"
                                                       "QToolButton#forumTrimite:disabled { background: {border}; }"
                                                       "QToolButton#forumTrimite:focus { border: 2px solid {primaryDark}; }")));
    connect(m_send, &QToolButton::clicked, this, [this] { _postRaspuns(); });
    row->addWidget(m_attach, 0, Qt::AlignBottom);
    row->addWidget(m_reply, 1);
    row->addWidget(m_send, 0, Qt::AlignBottom);
    rl->addLayout(row);
    bl->addWidget(m_replyBar);

    // The status view wraps the body, so the thread and the reply bar stand or fall together when
    // a load is running or has failed.
    m_status = new StatusView(body);
    m_status->setObjectName(QStringLiteral("forumTemaStatus"));
    // The title bar's refresh reloads; the failure shows no retry button of its own.
    if (auto *retry = m_status->findChild<QPushButton *>(QStringLiteral("retryButton")))
        retry->hide();
    outer->addWidget(m_status, 1);
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, [this] { _load(); });
    setTabOrder(m_attach, m_reply);
    setTabOrder(m_reply, m_send);
    // Brings the chip, the placeholder and the buttons in line with the starting state; until this
    // call the empty file chip would be visible.
    refreshReplyBar();
    _load();
}

// Tells which contributions are the user's own: the thread compares this with each author to
// decide where edit and delete buttons appear. Without a value no such button is drawn.
std::optional<QString> ForumTemaDetailScreen::_myCnp() const
{
    const std::optional<UserSession> &s = m_ctx.auth().state().session;
    // An empty CNP is no CNP: it must not match contributions without an author.
    if (!s || s->utilizator.isEmpty())
        return std::nullopt;
    return s->utilizator;
}

// Handles Ctrl with either the main or the keypad Enter key; Enter alone passes through to the
// editor and starts a new line.
bool ForumTemaDetailScreen::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_reply && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
            // Disabling the send button stops clicks but not this shortcut, hence the separate
            // test. The key is swallowed even while sending, so it does not reach the text.
            if (!m_sending)
                _postRaspuns();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// The one place where m_picked and m_sending are carried over to the widgets. Call it after
// changing either of them, or the chip, the hint and the buttons will show the old state.
void ForumTemaDetailScreen::refreshReplyBar()
{
    m_fileChip->setVisible(m_picked.has_value());
    if (m_picked) {
        // Only the extension decides the icon, ignoring case, so TEMA.PDF gets the PDF icon.
        // Everything else is drawn as an image, which fits the types offered by the file filter.
        const bool pdf = m_picked->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
        m_fileChipIcon->setPixmap(Icons::pixmap(pdf ? QStringLiteral("pdf") : QStringLiteral("image"),
                                                pdf ? AppTheme::error : AppTheme::primary, 18));
        m_fileChipName->setText(QFileInfo(*m_picked).fileName());
    }
    m_reply->setPlaceholderText(m_picked ? QStringLiteral("Scrie un răspuns (opțional)...") : QStringLiteral("Scrie un răspuns..."));
    m_attach->setEnabled(!m_sending);
    m_send->setEnabled(!m_sending);
    // The upload button belongs to the current thread content and is null whenever the topic
    // offers no upload.
    if (m_uploadTema)
        m_uploadTema->setEnabled(!m_sending);
}

// The flag must be set before refreshReplyBar, which reads it to enable or disable the buttons.
void ForumTemaDetailScreen::setSending(bool sending)
{
    m_sending = sending;
    m_send->setIcon(sending ? Icons::icon(QStringLiteral("update"), Qt::white, 20)
                            : Icons::icon(QStringLiteral("send"), Qt::white, 20));
    refreshReplyBar();
}

// Not a coroutine itself: it hands back the task made by statusLoad. The request captures just the
// id, by value, so it does not reach into the screen while it runs.
QCoro::Task<void> ForumTemaDetailScreen::loadTask()
{
    const qint64 id = m_idTema;
    return statusLoad(
        this, &m_loads, m_status, &m_loading, Forum::api(m_ctx),
        [id](const ForumApiService &s) { return s.getTemaDetaliu(id); },
        [this](auto detaliu) {
            // Must come first, since the title, the menu and the content are all read from
            // m_detaliu.
            m_detaliu = std::move(detaliu);
            m_appBar->setTitle(m_detaliu->tema.titlu);
            rebuildMenu();
            _buildContent();
            // A locked topic takes no replies, so the whole bar goes. It is hidden and not
            // destroyed, so text already typed is still there if a later load finds the topic
            // unlocked.
            m_replyBar->setVisible(!m_detaliu->tema.blocat);
        });
}

// Lets a coroutine continue only after the reload has ended, so that its success message appears
// over the new thread. The screen may be gone by then, and callers must test their own QPointer
// afterwards.
QCoro::Task<void> ForumTemaDetailScreen::reloadAwaited()
{
    QPointer<ForumTemaDetailScreen> self(this);
    auto t = loadTask();
    co_await std::move(t);
    Q_UNUSED(self);
}

// Students get no menu at all. Other users can open the participants list, but pin, lock and edit
// appear only when the server's detail grants poateEditaTema.
void ForumTemaDetailScreen::rebuildMenu()
{
    m_menu->clear();
    m_menuButton->setVisible(m_detaliu && !m_esteElev);
    if (!m_detaliu || m_esteElev)
        return;
    const ForumTema &t = m_detaliu->tema;
    // The value string links the entry to _moderare, which compares it literally; a value added
    // here needs a branch there as well.
    auto add = [this](const QString &icon, const QString &text, const QString &value) {
        QAction *a = m_menu->addAction(Icons::icon(icon, AppTheme::textBody), text);
        a->setObjectName(QStringLiteral("forumMeniu_") + value);
        a->setData(value);
        connect(a, &QAction::triggered, this, [this, value] { _moderare(value); });
    };
    if (m_detaliu->poateEditaTema) {
        // The label names what a click will do, not the present state: a pinned topic offers to
        // unpin. The value stays \"pin\" either way, and _moderare picks the direction from the
        // same flag.
        add(t.fixat ? QStringLiteral("pinOff") : QStringLiteral("pin"),
            t.fixat ? QStringLiteral("Anulează fixare") : QStringLiteral("Fixează tema"), QStringLiteral("pin"));
        add(t.blocat ? QStringLiteral("lockOpen") : QStringLiteral("lock"),
            t.blocat ? QStringLiteral("Deblochează") : QStringLiteral("Blochează"), QStringLiteral("lock"));
        add(QStringLiteral("pencil"), QStringLiteral("Editează temă"), QStringLiteral("edit"));
    }
    add(QStringLiteral("group"), QStringLiteral("Participanți"), QStringLiteral("participanti"));
}

// Builds the complete thread off to the side and swaps it in at the end. It needs m_detaliu to be
// set, and works from a local grouping that disappears when it returns, so click handlers below
// must capture records by value.
void ForumTemaDetailScreen::_buildContent()
{
    const ForumTemaDetaliu &d = *m_detaliu;
    const ForumTema &t = d.tema;
    const std::optional<QString> cnp = _myCnp();
    const Forum::Grupare g = Forum::grupeaza(t, d.raspunsuri, d.fisiereTema, d.fisiereRaspunsuri);

    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("forumTemaContent"));
    auto *column = Layouts::hbox(holder, {0, 0, 0, 0});
    auto *inner = new QWidget;
    inner->setMaximumWidth(900);
    column->addStretch();
    // The stretch of 100 gives the column the full width until its 900 pixel limit; beyond that
    // the two outer stretches share the rest. In a 1200 pixel area this leaves 150 on each side.
    column->addWidget(inner, 100);
    column->addStretch();
    auto *l = Layouts::vbox(inner, {16, 12, 16, 16}, 10);

    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("forumTemaCard"));
    card->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#forumTemaCard { background: {primaryTint}; border: 1px solid {primaryLight}; border-radius: 10px; }"
                                                     "QFrame#forumTemaCard QLabel { background: transparent; }")));
    auto *cl = Layouts::vbox(card, {14, 12, 14, 12});
    auto *first = new QHBoxLayout;
    if (t.fixat) {
        auto *pin = new Label;
        pin->setObjectName(QStringLiteral("forumTemaFixata"));
        pin->setPixmap(Icons::pixmap(QStringLiteral("pin"), AppTheme::warning, 18));
        first->addWidget(pin);
    }
    if (t.blocat) {
        auto *lock = new Label;
        lock->setObjectName(QStringLiteral("forumTemaBlocata"));
        lock->setPixmap(Icons::pixmap(QStringLiteral("lock"), AppTheme::grey, 18));
        first->addWidget(lock);
    }
    QLabel *title = plainLabel(t.titlu, AppTheme::css(QStringLiteral("font-size: 15pt; font-weight: bold; color: {text};")),
                               QStringLiteral("forumTemaTitlu"));
    title->setWordWrap(true);
    first->addWidget(title, 1);
    cl->addLayout(first);
    // The body is optional; both a missing and an empty one leave out the label, so no blank gap
    // appears under the title.
    if (t.continut && !t.continut->isEmpty()) {
        QLabel *c = plainLabel(*t.continut, AppTheme::css(QStringLiteral("color: {text}; font-size: 11pt;")),
                               QStringLiteral("forumTemaContinut"));
        c->setWordWrap(true);
        c->setTextInteractionFlags(Qt::TextSelectableByMouse);
        cl->addWidget(c);
    }
    cl->addWidget(plainLabel(t.autorNume + QStringLiteral(" — ") + Forum::formatData(t.creatLa),
                             AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")),
                             QStringLiteral("forumTemaAutor")));
    if (t.numeClasa)
        cl->addWidget(plainLabel(FormatRo::withClasa(QStringLiteral("Clasa:"), *t.numeClasa),
                                 AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")),
                                 QStringLiteral("forumTemaClasa")));
    // The old button is about to be deleted with the old content. Clearing the pointer first keeps
    // refreshReplyBar from using a dead widget when the new thread has no upload button, for
    // instance because the topic was locked meanwhile.
    m_uploadTema = nullptr;
    if (d.poateEditaTema && !m_esteElev && !t.blocat) {
        m_uploadTema = new QPushButton(Icons::icon(QStringLiteral("attach"), AppTheme::primary),
                                       QStringLiteral("Încarcă fișier (PDF/JPG/PNG, max 1,5 MB)"));
        m_uploadTema->setObjectName(QStringLiteral("forumIncarcaTema"));
        AppTheme::setRole(m_uploadTema, "secondary");
        // A reload can happen in the middle of a send, as at the end of postTask and
        // uploadTemaTask, so the new button has to start in the current state and not simply
        // enabled.
        m_uploadTema->setEnabled(!m_sending);
        connect(m_uploadTema, &QPushButton::clicked, this, [this] { _uploadFisierLaTema(); });
        auto *ur = new QHBoxLayout;
        ur->addWidget(m_uploadTema);
        ur->addStretch();
        cl->addLayout(ur);
    }
    if (!g.fisiereTema.isEmpty()) {
        cl->addWidget(plainLabel(QStringLiteral("Fișiere atașate temei:"), QStringLiteral("font-weight: bold;"),
                                 QStringLiteral("forumFisiereTemaTitlu")));
        for (const ForumFisier &f : g.fisiereTema)
            cl->addWidget(_buildFisierTile(f, cnp));
    }
    l->addWidget(card);

    auto *div = new QFrame;
    div->setFrameShape(QFrame::HLine);
    l->addWidget(div);
    l->addWidget(plainLabel(Forum::titluContributii(g.grupuri.size()),
                            QStringLiteral("font-weight: bold; font-size: 12pt;"), QStringLiteral("forumContributii")));
    if (g.grupuri.isEmpty()) {
        QLabel *none = plainLabel(QStringLiteral("Nicio contribuție încă."),
                                  AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("forumNicio"));
        none->setAlignment(Qt::AlignCenter);
        l->addWidget(none);
    }
    for (const Forum::GrupAutor &a : g.grupuri)
        l->addWidget(_buildGrupCard(a, cnp));
    l->addStretch();

    // Read before the swap: setWidget deletes the previous content and puts the scroll bars back
    // to zero. Restoring the value keeps the reader near the same place after an edit or a
    // refresh.
    const int scroll = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    m_scroll->setWidget(holder);
    m_contentHolder = holder;
    if (m_scroll->verticalScrollBar())
        m_scroll->verticalScrollBar()->setValue(scroll);
}

// Makes one card per author: first the replies, then the author's files. Files are listed under
// the group as a whole and not next to the reply they were sent with.
QWidget *ForumTemaDetailScreen::_buildGrupCard(const Forum::GrupAutor &g, const std::optional<QString> &cnp)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("forumGrup"));
    AppTheme::setRole(card, "card");
    card->setProperty("autor", g.nume);
    auto *l = Layouts::vbox(card, {12, 10, 12, 10});
    auto *head = new QHBoxLayout;
    // Any other type, known or not, gets the person icon on green and no tag.
    const bool cadru = g.tip == QLatin1String("cadru");
    auto *badge = new Label;
    badge->setFixedSize(30, 30);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(Icons::pixmap(cadru ? QStringLiteral("school") : QStringLiteral("person"), Qt::white, 18));
    badge->setStyleSheet(AppTheme::css(cadru ? QStringLiteral("background: {primary}; border-radius: 15px;")
                                             : QStringLiteral("background: {success}; border-radius: 15px;")));
    head->addWidget(badge);
    head->addWidget(plainLabel(g.nume, QStringLiteral("font-weight: bold;"), QStringLiteral("forumGrupNume")));
    if (cadru)
        head->addWidget(plainLabel(QStringLiteral("CADRU"),
                                   AppTheme::css(QStringLiteral("color: white; background: {primary}; border-radius: 4px;"
                                                                " padding: 1px 6px; font-size: 8pt; font-weight: bold;")),
                                   QStringLiteral("forumTagCadru")));
    head->addStretch();
    l->addLayout(head);
    for (const ForumRaspuns &r : g.raspunsuri) {
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("forumRaspunsBox"));
        box->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#forumRaspunsBox { background: {surfaceMuted}; border: 1px solid {divider}; border-radius: 8px; }"
                                                        "QFrame#forumRaspunsBox QLabel { background: transparent; }")));
        auto *bl = Layouts::vbox(box, {10, 6, 6, 8});
        auto *top = new QHBoxLayout;
        auto *bubble = Icons::label(QStringLiteral("bubble"), AppTheme::textSecondary, 14);
        top->addWidget(bubble);
        top->addWidget(plainLabel(Forum::formatData(r.creatLa),
                                  AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")),
                                  QStringLiteral("forumRaspunsData")));
        top->addStretch();
        // Testing that cnp has a value comes first, both because it is dereferenced and because a
        // user without one owns nothing here.
        if (cnp && *cnp == r.autorCnp) {
            QToolButton *edit = iconButton(QStringLiteral("pencil"), AppTheme::primary, QStringLiteral("Editează răspunsul"),
                                           QStringLiteral("forumEditRaspuns_%1").arg(r.id));
            // The reply is captured by value; a reference would point into the grouping that
            // _buildContent discards when it returns.
            connect(edit, &QToolButton::clicked, this, [this, r] { _editareRaspuns(r); });
            top->addWidget(edit);
        }
        bl->addLayout(top);
        // A reply without text still gets its box with the date, and the edit button if it is the
        // user's own.
        if (!r.continut.isEmpty()) {
            QLabel *c = plainLabel(r.continut, QString(), QStringLiteral("forumRaspunsText"));
            c->setWordWrap(true);
            c->setTextInteractionFlags(Qt::TextSelectableByMouse);
            bl->addWidget(c);
        }
        l->addWidget(box);
    }
    for (const ForumFisier &f : g.fisiere)
        l->addWidget(_buildFisierTile(f, cnp));
    return card;
}

// Serves both the topic's own files and those in the author groups. The file can be opened from
// the name button and, for images, from the preview as well.
QWidget *ForumTemaDetailScreen::_buildFisierTile(const ForumFisier &f, const std::optional<QString> &cnp)
{
    auto *tile = new QFrame;
    tile->setObjectName(QStringLiteral("forumFisier_%1").arg(f.id));
    // Object names differ by file id, so the style rule selects on this property instead and one
    // rule fits each tile.
    tile->setProperty("forumFisier", true);
    tile->setStyleSheet(AppTheme::css(QStringLiteral("QFrame[forumFisier=\"true\"] { background: {surfaceMuted}; border: 1px solid {divider}; border-radius: 8px; }"
                                                     "QFrame[forumFisier=\"true\"] QLabel { background: transparent; border: none; }")));
    auto *l = Layouts::vbox(tile, {0, 0, 0, 0}, 0);
    if (f.esteImagine()) {
        l->addWidget(new ImagePreview(m_images, f.urlDownload, [this, f] { _deschideFisier(f); }));
    }
    auto *rowW = new QWidget;
    rowW->setObjectName(QStringLiteral("forumFisierRand"));
    rowW->setCursor(Qt::PointingHandCursor);
    auto *row = Layouts::hbox(rowW, {10, 6, 6, 6});
    auto *icon = new Label;
    icon->setPixmap(f.estePdf()       ? Icons::pixmap(QStringLiteral("pdf"), AppTheme::error, 22)
                    : f.esteImagine() ? Icons::pixmap(QStringLiteral("image"), AppTheme::primary, 22)
                                      : Icons::pixmap(QStringLiteral("attach"), AppTheme::primary, 22));
    row->addWidget(icon);
    auto *texts = Layouts::vbox(nullptr, 0);
    auto *open = new QPushButton(f.numeOriginal);
    open->setObjectName(QStringLiteral("forumDeschideFisier"));
    AppTheme::setRole(open, "text");
    open->setToolTip(f.numeOriginal);
    open->setStyleSheet(QStringLiteral("text-align: left;"));
    // An ignored width hint keeps a long file name from stretching the card: the button takes
    // whatever space is left, and the tooltip gives the full name.
    open->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    texts->addWidget(open);
    texts->addWidget(plainLabel(f.dimensiuneText(),
                                AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt; padding-left: 8px;")),
                                QStringLiteral("forumFisierMarime")));
    row->addLayout(texts, 1);
    if (cnp && *cnp == f.autorCnp) {
        QToolButton *del = iconButton(QStringLiteral("bin"), AppTheme::error, QStringLiteral("Șterge fișier"),
                                      QStringLiteral("forumStergeFisier_%1").arg(f.id));
        connect(del, &QToolButton::clicked, this, [this, f] { _stergeFisier(f); });
        row->addWidget(del);
    }
    l->addWidget(rowW);
    connect(open, &QPushButton::clicked, this, [this, f] { _deschideFisier(f); });
    return tile;
}

// Only remembers the path; the upload waits for postTask. A cancelled or refused choice returns
// early and leaves a file picked before in place.
void ForumTemaDetailScreen::_pickFile()
{
    // The filter lists each extension in lower and upper case because matching is case-sensitive
    // on some platforms.
    const std::optional<PickedFile> p = Dialogs::pickFile(this, QStringLiteral("Atașează fișier"), kFilter);
    if (!p)
        return;
    const QFileInfo info(p->path);
    if (!info.exists()) {
        m_bar->showError(QStringLiteral("Eroare selectare fișier: fișierul nu poate fi citit"));
        return;
    }
    // refuzMarime answers with the text to show when the size is not accepted, and with nothing
    // when it is. Checking here spares the user an upload that would be turned down.
    if (auto refuz = Forum::refuzMarime(info.size())) {
        m_bar->showError(*refuz);
        return;
    }
    m_picked = p->path;
    // A newly chosen file starts afresh: if the upload of a first file failed after its reply was
    // posted, the second one is not tied to that reply.
    m_pendingReply.reset();
    refreshReplyBar();
}

// Two requests in sequence, either of which may be left out: text alone, file alone, or text and
// then file. Text made only of spaces counts as none, and with no file either nothing happens.
QCoro::Task<void> ForumTemaDetailScreen::postTask()
{
    const QString text = m_reply->toPlainText().trimmed();
    if ((text.isEmpty() && !m_picked) || m_sending)
        co_return;
    QPointer<ForumTemaDetailScreen> self(this);
    setSending(true);
    const qint64 id = m_idTema;
    // Text \"Salut\" with a.pdf is posted as reply 57, then the upload fails: m_pendingReply is 57
    // and the editor is empty. Pressing send again finds no text, takes 57 and uploads only the
    // file. If new text was typed first, a new reply is made and the file goes to that one.
    std::optional<qint64> idRaspuns = text.isEmpty() ? m_pendingReply : std::nullopt;
    if (!text.isEmpty()) {
        auto request = LatestRequest::guard(
            this, nullptr, Forum::api(m_ctx),
            [text, id](const ForumApiService &s) { return s.postareRaspuns(text, id); }, LatestRequest::Texts::Stripped);
        auto r = co_await std::move(request);
        // The self test must come before any member is used, since the screen may have been closed
        // while the request ran.
        if (!r || !self)
            co_return;
        if (!r->ok()) {
            setSending(false);
            m_bar->showError(r->failure);
            co_return;
        }
        idRaspuns = idOf(r->value->idRaspuns);
        // The text is on the server now: never send it twice.
        m_reply->clear();
        // Stored before the upload begins, so the id is already in place if the upload fails.
        m_pendingReply = idRaspuns;
    }
    if (m_picked) {
        // Copied because m_picked belongs to the screen and can change during the await.
        const QString path = *m_picked;
        auto request = LatestRequest::guard(
            this, nullptr, Forum::api(m_ctx),
            [id, path, idRaspuns](const ForumApiService &s) { return s.uploadFisier(id, path, idRaspuns); },
            LatestRequest::Texts::Stripped);
        auto r = co_await std::move(request);
        if (!r || !self)
            co_return;
        if (!r->ok()) {
            setSending(false);
            m_bar->showError(r->failure);
            // The reply is there already: show it, keep the file for a retry.
            if (!text.isEmpty())
                _load();
            co_return;
        }
    }
    m_reply->clear();
    m_picked.reset();
    m_pendingReply.reset();
    refreshReplyBar();
    // Sending stays marked until the reload has finished, so the buttons come back only once the
    // new contribution can be seen in the thread.
    co_await reloadAwaited();
    if (!self)
        co_return;
    m_bar->showSuccess(QStringLiteral("Trimis"), 4000);
    setSending(false);
}

// The record is taken by value because the coroutine outlives the click that started it. Images go
// to the app's own viewer screen; anything else is handed to the system through its link.
QCoro::Task<void> ForumTemaDetailScreen::openTask(ForumFisier f)
{
    if (f.mimeType.startsWith(QLatin1String("image/"))) {
        QVariantMap extra;
        extra.insert(QStringLiteral("adresaImagine"), f.urlDownload);
        extra.insert(QStringLiteral("numeFisier"), f.numeOriginal);
        Router::instance()->pushScreen(Forum::baseRoute(m_esteElev), Forum::keyImagine, extra);
        co_return;
    }
    QPointer<ForumTemaDetailScreen> self(this);
    const ServerLink::Resolved link = ServerLink::resolve(f.urlDownload, m_ctx.api().server());
    // Stays false both when the link cannot be resolved and when launching fails, so the two cases
    // share the clipboard fallback below.
    bool opened = false;
    if (link.ok())
        opened = co_await ServerLink::launch(link.url);
    if (opened || !self)
        co_return;
    // Prefers the full resolved address, which works when pasted elsewhere; if resolving failed,
    // the text received from the server is all there is to copy.
    QGuiApplication::clipboard()->setText(link.ok() ? link.url.toString() : f.urlDownload);
    m_bar->showWarning(QStringLiteral("Nu s-a putut deschide automat. URL copiat în clipboard."), 4000);
}

// Turns a menu value into an action. Pin and lock are toggles whose direction is read from the
// loaded detail at the moment of the click; a value it does not know does nothing.
void ForumTemaDetailScreen::_moderare(const QString &value)
{
    if (!m_detaliu)
        return;
    const ForumTema &t = m_detaliu->tema;
    if (value == QLatin1String("pin"))
        controlTask(t.fixat ? QStringLiteral("unpin") : QStringLiteral("pin"));
    else if (value == QLatin1String("lock"))
        controlTask(t.blocat ? QStringLiteral("unlock") : QStringLiteral("lock"));
    else if (value == QLatin1String("edit"))
        _editareTema();
    else if (value == QLatin1String("participanti"))
        _showParticipanti();
}

// Requires m_detaliu, which _moderare has tested. The pin and lock flags are not flipped locally:
// the reload at the end brings the server's state, and the icons, menu labels and reply bar follow
// from it.
QCoro::Task<void> ForumTemaDetailScreen::controlTask(QString actiune)
{
    const qint64 id = m_detaliu->tema.id;
    auto request = LatestRequest::guard(
        this, nullptr, Forum::api(m_ctx),
        [id, actiune](const ForumApiService &s) { return s.temaControl(id, actiune); }, LatestRequest::Texts::Stripped);
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        // A refused pin or lock is said, not swallowed.
        m_bar->showError(r->failure);
        co_return;
    }
    _load();
}

void ForumTemaDetailScreen::_showParticipanti()
{
    if (!m_detaliu)
        return;
    QVariantMap extra;
    extra.insert(QStringLiteral("idTema"), QVariant::fromValue<qint64>(m_idTema));
    extra.insert(QStringLiteral("idClasa"), QVariant::fromValue<qint64>(m_detaliu->tema.idClasa));
    extra.insert(QStringLiteral("anull"), QVariant::fromValue<qint64>(m_detaliu->tema.anull));
    Router::instance()->pushScreen(Forum::baseRoute(m_esteElev), Forum::keyParticipanti, extra);
}

// Unlike the reply editor, this dialog stays open until the server has accepted the change. Save
// starts the request, and only a good answer calls accept(), which ends the wait in confirmDialog
// and leads to the reload.
QCoro::Task<void> ForumTemaDetailScreen::editTemaTask()
{
    if (!m_detaliu)
        co_return;
    QPointer<ForumTemaDetailScreen> self(this);
    QDialog *d = editDialog(this, QStringLiteral("forumEditareTema"), QStringLiteral("Editare temă"), 500);
    auto *l = new QVBoxLayout(d);
    l->addWidget(Dialogs::title(QStringLiteral("pencil"), AppTheme::primary, QStringLiteral("Editare temă")));
    auto *note = plainLabel(QStringLiteral("Poți edita doar dacă tema nu are răspunsuri."),
                            AppTheme::css(QStringLiteral("background: {warningTint}; border-radius: 6px; padding: 8px;")),
                            QStringLiteral("forumEditareNota"));
    note->setWordWrap(true);
    l->addWidget(note);
    l->addWidget(plainLabel(QStringLiteral("Titlu"), QString()));
    auto *titlu = new QLineEdit(m_detaliu->tema.titlu);
    titlu->setObjectName(QStringLiteral("forumEditareTitlu"));
    l->addWidget(titlu);
    l->addWidget(plainLabel(QStringLiteral("Conținut"), QString()));
    auto *continut = new QPlainTextEdit(m_detaliu->tema.continut.value_or(QString()));
    continut->setObjectName(QStringLiteral("forumEditareContinut"));
    continut->setTabChangesFocus(true);
    continut->setFixedHeight(5 * continut->fontMetrics().lineSpacing() + 16);
    l->addWidget(continut);
    // A refusal shows in the dialog, which keeps what was typed.
    auto *refuz = new MessageBar;
    l->addWidget(refuz);
    addSaveButtons(d, l);
    auto *save = d->findChild<QPushButton *>(QStringLiteral("dialogSalveaza"));
    // Without this the first click would close the dialog at once, before the server had answered,
    // and a refusal would have nowhere to appear.
    disconnect(save, &QPushButton::clicked, d, &QDialog::accept);
    connect(save, &QPushButton::clicked, d, [this, d, titlu, continut, refuz, save] {
        const qint64 id = m_idTema;
        const QString t = titlu->text().trimmed();
        const QString c = continut->toPlainText().trimmed();
        // Blocks a second click while the request runs; the button comes back with the answer, so
        // a refused text can be corrected and saved again.
        save->setEnabled(false);
        auto request = LatestRequest::guard(
            this, nullptr, Forum::api(m_ctx), [id, t, c](const ForumApiService &s) { return s.editareTema(id, t, c); },
            LatestRequest::Texts::Stripped);
        // The dialog is the context here, so if it is closed and deleted before the answer
        // arrives, the callback does not run on its deleted widgets.
        QCoro::connect(std::move(request), d, [d, refuz, save](auto r) {
            save->setEnabled(true);
            if (!r)
                return;
            if (r->ok())
                d->accept();
            else
                refuz->showError(r->failure);
        });
    });
    const bool yes = Dialogs::confirmDialog(d);
    // The dialog is the screen's child: gone with it.
    if (!self)
        co_return;
    delete d;
    if (!yes)
        co_return;
    co_await reloadAwaited();
    if (self)
        m_bar->showSuccess(QStringLiteral("Temă actualizată"), 4000);
}

// Uploads without a reply id, which makes the file belong to the topic itself. It shares m_sending
// with postTask, so it does nothing while a reply is being sent.
QCoro::Task<void> ForumTemaDetailScreen::uploadTemaTask()
{
    if (m_sending)
        co_return;
    QPointer<ForumTemaDetailScreen> self(this);
    const std::optional<PickedFile> p = Dialogs::pickFile(this, QStringLiteral("Încarcă fișier la temă"), kFilter);
    if (!p)
        co_return;
    const QFileInfo info(p->path);
    if (!info.exists()) {
        m_bar->showError(QStringLiteral("Fișierul nu poate fi citit: ") + p->path);
        co_return;
    }
    if (auto refuz = Forum::refuzMarime(info.size())) {
        m_bar->showError(*refuz);
        co_return;
    }
    // Set only after the file has been chosen and checked, so the early returns above have no flag
    // to put back.
    setSending(true);
    const qint64 id = m_idTema;
    const QString path = p->path;
    auto request = LatestRequest::guard(
        this, nullptr, Forum::api(m_ctx), [id, path](const ForumApiService &s) { return s.uploadFisier(id, path); },
        LatestRequest::Texts::Stripped);
    auto r = co_await std::move(request);
    if (!r || !self)
        co_return;
    if (!r->ok()) {
        setSending(false);
        m_bar->showError(r->failure);
        co_return;
    }
    co_await reloadAwaited();
    if (!self)
        co_return;
    m_bar->showSuccess(QStringLiteral("Fișier încărcat"), 4000);
    // Comes after the reload, so it enables the upload button of the freshly built thread and not
    // the one that was clicked.
    setSending(false);
}

// Here the dialog closes on Save and the request follows, so a refusal is reported in the screen's
// message bar. The reply is a copy, since the thread it came from may be rebuilt while the dialog
// is open.
QCoro::Task<void> ForumTemaDetailScreen::editRaspunsTask(ForumRaspuns raspuns)
{
    QPointer<ForumTemaDetailScreen> self(this);
    QDialog *d = editDialog(this, QStringLiteral("forumEditareRaspuns"), QStringLiteral("Editare răspuns"), 500);
    auto *l = new QVBoxLayout(d);
    l->addWidget(Dialogs::title(QStringLiteral("pencil"), AppTheme::primary, QStringLiteral("Editare răspuns")));
    l->addWidget(plainLabel(QStringLiteral("Conținut"), QString()));
    auto *continut = new QPlainTextEdit(raspuns.continut);
    continut->setObjectName(QStringLiteral("forumEditareRaspunsText"));
    continut->setTabChangesFocus(true);
    continut->setFixedHeight(6 * continut->fontMetrics().lineSpacing() + 16);
    continut->setFocus();
    l->addWidget(continut);
    addSaveButtons(d, l);
    const bool yes = Dialogs::confirmDialog(d);
    if (!self)
        co_return;
    // The editor is a child of the dialog, so its text must be read before the dialog is deleted.
    const QString text = continut->toPlainText().trimmed();
    delete d;
    // Saving an emptied text is treated like a cancel: nothing is sent and the reply keeps its
    // content.
    if (!yes || text.isEmpty())
        co_return;
    const qint64 id = raspuns.id;
    auto request = LatestRequest::guard(
        this, nullptr, Forum::api(m_ctx), [id, text](const ForumApiService &s) { return s.editareRaspuns(id, text); },
        LatestRequest::Texts::Stripped);
    auto r = co_await std::move(request);
    // The empty result is tested first because the next call dereferences it. There is no open
    // dialog to pass, hence the null; a false answer ends here without a reload.
    if (!r || !DialogSave::answer(nullptr, m_bar, *r))
        co_return;
    co_await reloadAwaited();
    if (self)
        m_bar->showSuccess(QStringLiteral("Răspuns actualizat"), 4000);
}

// Asks first, then deletes and reloads. The file is held by value because the tile whose button
// was clicked is destroyed when the thread is rebuilt.
QCoro::Task<void> ForumTemaDetailScreen::stergeTask(ForumFisier f)
{
    QPointer<ForumTemaDetailScreen> self(this);
    const QString text = QStringLiteral("Ștergi „") + f.numeOriginal + QStringLiteral("\"?\n\nAceastă acțiune este ireversibilă.");
    if (!Dialogs::confirm(this, QStringLiteral("Ștergere fișier"), text, QStringLiteral("Șterge"), QStringLiteral("Anulează"), true))
        co_return;
    // The question waits in its own event loop, during which the screen can be closed; this test
    // precedes the use of m_ctx below.
    if (!self)
        co_return;
    const qint64 id = f.id;
    auto request = LatestRequest::guard(
        this, nullptr, Forum::api(m_ctx), [id](const ForumApiService &s) { return s.stergeFisier(id); },
        LatestRequest::Texts::Stripped);
    auto r = co_await std::move(request);
    if (!r || !DialogSave::answer(nullptr, m_bar, *r))
        co_return;
    co_await reloadAwaited();
    if (self)
        m_bar->showSuccess(QStringLiteral("Fișier șters"), 4000);
}
