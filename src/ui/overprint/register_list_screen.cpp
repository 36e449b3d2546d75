// See register_list_screen.h. The widgets join the screen in the order they
// are shown, so Tab walks them as before: the title-bar actions, the top
// rows, the cards. A scrolled list rebuilds its cards only when the rows it
// shows change (a reload, a filter); otherwise a refresh leaves the built
// cards and the scroll where they are and only passes the busy state on.
#include "ui/overprint/register_list_screen.h"

#include "core/text/format_ro.h"

#include "core/net/api_service.h"
#include "core/net/server_text.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "core/text/cnp_validator.h"
#include "documents/overprint/overprint.h"
#include "ui/dialogs.h"
#include "ui/widgets/dialog_save.h"
#include "ui/icons.h"
#include "ui/overprint/register_forms.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/table_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Drives a register's list from the server request to the cards on screen. _load asks for the rows
// of the selected school year and session, stores them in m_rows and m_sessions, and calls
// refresh, which redraws from the members. refreshList then shows one of four pages (busy, error,
// empty, list) and builds the cards either together or as they scroll into view. The add* methods
// build the frame and have to run before the first refresh, since m_bar and m_body are used
// without a null check. The flows at the end send one change to the server, report a failure to
// the user and reload after a success.
const QString kTitluImport = QStringLiteral("Înainte de import");

// A white icon on a disc of the colour (the filled action of a card).
QIcon discIcon(const QString &name, const QColor &color, int size)
{
    // Painted at twice the size for dense screens. For size 22 the canvas is 44 px, `inner` is 44
    // * 6 / 10 = 26 and the icon's offset is (44 - 26) / 2 = 9.
    QPixmap pm(size * 2, size * 2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0, size * 2, size * 2));
    const int inner = size * 2 * 6 / 10;
    p.drawPixmap((size * 2 - inner) / 2, (size * 2 - inner) / 2, Icons::pixmap(name, Qt::white, inner));
    p.end();
    // Set after the painting, so the coordinates above are plain pixels; from here on a 44 px
    // canvas counts as 22.
    pm.setDevicePixelRatio(2);
    return QIcon(pm);
}

// Gives an empty list when the key holds no array, so _load can store the result without a check.
QStringList texts(const json::object &o, std::string_view key)
{
    QStringList out;
    if (const json::array *a = jr::arrayAt(o, key))
        for (const json::value &v : *a)
            out << jr::text(&v);
    return out;
}

} // namespace

// Makes just the root layout. The title bar, the top rows and the body are appended to m_root by
// the add* calls, in the order in which those run.
RegisterListScreen::RegisterListScreen(AppContext &ctx, Family family, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_family(std::move(family))
{
    m_root = screenRoot(this, m_family.screenName);
}

ApiService &RegisterListScreen::api() const { return m_ctx.api(); }

// The id of the selected school year; _load takes a value below 1 as "none selected".
qint64 RegisterListScreen::idAn() const { return m_ctx.anScolar().state().idSelectat; }

// The text is not trimmed: 13 digits followed by a space have size 14 and count as invalid.
bool RegisterListScreen::_cnpValid(const QString &cnp) { return cnp.size() == 13 && CnpValidator::esteValid(cnp); }

// Parses the text form of the id, so " 12 " gives 12. An empty or non-numeric text gives 0, which
// callers can't tell from a real id of 0.
qint64 RegisterListScreen::idIntreg(const json::object &row)
{
    bool ok = false;
    const qint64 n = jr::text(row, "id").trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString RegisterListScreen::numeComplet(const json::object &row)
{
    return jr::text(row, "nume") + u' ' + jr::text(row, "prenume");
}

// --- building ---

void RegisterListScreen::addTitleBar(const QList<BarAction> &actions)
{
    auto *appBar = new VelatroAppBar(m_ctx, m_family.title);
    // Used for the caller's actions and for the reload button alike, so both land in m_barActions,
    // the list refresh walks to disable them while the screen is busy.
    auto add = [&](const QString &name, const QString &icon, const QString &tip, const std::function<void()> &run) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setIcon(Icons::icon(icon, Qt::white));
        b->setToolTip(tip);
        if (m_family.accessibleNames)
            b->setAccessibleName(tip);
        connect(b, &QToolButton::clicked, this, run);
        appBar->addAction(b);
        m_barActions << b;
        return b;
    };
    for (const BarAction &a : actions)
        add(QString::fromLatin1(a.name), QString::fromLatin1(a.icon), QString::fromUtf8(a.tip), a.run);
    QToolButton *reload = add(m_family.prefix + QStringLiteral("Reincarca"), m_family.reloadIcon,
                              QStringLiteral("Reîncarcă"), [this] { _load(); });
    // The shortcut belongs to the button, so F5 does nothing while refresh keeps the button
    // disabled.
    reload->setShortcut(QKeySequence(Qt::Key_F5));
    m_root->addWidget(appBar);
    // The flows below report through m_bar without testing it, so the title bar has to exist
    // before one of them can run.
    m_bar = new MessageBar;
    m_bar->setObjectName(m_family.prefix + QStringLiteral("Bar"));
    m_root->addWidget(m_bar);
}

QVBoxLayout *RegisterListScreen::topColumn(QWidget *top, int bottomMargin)
{
    auto *tl = Layouts::vbox(top, {14, 10, 14, bottomMargin}, 8);
    return tl;
}

// Makes the field for the session that is to be written to records. It is separate from
// m_sessionFilter, which picks the rows to show. A second call would replace the field that
// sessionToWrite reads.
QLineEdit *RegisterListScreen::sessionField(QBoxLayout *row, const QString &caption, const QString &name, int width)
{
    auto *sl = Layouts::vbox(nullptr, 0);
    sl->addWidget(plainLabel(caption, AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;"))));
    auto *e = new QLineEdit;
    e->setObjectName(name);
    if (m_family.accessibleNames)
        e->setAccessibleName(caption);
    e->setFixedWidth(width);
    sl->addWidget(e);
    row->addLayout(sl);
    m_sessionField = e;
    return e;
}

// Needs an earlier sessionField call. The result may be empty, and it is up to the caller to
// accept that or not.
QString RegisterListScreen::sessionToWrite() const { return m_sessionField->text().trimmed(); }

QPushButton *RegisterListScreen::mainButton(const QString &icon, const QString &text, const QString &name)
{
    auto *b = new QPushButton(Icons::icon(icon, Qt::white, 18), text);
    b->setObjectName(name);
    AppTheme::setRole(b, "success");
    return b;
}

QLineEdit *RegisterListScreen::searchBox(const QString &placeholder, const QString &icon)
{
    auto *e = new QLineEdit;
    e->setObjectName(m_family.prefix + QStringLiteral("Cauta"));
    e->setPlaceholderText(placeholder);
    if (!icon.isEmpty())
        e->addAction(Icons::icon(icon, AppTheme::grey, 18), QLineEdit::LeadingPosition);
    e->setClearButtonEnabled(true);
    // With no pause set, each change of the text filters at once and m_searchPause stays null.
    if (m_family.searchPauseMs <= 0) {
        connect(e, &QLineEdit::textChanged, this, [this](const QString &t) {
            m_search = t;
            refreshList();
        });
        return e;
    }
    // Filtering a long register costs a noticeable moment, so it waits for a
    // pause in typing instead of following every key.
    m_searchPause = std::make_unique<DebounceTimer>(m_family.searchPauseMs);
    connect(e, &QLineEdit::textChanged, this, [this](const QString &t) {
        // The text is captured by value, because the signal's reference is no longer valid when
        // the timer fires.
        m_searchPause->start([this, t] {
            m_search = t;
            refreshList();
        });
    });
    connect(e, &QLineEdit::returnPressed, this, [this, e] {
        // Enter skips the wait. The pending run is cancelled first, or it would filter a second
        // time, and a text that is already applied does not rebuild the list.
        m_searchPause->cancel();
        if (m_search != e->text()) {
            m_search = e->text();
            refreshList();
        }
    });
    return e;
}

QWidget *RegisterListScreen::sessionsBox(QWidget *lead, int minWidth, const QMargins &margins, const QString &placeholder,
                                         std::function<void(const std::optional<QString> &)> choose)
{
    m_sessionsBox = new QWidget;
    auto *sb = Layouts::hbox(m_sessionsBox, {margins});
    sb->addWidget(lead);
    m_sessionsCombo = new QComboBox;
    m_sessionsCombo->setObjectName(m_family.prefix + QStringLiteral("Sesiuni"));
    m_sessionsCombo->setMinimumWidth(minWidth);
    m_sessionsPlaceholder = !placeholder.isEmpty();
    if (m_sessionsPlaceholder)
        m_sessionsCombo->setPlaceholderText(placeholder);
    // `activated` is sent for a user's choice and not for setCurrentIndex, so refresh can refill
    // the combo without starting a load.
    connect(m_sessionsCombo, &QComboBox::activated, this, [this, choose = std::move(choose)](int i) {
        // Entry 0 is "Toate sesiunile" and stands for no filter; from entry 1 on, the entry's own
        // text is the session.
        choose(i <= 0 ? std::nullopt : std::optional<QString>(m_sessionsCombo->itemText(i)));
    });
    sb->addWidget(m_sessionsCombo);
    return m_sessionsBox;
}

// Builds what stands under the title bar in a register of persons. It appends to m_root, so it
// comes after addTitleBar, and it sets the header, session, search and body members that refresh
// and the flows rely on.
void RegisterListScreen::addPersonFrame(QPushButton *main, const QString &sessionHint, const QString &searchIcon,
                                        const QList<QWidget *> &chips)
{
    auto *top = new QWidget;
    QVBoxLayout *column = topColumn(top, 8);
    auto *hdr = new QHBoxLayout;
    m_header = plainLabel(QString(), QStringLiteral("font-weight: bold; font-size: 12pt;"),
                          m_family.prefix + QStringLiteral("Header"));
    hdr->addWidget(m_header, 1);
    QLineEdit *session = sessionField(hdr, QStringLiteral("Sesiunea"), m_family.prefix + QStringLiteral("Sesiune"), 170);
    session->setPlaceholderText(sessionHint);
    hdr->addWidget(main, 0, Qt::AlignBottom);
    column->addLayout(hdr);

    auto *filters = new QHBoxLayout;
    filters->addWidget(searchBox(QStringLiteral("Caută nume / CNP…"), searchIcon), 1);
    auto *cal = Icons::label(QStringLiteral("calendar"), AppTheme::grey, 18);
    filters->addWidget(sessionsBox(cal, 160, QMargins(), QString(),
                                   [this](const std::optional<QString> &s) { setSessionFilter(s); }));
    for (QWidget *c : chips)
        filters->addWidget(c);
    column->addLayout(filters);
    m_root->addWidget(top);
    addDivider();
    addBody();
    // The header shows the label of the school year, so a change of the year has to redraw it.
    connect(&m_ctx.anScolar(), &AnScolarNotifier::stateChanged, this, [this] { refresh(); });
}

// The chip is checkable but not connected here: a toggle has no effect on the list until the
// caller wires it.
QPushButton *RegisterListScreen::chip(const QString &text, const QString &name, const QString &css)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setStyleSheet(css);
    return b;
}

void RegisterListScreen::addDivider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(AppTheme::css(QStringLiteral("color: {divider};")));
    m_root->addWidget(line);
}

void RegisterListScreen::addBody()
{
    // Other methods address the pages by number: 0 busy, 1 error, 2 empty, 3 list. A page added in
    // between or a changed order would make refreshList show the wrong one.
    m_body = new QStackedWidget;
    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addStretch();
    bl->addWidget(new Spinner(32), 0, Qt::AlignHCenter);
    bl->addStretch();
    m_body->addWidget(busy);
    m_errorLabel = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {darkRed}; font-size: 11pt;")),
                              m_family.prefix + QStringLiteral("Eroare"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_body->addWidget(m_errorLabel);
    QLabel *empty = plainLabel(m_family.emptyText, AppTheme::css(QStringLiteral("color: {grey}; font-size: 11pt;")),
                               m_family.prefix + QStringLiteral("Gol"));
    empty->setAlignment(Qt::AlignCenter);
    if (m_family.emptyWraps)
        empty->setWordWrap(true);
    m_body->addWidget(empty);
    // A fixed row height selects the lazy list, where m_cards stays null; otherwise m_model and
    // m_list stay null. refreshList tells the two modes apart by m_cards.
    if (m_family.rowHeight > 0) {
        m_model = new QStandardItemModel(this);
        m_list = new QListView;
        m_list->setObjectName(m_family.prefix + QStringLiteral("Lista"));
        m_list->setModel(m_model);
        // Lets the view measure one item for the whole list. This holds because refreshList gives
        // the items the same size hint.
        m_list->setUniformItemSizes(true);
        m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_list->setSelectionMode(QAbstractItemView::NoSelection);
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_list->setStyleSheet(m_family.listCss);
        // Cards that come into view get built while scrolling; without this the rows below the
        // first screenful would stay blank.
        connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildVisibleCards(); });
        m_body->addWidget(m_list);
    } else {
        auto *scroll = Layouts::scrollArea();
        scroll->setObjectName(m_family.prefix + QStringLiteral("Lista"));
        auto *cards = new QWidget;
        cards->setObjectName(m_family.prefix + QStringLiteral("Carduri"));
        m_cards = Layouts::vbox(cards, {12, 6, 12, 12}, 6);
        // The stretch keeps a short list at the top. It has to stay the last item, as refreshList
        // removes what stands before it.
        m_cards->addStretch();
        scroll->setWidget(cards);
        m_body->addWidget(scroll);
    }
    m_root->addWidget(m_body, 1);
}

// --- the list ---

void RegisterListScreen::setSessionFilter(const std::optional<QString> &s)
{
    // The session is part of the request, so a new choice asks the server again instead of
    // filtering m_rows.
    m_sessionFilter = s;
    _load();
}

void RegisterListScreen::setBusy(bool on)
{
    // Sets the flag and redraws; it does not stop a running request. Cards built later read the
    // same flag, so their buttons agree with those already shown.
    m_busy = on;
    refresh();
}

QCoro::Task<void> RegisterListScreen::_load()
{
    // The spinner is shown and the old error dropped before the first wait, so the screen reacts
    // at once.
    m_loading = true;
    m_error.reset();
    refresh();
    const qint64 an = idAn();
    if (an < 1) {
        // A reply still on its way for an earlier year must not land on top of this message.
        m_loads.invalidate();
        m_loading = false;
        m_error = QStringLiteral("Selectați un an școlar din meniul principal.");
        refresh();
        co_return;
    }
    ApiService *api = &this->api();
    // Copied before the wait, since the user may pick another session while the request runs.
    const std::optional<QString> ses = m_sessionFilter;
    auto request = LatestRequest::guard(this, &m_loads, [this, api, an, ses] { return listRequest(*api, an, ses); });
    const auto r = co_await std::move(request);
    // Without a result nothing is touched, m_loading included, so the state set by a newer load
    // stands.
    if (!r)
        co_return;
    if (!r->ok()) {
        m_loading = false;
        m_error = r->failure;
        refresh();
        co_return;
    }
    const json::object &v = *r->value;
    // Cleared first, so a reply that lacks the rows array gives an empty register and not the
    // previous rows.
    m_rows.clear();
    if (const json::array *a = jr::arrayAt(v, m_family.rowsKey.toStdString()))
        m_rows = jr::objects(*a);
    m_sessions = texts(v, "sesiuni");
    if (m_sessionFilter && !m_sessions.contains(*m_sessionFilter)) {
        // The session vanished: the rows asked with it would hide the others, so ask again without it.
        m_sessionFilter.reset();
        // The filter has to be emptied before this call, or the second run would end up here
        // again. m_loading is still true, so the spinner stays until the second reply.
        auto again = _load();
        co_await std::move(again);
        co_return;
    }
    // Comes before the redraw, so that whatever it takes from the reply is in place when refresh
    // runs.
    listLoaded(v);
    // m_shown holds indexes, not rows. After a reload [0, 1, 2] may stand for other persons, and
    // without this refreshList would take the lists as equal and leave the old cards.
    m_shown.clear();
    m_loading = false;
    refresh();
}

void RegisterListScreen::refresh()
{
    // Redraws from the members and sends no request, so it can be called after a change of state
    // at the cost of rebuilding the plain card column.
    for (QToolButton *b : m_barActions)
        b->setEnabled(!m_busy);
    // m_header is null unless addPersonFrame made it, and a family without a count noun keeps its
    // header text untouched.
    if (m_header && !m_family.countNoun.isEmpty())
        m_header->setText(QStringLiteral("An școlar ") + m_ctx.anScolar().state().labelSelectat() + QStringLiteral(" • ")
                          + FormatRo::count(m_rows.size(), m_family.countSingular, m_family.countNoun));
    refreshTop();
    if (m_sessionsBox) {
        m_sessionsBox->setVisible(!m_sessions.isEmpty());
        m_sessionsBox->setEnabled(!m_busy);
        // Refilling loses the current entry, which is then restored from m_sessionFilter and not
        // from the combo.
        m_sessionsCombo->clear();
        m_sessionsCombo->addItem(QStringLiteral("Toate sesiunile"));
        m_sessionsCombo->addItems(m_sessions);
        const int none = m_sessionsPlaceholder ? -1 : 0;
        // The +1 skips "Toate sesiunile": with sessions A and B, a filter on B has index 1 and
        // selects entry 2. Without a filter, -1 lets the placeholder show and 0 shows the first
        // entry.
        m_sessionsCombo->setCurrentIndex(m_sessionFilter ? qMax(0, int(m_sessions.indexOf(*m_sessionFilter)) + 1) : none);
    }
    refreshList();
}

void RegisterListScreen::refreshList()
{
    // Loading wins over an error, and an error over the rows, so rows left from an earlier load
    // are not shown under either.
    if (m_loading) {
        m_body->setCurrentIndex(0);
        return;
    }
    if (m_error) {
        m_errorLabel->setText(ServerText::capped(*m_error));
        m_body->setCurrentIndex(1);
        return;
    }
    // Positions in m_rows, in the order of display; the cards are built from these indexes.
    const QList<int> shown = _filtrate();
    if (m_cards) {
        // Stops at 1 to leave the trailing stretch in place.
        while (m_cards->count() > 1) {
            QLayoutItem *it = m_cards->takeAt(0);
            // Deleted later, because this can run from a click on a button of the very card being
            // removed. The layout item itself is ours after takeAt and is deleted below.
            if (QWidget *w = it->widget())
                w->deleteLater();
            delete it;
        }
        if (shown.isEmpty()) {
            m_body->setCurrentIndex(2);
            return;
        }
        int at = 0;
        for (int i : shown)
            m_cards->insertWidget(at++, card(i));
        m_body->setCurrentIndex(3);
        return;
    }
    if (shown.isEmpty()) {
        m_shown.clear();
        m_model->clear();
        m_body->setCurrentIndex(2);
        return;
    }
    // The row count is compared too, so a model that no longer matches m_shown is rebuilt.
    if (shown == m_shown && m_model->rowCount() == shown.size()) {
        // Same rows: only the buttons' state may have changed.
        for (QToolButton *b : m_list->findChildren<QToolButton *>())
            b->setEnabled(!m_busy);
        m_body->setCurrentIndex(3);
        return;
    }
    // Stored before the cards are built, as buildVisibleCards maps a list position to its row
    // through m_shown.
    m_shown = shown;
    m_model->clear();
    for (int i = 0; i < m_shown.size(); ++i) {
        auto *item = new QStandardItem;
        item->setSizeHint(QSize(100, m_family.rowHeight));
        m_model->appendRow(item);
    }
    m_body->setCurrentIndex(3);
    // Runs from the event loop, after the page just made current can take its size; the visible
    // part is measured from the viewport.
    QTimer::singleShot(0, this, [this] { buildVisibleCards(); });
}

void RegisterListScreen::buildVisibleCards()
{
    // A scroll signal or the delayed call can arrive when another page is shown; there is nothing
    // to build then.
    if (m_body->currentIndex() != 3)
        return;
    const QRect area = m_list->viewport()->rect();
    const QModelIndex first = m_list->indexAt(area.topLeft() + QPoint(1, 1));
    // Starts at the row under the top left corner, or at row 0 when no item is found there.
    for (int r = first.isValid() ? first.row() : 0; r < m_model->rowCount(); ++r) {
        const QModelIndex ix = m_model->index(r, 0);
        // Builds up to 80 px below the view. With a viewport 600 px high, scrolled to the top, and
        // rows of 70 px the limit is 679: the row at 630 is built and the one at 700 ends the
        // loop.
        if (m_list->visualRect(ix).top() > area.bottom() + 80)
            break;
        // A card that exists is kept, so scrolling back costs nothing. setIndexWidget hands the
        // new card to the view, which deletes it with its item.
        if (!m_list->indexWidget(ix) && r < m_shown.size())
            m_list->setIndexWidget(ix, card(m_shown[r]));
    }
}

// --- cards ---

QFrame *RegisterListScreen::cardFrame(int row, const QString &name, const QString &css, const QMargins &margins, QHBoxLayout *&l)
{
    auto *c = new QFrame;
    c->setObjectName(name);
    // The card carries its index in m_rows as a property, since its object name is shared by the
    // cards of the list.
    c->setProperty("rand", row);
    c->setStyleSheet(css);
    l = Layouts::hbox(c, {margins});
    return c;
}

void RegisterListScreen::addCardActions(QHBoxLayout *l, const QList<CardAction> &actions)
{
    const bool discs = m_family.buttons == CardButtons::LabelledOnDiscs;
    for (const CardAction &a : actions) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromLatin1(a.name));
        b->setToolTip(QString::fromUtf8(a.tip));
        if (m_family.accessibleNames)
            b->setAccessibleName(QString::fromUtf8(a.tip));
        const QString icon = QString::fromLatin1(a.icon);
        // Round buttons show the icon alone, with the tip as explanation; the 17 px radius is half
        // of the 34 px side, which makes the hover background a circle.
        if (m_family.buttons == CardButtons::Round) {
            b->setIcon(Icons::icon(icon, a.color, 20));
            b->setIconSize(QSize(20, 20));
            b->setFixedSize(34, 34);
            b->setStyleSheet(QStringLiteral("QToolButton { border-radius: 17px; }"
                                            "QToolButton:hover, QToolButton:focus { background: %1; }")
                                 .arg(AppTheme::surfaceMuted.name()));
        } else {
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setText(QString::fromUtf8(a.label));
            // `filled` draws a disc just in the disc style; in both labelled styles it also makes
            // the text bold.
            b->setIcon(discs && a.filled ? discIcon(icon, a.color, 22) : Icons::icon(icon, a.color, 19));
            b->setIconSize(discs ? QSize(22, 22) : QSize(19, 19));
            b->setFixedWidth(discs ? 62 : 58);
            b->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 8pt; font-weight: %2; border-radius: 8px; }"
                                            "QToolButton:hover, QToolButton:focus { background: %3; }")
                                 .arg(a.color.name(), a.filled ? QStringLiteral("bold") : QStringLiteral("500"),
                                      AppTheme::surfaceMuted.name()));
        }
        b->setAutoRaise(true);
        // A card can be built while a request runs, for instance by scrolling, so the busy state
        // is applied here as well as in refreshList.
        b->setEnabled(!m_busy);
        connect(b, &QToolButton::clicked, this, a.run);
        l->addWidget(b);
    }
}

QWidget *RegisterListScreen::personCard(int row, const PersonCard &p, const QList<CardAction> &actions)
{
    // `row` has to be a valid index of m_rows; it is not tested here.
    const json::object &r = m_rows[row];
    QHBoxLayout *l = nullptr;
    QFrame *c = cardFrame(row, m_family.prefix + QStringLiteral("Card"), p.css, p.margins, l);
    auto *icon = new Label;
    icon->setPixmap(p.icon);
    l->addWidget(icon);
    auto *text = Layouts::vbox(nullptr, 2);
    text->addWidget(plainLabel(numeComplet(r), QStringLiteral("font-weight: 600; font-size: 11pt;"),
                               m_family.prefix + QStringLiteral("CardTitlu")));
    auto *sub = new QHBoxLayout;
    // The check decides the mark, its object name and the subtitle's colour together, so they
    // can't disagree.
    const bool valid = _cnpValid(jr::text(r, "cnp"));
    auto *mark = new Label;
    mark->setObjectName(m_family.prefix + (valid ? QStringLiteral("CnpOk") : QStringLiteral("CnpRau")));
    mark->setPixmap(valid ? Icons::pixmap(QStringLiteral("check"), AppTheme::success, 14)
                          : Icons::pixmap(QStringLiteral("error"), AppTheme::error, 14));
    sub->addWidget(mark);
    QLabel *st = plainLabel(p.subtitle,
                            AppTheme::css(valid ? QStringLiteral("color: {textBody}; font-size: 9pt;")
                                                : QStringLiteral("color: {error}; font-size: 9pt;")),
                            m_family.prefix + QStringLiteral("CardSubtitlu"));
    if (p.cutSubtitle) {
        // With the Ignored policy the label may become narrower than its text, so a long subtitle
        // does not widen the card; the tooltip still gives the full text.
        st->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        st->setToolTip(st->text());
    }
    sub->addWidget(st, 1);
    text->addLayout(sub);
    l->addLayout(text, 1);
    addCardActions(l, actions);
    return c;
}

// --- shared flows ---

std::optional<int> RegisterListScreen::askBeforeImport(int width, const QString &text, const QString &commonData)
{
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(this, m_family.prefix + QStringLiteral("InainteImport"), kTitluImport, l, width, -1,
                                QStringLiteral("info"), AppTheme::primary, std::nullopt);
    QLabel *t = plainLabel(text);
    t->setWordWrap(true);
    l->addWidget(t);
    // The buttons end the dialog with 1 for cancel, 2 for the common data and 3 for going on with
    // the import, which is the default button. Changing their order changes these codes.
    RegisterForms::choiceRow(
        l, d, m_family.prefix + QStringLiteral("ImportAlege%1"),
        {{QStringLiteral("Renunță")}, {commonData}, {QStringLiteral("Continuă importul"), QStringLiteral("primary"), true}});
    const std::optional<int> choice = Dialogs::chooseDialog(d);
    d->deleteLater();
    return choice;
}

std::optional<QByteArray> RegisterListScreen::readPicked(const PickedFile &f)
{
    // Bytes that came with the file are used as they are, and the path is read just without them.
    // An empty file gives an empty array; nullopt means that the file could not be opened and the
    // user was told.
    if (f.bytes)
        return *f.bytes;
    QFile file(f.path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_bar->showError(QStringLiteral("Fișierul nu a putut fi citit."));
        return std::nullopt;
    }
    return file.readAll();
}

QCoro::Task<void> RegisterListScreen::editPlacedFields(int row, bool doarGoluri, PlacedFields p)
{
    if (!rowAt(row))
        co_return;
    // A copy, because a reload during the request or the dialog may replace m_rows.
    const json::object r = m_rows[row];
    const qint64 id = idIntreg(r);
    ApiService *api = &this->api();
    auto request = LatestRequest::guard(this, nullptr, [api, id, get = p.get] { return get(*api, id); });
    const auto res = co_await std::move(request);
    if (!res)
        co_return;
    if (!res->ok()) {
        m_bar->showError(ServerText::capped(res->failure));
        co_return;
    }
    QList<json::object> campuri;
    // With doarGoluri the form gets just the fields the server marks with "gol"; otherwise it gets
    // the whole set.
    for (const json::object &c : jr::objects(*res->value))
        if (!doarGoluri || jr::isTrue(jr::member(c, "gol")))
            campuri << c;
    if (campuri.isEmpty()) {
        if (doarGoluri)
            Dialogs::information(this, p.gapsTitle, p.gapsNone, QStringLiteral("Închide"));
        else
            Dialogs::information(this, p.allTitle, p.allNone, QStringLiteral("Închide"));
        co_return;
    }
    const QColor color = doarGoluri ? AppTheme::warningDark : AppTheme::blue;
    QLabel *who = plainLabel(numeComplet(r) + QStringLiteral(" — CNP ") + jr::text(r, "cnp"),
                             QStringLiteral("font-weight: bold;"), m_family.prefix + QStringLiteral("CampuriElev"));
    QStringList grupuri;
    QList<QPair<QString, QLineEdit *>> inputs;
    QDialog *d = p.dialog(doarGoluri, color, who, [&](QVBoxLayout *form) {
        // Both ways place the groups before the fields. In server order, fields of the groups B,
        // A, B give the groups B, A, and both B fields then stand under one heading.
        if (p.serverOrder) {
            // A group stands where its first field stands.
            for (const json::object &c : campuri)
                if (!grupuri.contains(Overprint::grup(c)))
                    grupuri << Overprint::grup(c);
        } else {
            grupuri = Overprint::grupuri(campuri);
        }
        for (const QString &g : grupuri) {
            form->addWidget(plainLabel(g, QStringLiteral("font-weight: bold; color: %1; margin-top: 6px;").arg(color.name()),
                                       m_family.prefix + QStringLiteral("Grup")));
            for (const json::object &c : campuri) {
                if (Overprint::grup(c) != g)
                    continue;
                const QString col = jr::text(c, "col");
                const json::value *et = jr::member(c, "eticheta");
                // A field without a label, or with a null one, shows its column name.
                const QString label = et && !et->is_null() ? jr::text(et) : col;
                inputs << qMakePair(col, RegisterForms::labelledField(form, label, jr::text(c, "valoare"),
                                                                      m_family.prefix + QStringLiteral("Camp_") + col,
                                                                      AppTheme::css(QStringLiteral("color: {textBody}; font-size: 10pt;")),
                                                                      m_family.accessibleNames));
            }
        }
        form->addStretch();
    });
    d->setProperty("grupuri", grupuri);
    QPointer<RegisterListScreen> self(this);
    json::object base;
    // The id goes back as the JSON value it came with, not as the parsed number; a row without one
    // sends null.
    base["id"] = jr::member(r, "id") ? *jr::member(r, "id") : json::value(nullptr);
    // Reads the inputs anew on each call, so a second try after a refusal sends what is typed by
    // then. It copies `inputs`, so it has to be created after the form is filled.
    const auto record = [base, inputs] {
        json::object map = base;
        for (const auto &[k, e] : inputs)
            RegisterForms::put(map, k, e->text().trimmed());
        return map;
    };
    // The dialog stays open until the server took the values: a refusal is
    // shown in it, with what was typed.
    auto *saving = qobject_cast<SavingDialog *>(d);
    if (saving)
        saving->setSave([this, api, record, update = p.update] { return sendPlacedFields(api, record(), update); });
    const bool save = Dialogs::confirmDialog(d);
    const json::object map = record();
    d->deleteLater();
    // The dialog runs its own event loop, in which the screen may be destroyed, so `self` is
    // tested before a member is used.
    if (!self || !save)
        co_return;
    // A SavingDialog has already sent the values by now. Another kind of dialog is closed at this
    // point, so the values are sent here and a failure goes to the bar.
    if (!saving) {
        auto failure = sendPlacedFields(api, map, p.update);
        const std::optional<QString> f = co_await std::move(failure);
        if (!self)
            co_return;
        if (f) {
            m_bar->showError(*f);
            co_return;
        }
    }
    m_bar->showSuccess(QStringLiteral("Salvat."));
    _load();
}

QCoro::Task<std::optional<QString>> RegisterListScreen::sendPlacedFields(
    ApiService *api, json::object record, std::function<QCoro::Task<void>(ApiService &, json::object)> update)
{
    // The parameters are taken by value because the coroutine outlives the caller's expression
    // while it waits.
    auto upd = LatestRequest::guard(this, nullptr, [api, record, update] { return update(*api, record); });
    const auto u = co_await std::move(upd);
    // nullopt means that there is no failure to show: either the server took the values or the
    // request gave no result.
    if (!u || u->ok())
        co_return std::nullopt;
    co_return ServerText::capped(u->failure);
}

// Returns the number the server call gives. nullopt means that nothing was confirmed, and a
// failure has been shown already; 0 is an ordinary answer.
QCoro::Task<std::optional<qint64>> RegisterListScreen::applyCommonData(std::function<QCoro::Task<qint64>(ApiService &)> call,
                                                                       LatestRequest::Texts texts)
{
    ApiService *api = &this->api();
    auto apply = LatestRequest::guard(
        this, nullptr, [api, call] { return call(*api); }, texts);
    const auto a = co_await std::move(apply);
    if (!a)
        co_return std::nullopt;
    if (!a->ok()) {
        m_bar->showError(ServerText::capped(a->failure));
        co_return std::nullopt;
    }
    const qint64 n = *a->value;
    // The reload is awaited, so the caller gets the number after this load has ended and can
    // report it beside the new rows.
    auto reload = _load();
    co_await std::move(reload);
    co_return n;
}

// `question` and `call` are values, not references, since the coroutine still needs its own copies
// after a wait.
QCoro::Task<void> RegisterListScreen::removeRecord(int row, QString question,
                                                   std::function<QCoro::Task<void>(ApiService &, qint64 id)> call)
{
    if (!rowAt(row))
        co_return;
    // Copied so that the name in the question and the id in the request come from the same row,
    // even if m_rows changes while the question is open.
    const json::object r = m_rows[row];
    if (!Dialogs::confirm(this, question, numeComplet(r) + QStringLiteral(" (") + jr::text(r, "cnp") + u')',
                          QStringLiteral("Șterge"), QStringLiteral("Renunță"), true))
        co_return;
    const qint64 id = idIntreg(r);
    ApiService *api = &this->api();
    auto del = LatestRequest::guard(this, nullptr, [api, id, call] { return call(*api, id); });
    const auto res = co_await std::move(del);
    if (!res)
        co_return;
    if (!res->ok()) {
        m_bar->showError(ServerText::capped(res->failure));
        co_return;
    }
    // The row leaves the list through a reload and not by editing m_rows, so the sessions and the
    // count follow the server too.
    _load();
}

void RegisterListScreen::pushPrint(const QString &route, const QString &key, const json::object &row, QVariantMap extra)
{
    // The print screen gets the row as serialized JSON under "row", which replaces an entry of
    // that name in `extra`. The map is taken by value, so the caller's own stays unchanged.
    extra.insert(QStringLiteral("row"), jr::serialize(row));
    Router::instance()->pushScreen(route, key, extra);
}
