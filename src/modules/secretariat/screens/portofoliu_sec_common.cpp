/*
 * Provides the shared machinery of the portfolio screens: painted list and tree rows, a button
 * with a busy state, a debounced search page and a details page that loads, opens and exports
 * documents. Subclasses supply texts, request functions and the mapping from replies to rows; the
 * bases own the state and decide which page of a stack is visible. Rows are plain model items
 * whose data roles the delegates read, so painting and size hints must agree on the same roles.
 * Requests are coroutines run through LatestRequest::guard, and an empty result ends the method
 * before it touches the screen.
 */
#include "modules/secretariat/screens/portofoliu_sec_common.h"

#include "core/debounce_timer.h"
#include "core/json/json_read.h"
#include "core/net/api_service.h"
#include "core/net/server_link.h"
#include "core/session/app_context.h"
#include "documents/zip/zip_archive.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/screen_frame.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace PortofoliuSecUi {

// Draws a round icon badge at twice the logical size, so it stays sharp on dense displays. With
// the pixel ratio set before painting, all coordinates are logical: size 40 gives an 80 by 80
// pixel image drawn on as 40 by 40.
QPixmap badge(const QString &icon, const QColor &color, const QColor &tint, int size)
{
    const qreal dpr = 2.0;
    QPixmap pm(int(size * dpr), int(size * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(QRectF(0, 0, size, size));
    // The icon takes 11/20 of the circle: for size 40 that is 22, placed at (40 - 22) / 2 = 9 from
    // the left and top.
    const int inner = size * 11 / 20;
    p.drawPixmap(QPoint((size - inner) / 2, (size - inner) / 2), Icons::pixmap(icon, color, inner));
    return pm;
}

// Packs one secondary line for RowLinesRole. The keys are the ones lineFont and
// PersonRowDelegate::paint look up, so renaming one here means renaming it there.
QVariantMap rowLine(const QString &text, const QColor &color, bool bold, bool mono)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("color"), color}, {QStringLiteral("bold"), bold}, {QStringLiteral("mono"), mono}};
}

namespace {
constexpr int kBadge = 40;
constexpr int kPad = 10;

// Used by both paint and sizeHint, so the height reserved for a line matches the font it is drawn
// in. A 10 pt base gives 8.8 pt.
QFont lineFont(const QFont &base, const QVariantMap &line)
{
    QFont f = base;
    f.setPointSizeF(base.pointSizeF() * 0.88);
    if (line.value(QStringLiteral("mono")).toBool())
        f.setFamily(QStringLiteral("monospace"));
    f.setBold(line.value(QStringLiteral("bold")).toBool());
    return f;
}

// A row's background: the selection's tint (stronger with the focus), else the hover's.
void paintRowBackground(QPainter *p, const QStyleOptionViewItem &opt)
{
    if (opt.state & QStyle::State_Selected) {
        QColor tint = AppTheme::primary;
        tint.setAlpha(opt.state & QStyle::State_HasFocus ? 30 : 16);
        p->fillRect(opt.rect, tint);
    } else if (opt.state & QStyle::State_MouseOver) {
        p->fillRect(opt.rect, AppTheme::surfaceMuted);
    }
}
} // namespace

// Lays the row out from the right edge inwards first, chevron then pill, so the text column gets
// the width that is left. Text then runs downwards through y: name, lines, chips. Any change to
// the vertical steps has to be repeated in sizeHint, or rows get clipped. The view shares its
// painter between rows, hence the save and restore.
void PersonRowDelegate::paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = opt.rect;
    paintRowBackground(p, opt);
    const QVariantList b = index.data(RowBadgeRole).toList();
    if (b.size() == 3)
        p->drawPixmap(r.left() + kPad, r.top() + kPad, badge(b[0].toString(), b[1].value<QColor>(), b[2].value<QColor>(), kBadge));
    // The limit for the text, moved left by each thing drawn at the right edge: the chevron takes
    // 20 pixels plus a gap of 8, the pill its own width plus 10.
    int right = r.right() - kPad;
    if (index.data(RowChevronRole).toBool()) {
        p->drawPixmap(right - 20, r.center().y() - 10, Icons::pixmap(QStringLiteral("secChevron"), AppTheme::textHint, 20));
        right -= 28;
    }
    const QVariantMap pill = index.data(RowPillRole).toMap();
    if (!pill.isEmpty()) {
        QFont f = opt.font;
        f.setBold(true);
        f.setPointSizeF(opt.font.pointSizeF() * 0.88);
        p->setFont(f);
        const QString t = pill.value(QStringLiteral("text")).toString();
        // Ten pixels of padding on each side of the text. The corner radius of 12 is half the
        // height of 24, which makes the ends round.
        const int w = QFontMetrics(f).horizontalAdvance(t) + 20;
        const QRect pr(right - w, r.center().y() - 12, w, 24);
        p->setPen(Qt::NoPen);
        p->setBrush(pill.value(QStringLiteral("bg")).value<QColor>());
        p->drawRoundedRect(pr, 12, 12);
        p->setPen(pill.value(QStringLiteral("fg")).value<QColor>());
        p->drawText(pr, Qt::AlignCenter, t);
        right = pr.left() - 10;
    }
    const int x = r.left() + kPad + kBadge + 12;
    // Text starts at a fixed offset of 10 + 40 + 12 = 62 even without a badge, so names line up.
    // In a row 300 wide with neither chevron nor pill, right is 299 - 10 = 289 and 227 pixels
    // remain. The floor of 10 keeps the width positive in a very narrow list.
    const int width = std::max(10, right - x);
    int y = r.top() + kPad - 1;
    QFont name = opt.font;
    name.setWeight(QFont::DemiBold);
    p->setFont(name);
    p->setPen(AppTheme::text);
    const QFontMetrics nm(name);
    p->drawText(QRect(x, y, width, nm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                nm.elidedText(index.data().toString(), Qt::ElideRight, width));
    y += nm.height() + 2;
    for (const QVariant &v : index.data(RowLinesRole).toList()) {
        const QVariantMap line = v.toMap();
        const QFont f = lineFont(opt.font, line);
        p->setFont(f);
        p->setPen(line.value(QStringLiteral("color")).value<QColor>());
        const QFontMetrics fm(f);
        p->drawText(QRect(x, y, width, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(line.value(QStringLiteral("text")).toString(), Qt::ElideRight, width));
        y += fm.height() + 1;
    }
    const QVariantList chips = index.data(RowChipsRole).toList();
    if (!chips.isEmpty()) {
        // The gap of 4 here and the 6 added to each chip's height make up the 10 that sizeHint
        // adds. Chips run along one line and do not wrap.
        y += 4;
        int cx = x;
        QFont f = opt.font;
        f.setBold(true);
        f.setPointSizeF(opt.font.pointSizeF() * 0.8);
        p->setFont(f);
        const QFontMetrics fm(f);
        for (const QVariant &v : chips) {
            const QVariantMap c = v.toMap();
            const QString t = c.value(QStringLiteral("text")).toString();
            QColor col = c.value(QStringLiteral("color")).value<QColor>();
            const int w = fm.horizontalAdvance(t) + 14;
            QColor tint = col;
            // The chip's background is its own text colour at 15% opacity, so a caller gives one
            // colour per chip.
            tint.setAlphaF(0.15);
            p->setPen(Qt::NoPen);
            p->setBrush(tint);
            const QRect cr(cx, y, w, fm.height() + 6);
            p->drawRoundedRect(cr, 6, 6);
            p->setPen(col);
            p->drawText(cr, Qt::AlignCenter, t);
            cx += w + 6;
        }
    }
    p->setPen(AppTheme::divider);
    // The last row gets no divider, as the list's own border closes it.
    if (index.row() < index.model()->rowCount() - 1)
        p->drawLine(r.bottomLeft(), r.bottomRight());
    p->restore();
}

// Adds up the same steps as paint: padding, name, lines and, if present, chips. The result is at
// least 40 + 2 * 10 = 60, so the badge fits even when a row has no more than a name.
QSize PersonRowDelegate::sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &index) const
{
    QFont name = opt.font;
    name.setWeight(QFont::DemiBold);
    int h = kPad * 2 + QFontMetrics(name).height() + 2;
    for (const QVariant &v : index.data(RowLinesRole).toList())
        h += QFontMetrics(lineFont(opt.font, v.toMap())).height() + 1;
    if (!index.data(RowChipsRole).toList().isEmpty()) {
        QFont f = opt.font;
        f.setPointSizeF(opt.font.pointSizeF() * 0.8);
        h += QFontMetrics(f).height() + 10;
    }
    return {opt.rect.width(), std::max(h, kBadge + 2 * kPad)};
}

// The idle label is kept in m_text because setBusy overwrites the button's text. The ring is a
// child of the button, outside any layout, and stays hidden until work starts.
ExportButton::ExportButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
    , m_text(text)
    , m_ring(new Spinner(16, AppTheme::white, this))
{
    setIcon(Icons::icon(QStringLiteral("download"), AppTheme::white, 18));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: {success}; color: {white}; font-weight: 600; border: none; border-radius: 8px; "
                                               "padding: 8px 16px; }"
                                               "QPushButton:hover { background: {successDark}; }"
                                               "QPushButton:focus { border: 2px solid {successDark}; }"
                                               "QPushButton:disabled { background: {successLight}; color: {white}; }")));
    m_ring->hide();
}

// Switches between the idle and working look. Repeating the current state does nothing, and
// disabling the button blocks further clicks while it works.
void ExportButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        setMinimumWidth(width()); // the button keeps its size while it works
    setEnabled(!busy);
    setText(busy ? QStringLiteral("Se exportă...") : m_text);
    setIcon(busy ? QIcon() : Icons::icon(QStringLiteral("download"), AppTheme::white, 18));
    if (busy) {
        // Measured after setText, so this is the width of the working label. For a button 200 wide
        // and a label of 80, the text starts at 60 and the ring at 60 - 24 = 36; being 16 wide, it
        // ends 8 pixels before the text.
        const int textWidth = fontMetrics().horizontalAdvance(text());
        m_ring->move((width() - textWidth) / 2 - 24, (height() - 16) / 2);
        m_ring->show();
        m_ring->raise();
    } else {
        m_ring->hide();
    }
}

// --- the tree ---

PortofoliuTree::PortofoliuTree(QWidget *parent)
    : QTreeView(parent)
    , m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("psTree"));
    setModel(m_model);
    setHeaderHidden(true);
    setItemDelegate(new PortofoliuDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Groups are toggled in mouseReleaseEvent; the view's own double-click expansion would toggle
    // them once more.
    setExpandsOnDoubleClick(false);
    // Row height depends on the number of subtitle lines, so the view may not assume that the
    // first row's height fits the rest.
    setUniformRowHeights(false);
    setIndentation(22);
    setAnimated(false);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selected states are made transparent here because the delegate paints the selection
    // itself, through paintRowBackground.
    setStyleSheet(AppTheme::css(QStringLiteral("QTreeView { background: {white}; border: 1px solid {divider}; "
                                               "border-radius: 8px; outline: none; }"
                                               "QTreeView:focus { border: 2px solid {primaryLight}; }"
                                               "QTreeView::item:selected, QTreeView::branch:selected { background: transparent; }")));
    // Double-clicking a document with an address asks for it to be opened. The tree just emits the
    // address; the screen decides how to open it.
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.data(KindRole).toInt() == Doc && !i.data(UrlRole).toString().isEmpty())
            Q_EMIT openRequested(i.data(UrlRole).toString());
    });
}

// Appends a group under parent, or at the top level when parent is null, and returns the item so
// the caller can hang children on it. The model owns the item. A subtitle may hold several lines
// separated by newlines, which the delegate draws one below the other.
QStandardItem *PortofoliuTree::addGroup(QStandardItem *parent, const QString &title, const QString &subtitle,
                                        const QString &icon, const QColor &color, TitleStyle style, bool expanded,
                                        bool monoSubtitle, bool colouredTitle)
{
    auto *item = new QStandardItem(title);
    item->setData(Group, KindRole);
    item->setData(subtitle, SubtitleRole);
    item->setData(icon, IconRole);
    item->setData(color, ColorRole);
    item->setData(int(style), StyleRole);
    // Just a wish stored on the item; the view's state changes when applyExpansion runs after the
    // tree is filled.
    item->setData(expanded, ExpandedRole);
    item->setData(monoSubtitle, MonoSubtitleRole);
    item->setData(colouredTitle, ColouredTitleRole);
    item->setToolTip(subtitle.isEmpty() ? title : title + QLatin1Char('\n') + subtitle);
    (parent ? parent : m_model->invisibleRootItem())->appendRow(item);
    return item;
}

// A document is a leaf and nothing is returned. An empty address is allowed: the row still shows,
// with its open icon dimmed and its opening actions doing nothing.
void PortofoliuTree::addDocument(QStandardItem *parent, const PortofoliuSec::Document &d)
{
    auto *item = new QStandardItem(d.titlu);
    item->setData(Doc, KindRole);
    item->setData(d.linie, SubtitleRole);
    item->setData(d.url, UrlRole);
    item->setData(d.generat, GeneratedRole);
    item->setData(d.generat ? QStringLiteral("secSparkle") : QStringLiteral("upload"), IconRole);
    item->setData(d.generat ? AppTheme::purple : AppTheme::blueGrey, ColorRole);
    (parent ? parent : m_model->invisibleRootItem())->appendRow(item);
}

// Visits each row depth first and sets it open or closed from its stored flag. Call it after the
// rows are added, since it looks at the model as it is then. Rows without the flag, such as
// documents, read as false.
void PortofoliuTree::applyExpansion()
{
    // A std::function rather than a plain lambda variable, because the body has to call itself by
    // name.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int i = 0; i < m_model->rowCount(parent); ++i) {
            const QModelIndex idx = m_model->index(i, 0, parent);
            setExpanded(idx, idx.data(ExpandedRole).toBool());
            walk(idx);
        }
    };
    walk(QModelIndex());
}

// The one definition of where a document's open button lies; painting, clicks and the tooltip all
// use it. For a row from x 0 to 399 and y 0 to 43, the centre is y 21 and the button is 32 by 32
// at (359, 5).
QRect PortofoliuTree::openButtonRect(const QRect &row) { return {row.right() - 40, row.center().y() - 16, 32, 32}; }

// Enter and Space act on the current row: a group toggles, a document with an address opens. A
// document without one still swallows the key, so the base class does not act on it.
void PortofoliuTree::keyPressEvent(QKeyEvent *e)
{
    const QModelIndex i = currentIndex();
    if (i.isValid() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        if (i.data(KindRole).toInt() == Group) {
            setExpanded(i, !isExpanded(i));
        } else if (!i.data(UrlRole).toString().isEmpty()) {
            Q_EMIT openRequested(i.data(UrlRole).toString());
        }
        e->accept();
        return;
    }
    QTreeView::keyPressEvent(e);
}

// A click anywhere on a group toggles it, while a document opens by single click just on its
// button. The index is looked up before the base handler and before the toggle, which moves the
// rows under the pointer.
void PortofoliuTree::mouseReleaseEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && i.isValid()) {
        if (i.data(KindRole).toInt() == Group) {
            QTreeView::mouseReleaseEvent(e);
            setExpanded(i, !isExpanded(i));
            return;
        }
        // Copied out of the model first, so the signal does not depend on the index after the base
        // handler has run.
        const QString url = i.data(UrlRole).toString();
        if (!url.isEmpty() && openButtonRect(visualRect(i)).contains(e->position().toPoint())) {
            QTreeView::mouseReleaseEvent(e);
            Q_EMIT openRequested(url);
            return;
        }
    }
    QTreeView::mouseReleaseEvent(e);
}

// Draws one tree row: icon, title, subtitle lines and, for a document, the open button. The
// heights used here must stay in step with sizeHint.
void PortofoliuDelegate::paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = opt.rect;
    paintRowBackground(p, opt);
    const bool doc = index.data(KindRole).toInt() == Doc;
    const QString icon = index.data(IconRole).toString();
    const QColor color = index.data(ColorRole).value<QColor>();
    int x = r.left() + 6;
    const int iconSize = doc ? 18 : 20;
    if (!icon.isEmpty()) {
        p->drawPixmap(x, r.top() + 10, Icons::pixmap(icon, color.isValid() ? color : AppTheme::grey, iconSize));
        x += iconSize + 10;
    }
    // A document's text stops 6 pixels before its button. In a row from x 0 to 399 the button
    // begins at 359, so the limit is 353; the icon of 18 puts the text at 6 + 18 + 10 = 34,
    // leaving 319.
    const int right = doc ? PortofoliuTree::openButtonRect(r).left() - 6 : r.right() - 8;
    const int width = std::max(10, right - x);

    QFont titleFont = opt.font;
    QColor titleColor = AppTheme::text;
    // addDocument stores no style, so a document reads as the enumerator with value 0. Whatever
    // weight that case picks is replaced by Medium just after the switch.
    switch (TitleStyle(index.data(StyleRole).toInt())) {
    case Bold:
        titleFont.setBold(!doc);
        break;
    case SemiBold:
        titleFont.setWeight(QFont::DemiBold);
        break;
    case SmallItalic:
        titleFont.setItalic(true);
        titleFont.setPointSizeF(opt.font.pointSizeF() * 0.92);
        break;
    case Plain:
        break;
    }
    if (doc)
        titleFont.setWeight(QFont::Medium);
    if (index.data(ColouredTitleRole).toBool() && color.isValid())
        titleColor = color;
    p->setFont(titleFont);
    p->setPen(titleColor);
    const QFontMetrics tm(titleFont);
    int y = r.top() + 8;
    p->drawText(QRect(x, y, width, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                tm.elidedText(index.data().toString(), Qt::ElideRight, width));
    y += tm.height() + 2;

    const QString sub = index.data(SubtitleRole).toString();
    if (!sub.isEmpty()) {
        QFont small = opt.font;
        small.setPointSizeF(opt.font.pointSizeF() * 0.86);
        if (index.data(MonoSubtitleRole).toBool())
            small.setFamily(QStringLiteral("monospace"));
        p->setFont(small);
        p->setPen(AppTheme::textSecondary);
        const QFontMetrics sm(small);
        // Each line is shortened on its own, so a long first line does not hide the ones below it.
        for (const QString &line : sub.split(QLatin1Char('\n'))) {
            p->drawText(QRect(x, y, width, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        sm.elidedText(line, Qt::ElideRight, width));
            y += sm.height() + 1;
        }
    }
    if (doc) {
        // Without an address the icon is drawn in the border colour and gets no hover circle,
        // which tells the user that the document can't be opened.
        const bool enabled = !index.data(UrlRole).toString().isEmpty();
        const QRect b = PortofoliuTree::openButtonRect(r);
        if (enabled && (opt.state & QStyle::State_MouseOver)) {
            p->setPen(Qt::NoPen);
            p->setBrush(AppTheme::primaryTint);
            p->drawEllipse(b);
        }
        // The icon of 20 sits in the middle of the 32-pixel button: (32 - 20) / 2 = 6.
        p->drawPixmap(b.left() + 6, b.top() + 6,
                      Icons::pixmap(QStringLiteral("secOpenNew"), enabled ? AppTheme::primary : AppTheme::border, 20));
    }
    QColor line = AppTheme::divider;
    p->setPen(line);
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->restore();
}

// The 16 is 8 pixels above the text, as in paint, and 8 below. The subtitle counts one line more
// than its newlines, so "a\nb" is two lines and an empty one is none. The minimum of 44 for
// documents leaves room around the 32-pixel button.
QSize PortofoliuDelegate::sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &index) const
{
    const QString sub = index.data(SubtitleRole).toString();
    QFont small = opt.font;
    small.setPointSizeF(opt.font.pointSizeF() * 0.86);
    const int lines = sub.isEmpty() ? 0 : int(sub.count(QLatin1Char('\n'))) + 1;
    const int h = 16 + QFontMetrics(opt.font).height() + 2 + lines * (QFontMetrics(small).height() + 1);
    const bool doc = index.data(KindRole).toInt() == Doc;
    return {opt.rect.width(), std::max(h, doc ? 44 : 40)};
}

// Over a document's button the tooltip names the action; elsewhere the base class shows the item's
// own tooltip, such as the full title that addGroup stores.
bool PortofoliuDelegate::helpEvent(QHelpEvent *e, QAbstractItemView *view, const QStyleOptionViewItem &opt, const QModelIndex &index)
{
    if (e->type() == QEvent::ToolTip && index.data(KindRole).toInt() == Doc
        && PortofoliuTree::openButtonRect(opt.rect).contains(e->pos())) {
        QToolTip::showText(e->globalPos(), QStringLiteral("Deschide PDF"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(e, view, opt, index);
}

} // namespace PortofoliuSecUi

using namespace PortofoliuSecUi;

namespace {

QLabel *centred(const QString &text, const QString &name)
{
    QLabel *l = plainLabel(text, AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 12pt;")), name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

// The screen's frame under its app bar; its body starts with the message bar.
QVBoxLayout *framedBody(QWidget *screen, VelatroAppBar *appBar, MessageBar *bar)
{
    auto *frame = new ScreenFrame(appBar, false);
    auto *outer = Layouts::vbox(screen, {0, 0, 0, 0});
    outer->addWidget(frame);
    QVBoxLayout *body = frame->body();
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(10);
    body->addWidget(bar);
    return body;
}

// A page with the spinner in its middle, while the list loads.
QWidget *loadingPage()
{
    auto *loading = new QWidget;
    auto *ll = new QVBoxLayout(loading);
    ll->addStretch();
    auto *spin = new Spinner(36);
    spin->setObjectName(QStringLiteral("psLoading"));
    ll->addWidget(spin, 0, Qt::AlignHCenter);
    ll->addStretch();
    return loading;
}

// The stretches above and below keep inner in the vertical middle; the page takes ownership of it
// through the layout.
QWidget *centredPage(QWidget *inner)
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->addStretch();
    l->addWidget(inner, 0, Qt::AlignHCenter);
    l->addStretch();
    return page;
}

} // namespace

// --- search ---

PortofoliuSearchScreen::PortofoliuSearchScreen(AppContext &ctx, Config config, QWidget *parent)
    : QWidget(parent)
    , m_api(ctx.api())
    , m_cfg(std::move(config))
    , m_debounce(std::make_unique<DebounceTimer>(350))
    , m_bar(new MessageBar)
    , m_field(new QLineEdit)
    , m_clear(new QToolButton(m_field))
    , m_area(new QStackedWidget)
    , m_count(new Label)
    , m_capNote(plainLabel(m_cfg.capNote, AppTheme::css(QStringLiteral("color: {warning}; font-size: 9pt;")),
                           QStringLiteral("psCapNote")))
    , m_list(new QListView)
    , m_model(new QStandardItemModel(this))
    , m_empty(centred(QString(), QStringLiteral("psEmptyText")))
{
    // Some initialisers above read m_cfg after the parameter was moved into it, so m_cfg has to be
    // declared before those members in the class.
    QVBoxLayout *body = framedBody(this, new VelatroAppBar(ctx, m_cfg.title), m_bar);

    auto *intro = new QFrame;
    intro->setObjectName(QStringLiteral("psIntro"));
    intro->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#psIntro { background: {indigoTint}; border-radius: 10px; }")));
    auto *il = Layouts::hbox(intro, {14, 12, 14, 12}, 12);
    auto *introIcon = Icons::label(m_cfg.introIcon, AppTheme::indigo, 32);
    il->addWidget(introIcon, 0, Qt::AlignTop);
    auto *texts = Layouts::vbox(nullptr, 4);
    texts->addWidget(plainLabel(m_cfg.heading, AppTheme::css(QStringLiteral("color: {indigo}; font-weight: 700; font-size: 12pt;")),
                                QStringLiteral("psHeading")));
    QLabel *introText = plainLabel(m_cfg.intro, AppTheme::css(QStringLiteral("color: {textBody};")), QStringLiteral("psIntroText"));
    introText->setWordWrap(true);
    texts->addWidget(introText);
    il->addLayout(texts, 1);
    body->addWidget(intro);

    body->addWidget(plainLabel(m_cfg.fieldLabel, AppTheme::css(QStringLiteral("color: {textBody}; font-weight: 600;")),
                               QStringLiteral("psFieldLabel")));
    m_field->setObjectName(QStringLiteral("psSearchField"));
    m_field->setPlaceholderText(QStringLiteral("Tastează minim 2 caractere..."));
    m_field->setAccessibleName(m_cfg.fieldLabel);
    m_field->addAction(Icons::icon(QStringLiteral("secSearch"), AppTheme::grey, 20), QLineEdit::LeadingPosition);
    m_field->setMinimumHeight(38);
    // Keeps the typed text from running under the clear button, which floats inside the field and
    // is positioned by eventFilter.
    m_field->setTextMargins(0, 0, 30, 0);
    m_field->installEventFilter(this);
    m_clear->setObjectName(QStringLiteral("psClear"));
    m_clear->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::grey, 16));
    m_clear->setToolTip(QStringLiteral("Șterge căutarea"));
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setAutoRaise(true);
    // Reachable with Tab, but a mouse click does not take the focus away from the field.
    m_clear->setFocusPolicy(Qt::TabFocus);
    m_clear->hide();
    body->addWidget(m_field);

    // Loading, empty state, list.
    QWidget *loading = loadingPage();
    // The order of insertion fixes the page numbers that refresh and eventFilter use: 0 loading, 1
    // empty, 2 list.
    m_area->addWidget(loading);

    auto *empty = new QWidget;
    auto *el = new QVBoxLayout(empty);
    el->addStretch();
    auto *emptyIcon = Icons::label(m_cfg.emptyIcon, AppTheme::textHint, 64);
    el->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    el->addWidget(m_empty);
    el->addStretch();
    m_area->addWidget(empty);

    auto *listPage = new QWidget;
    auto *lp = Layouts::vbox(listPage, {0, 0, 0, 0}, 6);
    auto *countRow = new QHBoxLayout;
    m_count->setObjectName(QStringLiteral("psCount"));
    m_count->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary}; font-weight: 600;")));
    countRow->addWidget(m_count);
    countRow->addStretch();
    countRow->addWidget(m_capNote);
    lp->addLayout(countRow);
    m_list->setObjectName(QStringLiteral("psList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new PersonRowDelegate(m_list));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    m_list->setStyleSheet(AppTheme::css(QStringLiteral("QListView { background: {white}; border: 1px solid {divider}; "
                                                       "border-radius: 8px; outline: none; }"
                                                       "QListView:focus { border: 2px solid {primaryLight}; }")));
    m_list->installEventFilter(this);
    lp->addWidget(m_list, 1);
    m_area->addWidget(listPage);
    body->addWidget(m_area, 1);

    // textEdited fires for the user's typing and not for clear(), so clearing from code starts no
    // delayed search. The clear button's visibility follows textChanged, which fires for both.
    connect(m_field, &QLineEdit::textEdited, this, &PortofoliuSearchScreen::_onSearchChanged);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &t) { m_clear->setVisible(!t.isEmpty()); });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        // A search still waiting for the old text would otherwise start after the empty one and,
        // being the newest, replace its result.
        m_debounce->cancel();
        m_field->clear();
        m_field->setFocus();
        _doSearch(QString());
    });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &i) { activate(i.row()); });
    refresh();
}

PortofoliuSearchScreen::~PortofoliuSearchScreen() { m_debounce->cancel(); }

// The first search starts with the first show and not in the constructor, because its rows are
// built by the virtual itemFor. Later shows, as when the user comes back from a details page, keep
// the text and the results.
void PortofoliuSearchScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_started)
        return;
    m_started = true;
    m_field->setFocus();
    _doSearch(QString());
}

// Handles three things for the child widgets: it places the clear button when the field is
// resized, activates the current row from the keyboard, and moves from the field into the list.
// Returning true stops the key from reaching the widget.
bool PortofoliuSearchScreen::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_field && e->type() == QEvent::Resize) {
        const QSize s = m_clear->sizeHint();
        // For a field 300 wide and a button of 24, x is 300 - 24 - 6 = 270; vertically the button
        // is centred.
        m_clear->move(m_field->width() - s.width() - 6, (m_field->height() - s.height()) / 2);
    } else if (o == m_list && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space)
            && m_list->currentIndex().isValid()) {
            activate(m_list->currentIndex().row());
            return true;
        }
    } else if (o == m_field && e->type() == QEvent::KeyPress) {
        // Down from the field goes to the first row.
        auto *k = static_cast<QKeyEvent *>(e);
        // Requires the list page to be showing, since the model can still hold rows from an
        // earlier search while another page is in front.
        if (k->key() == Qt::Key_Down && m_model->rowCount() > 0 && m_area->currentIndex() == 2) {
            m_list->setFocus();
            m_list->setCurrentIndex(m_model->index(0, 0));
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void PortofoliuSearchScreen::_onSearchChanged(const QString &text)
{
    // The callback runs later, so it holds its own copy of the text and a guarded pointer that
    // turns null if the screen is destroyed.
    QPointer<PortofoliuSearchScreen> self(this);
    m_debounce->start([self, text] {
        if (self)
            self->_doSearch(text);
    });
}

// Shows the loading page, runs the configured search and rebuilds the rows. The query is taken by
// value because a reference could dangle once the coroutine is suspended.
QCoro::Task<void> PortofoliuSearchScreen::_doSearch(QString query)
{
    m_loading = true;
    m_lastQuery = query;
    refresh();
    // The request captures its own copies and no pointer to the screen, so it does not reach into
    // the screen's members while in flight.
    ApiService *api = &m_api;
    const auto search = m_cfg.search;
    // Only the newest search shows: a slow answer to an older text is dropped.
    auto request = LatestRequest::guard(this, &m_searches, [api, search, query] { return search(*api, query); });
    const auto r = co_await std::move(request);
    // No result means this call must not touch the screen any more. After a newer search,
    // m_loading stays true and that search clears it.
    if (!r)
        co_return;
    m_loading = false;
    if (r->ok()) {
        // m_rows and the model are rebuilt together with no suspension in between, so row n of the
        // list is m_rows[n], which activate relies on. A reply without the expected array leaves
        // both empty. On failure neither is touched, and refresh brings the earlier rows back.
        m_rows.clear();
        if (const json::array *a = jr::arrayAt(*r->value, m_cfg.listKey.toStdString()))
            m_rows = jr::objects(*a);
        m_model->clear();
        for (const json::object &row : m_rows)
            m_model->appendRow(itemFor(row));
    } else {
        m_bar->showError(QStringLiteral("Eroare căutare: ") + r->failure);
    }
    refresh();
}

// Picks the visible page from the state: loading comes first, then no rows, then the list. Call it
// after changing m_loading or m_rows, as nothing else updates the page.
void PortofoliuSearchScreen::refresh()
{
    if (m_loading) {
        m_area->setCurrentIndex(0);
        return;
    }
    if (m_rows.isEmpty()) {
        m_empty->setText(m_cfg.emptyText(m_lastQuery));
        m_area->setCurrentIndex(1);
        return;
    }
    m_count->setText(m_cfg.count(m_rows.size()));
    // A full reply suggests there may be more matches. With a cap of 50, the note shows at 50 rows
    // and stays hidden at 49.
    m_capNote->setVisible(m_rows.size() == m_cfg.cap);
    m_area->setCurrentIndex(2);
}

// --- details ---

PortofoliuDetaliiScreen::PortofoliuDetaliiScreen(AppContext &ctx, QString cnp, QString nume,
                                                 std::function<QCoro::Task<json::object>(ApiService &, QString)> load,
                                                 Export exp, QWidget *parent)
    : QWidget(parent)
    , m_api(ctx.api())
    , m_cnp(std::move(cnp))
    , m_nume(std::move(nume))
    , m_load(std::move(load))
    , m_exp(std::move(exp))
    , m_bar(new MessageBar)
    , m_pages(new QStackedWidget)
    , m_content(new QWidget)
    , m_headerBand(new QFrame)
    , m_header(new QVBoxLayout(m_headerBand))
    , m_export(new ExportButton(m_exp.buttonText))
    , m_tree(new PortofoliuTree)
    , m_treeEmpty(centred(QString(), QStringLiteral("psTreeEmpty")))
    , m_contentPages(new QStackedWidget)
{
    // Uses the member, as the parameter has already been moved from.
    QVBoxLayout *body = framedBody(this, new VelatroAppBar(ctx, m_nume), m_bar);

    QWidget *loading = loadingPage();
    // Page 0 is loading and page 1 the load error, and _loadDocs selects both by number; keep this
    // order. The content page follows, and an empty page is added later if fill asks for one.
    m_pages->addWidget(loading);
    m_pages->addWidget(centredPage(centred(QStringLiteral("Eroare date."), QStringLiteral("psEroareDate"))));

    // The button is not put in a layout here; the subclass places it in the header through
    // exportButton() while filling.
    m_export->setObjectName(QStringLiteral("psExport"));
    m_headerBand->setObjectName(QStringLiteral("psHeader"));
    m_header->setContentsMargins(16, 14, 16, 14);
    m_header->setSpacing(6);
    auto *cl = Layouts::vbox(m_content, {0, 0, 0, 0}, 10);
    cl->addWidget(m_headerBand);
    m_contentPages->addWidget(m_tree);
    m_contentPages->addWidget(m_treeEmpty);
    cl->addWidget(m_contentPages, 1);
    m_pages->addWidget(m_content);
    body->addWidget(m_pages, 1);

    connect(m_export, &QPushButton::clicked, this, [this] { _exportZip(); });
    connect(m_tree, &PortofoliuTree::openRequested, this, [this](const QString &url) { _deschidPdf(url); });
}

PortofoliuDetaliiScreen::~PortofoliuDetaliiScreen() = default;

void PortofoliuDetaliiScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_started)
        return;
    m_started = true;
    // headerTint is virtual, and a call from the base constructor would not reach the subclass.
    // The whole string goes through AppTheme::css because the tint is itself a colour token, such
    // as "{indigoTint}".
    m_headerBand->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#psHeader { background: ") + headerTint()
                                              + QStringLiteral("; border-radius: 10px; }")));
    _loadDocs();
}

void PortofoliuDetaliiScreen::keyPressEvent(QKeyEvent *e)
{
    // Ctrl+S saves the archive, as the export button does.
    if (e->matches(QKeySequence::Save) && m_export->isVisible() && m_export->isEnabled()) {
        _exportZip();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Loads the reply once and lets the subclass build the header and the tree from it. fill appends
// to both and nothing here clears them, so a second load would first have to empty them.
QCoro::Task<void> PortofoliuDetaliiScreen::_loadDocs()
{
    m_loading = true;
    m_pages->setCurrentIndex(0);
    ApiService *api = &m_api;
    const auto load = m_load;
    const QString cnp = m_cnp;
    auto request = LatestRequest::guard(this, &m_loads, [api, load, cnp] { return load(*api, cnp); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        m_pages->setCurrentIndex(1);
        m_bar->showError(QStringLiteral("Eroare încărcare: ") + r->failure);
        co_return;
    }
    m_reply = *r->value;
    if (!fill(*m_reply, m_header, m_tree, m_treeEmpty)) {
        // A false return from fill needs a real page here, so a subclass whose emptyBlock returns
        // null has to return true from fill.
        m_pages->addWidget(emptyBlock());
        m_pages->setCurrentIndex(m_pages->count() - 1);
        co_return;
    }
    // Runs after fill, once all the rows are in the model.
    m_tree->applyExpansion();
    // fill may succeed without adding rows. The header then stays in view, and the label, whose
    // text is left to fill, replaces the tree.
    m_contentPages->setCurrentWidget(m_tree->items()->rowCount() > 0 ? static_cast<QWidget *>(m_tree) : m_treeEmpty);
    m_pages->setCurrentWidget(m_content);
    m_tree->setFocus();
    if (m_tree->items()->rowCount() > 0)
        m_tree->setCurrentIndex(m_tree->items()->index(0, 0));
}

// Fetches the archive, decodes and checks it, and then asks where to save it, so a bad reply is
// reported before the user picks a path. Each way out that leaves the screen alive must reset
// m_exporting and the button, or no further export could start.
QCoro::Task<void> PortofoliuDetaliiScreen::_exportZip()
{
    if (m_exporting)
        co_return;
    m_exporting = true;
    m_export->setBusy(true);
    QPointer<PortofoliuDetaliiScreen> self(this);
    // The common way out for errors. It uses the screen's members, so call it just where the
    // screen is known to exist.
    auto fail = [this](const QString &text) {
        m_exporting = false;
        m_export->setBusy(false);
        m_bar->showError(QStringLiteral("Eroare export ZIP: ") + text);
    };
    ApiService *api = &m_api;
    const auto fetch = m_exp.fetch;
    const QString cnp = m_cnp;
    // No request counter is passed, unlike in _loadDocs: m_exporting already keeps a second export
    // from starting.
    auto request = LatestRequest::guard(this, nullptr, [api, fetch, cnp] { return fetch(*api, cnp); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        fail(r->failure);
        co_return;
    }
    PortofoliuSec::ZipReply z = PortofoliuSec::ZipReply::from(*r->value);
    if (z.base64.isEmpty()) {
        fail(QStringLiteral("Exception: ZIP gol primit"));
        co_return;
    }
    QByteArray b64 = z.base64.toUtf8();
    // Line breaks and blanks are legal in wrapped Base64 but would make the strict decoder below
    // give up, so they are dropped first: "QUJD\nREVG" becomes "QUJDREVG". Other foreign
    // characters still count as an error.
    b64.removeIf([](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; });
    const auto decoded = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        fail(QStringLiteral("Arhiva primită nu este în format Base64 valid."));
        co_return;
    }
    // The message counts what the archive holds, not what the reply claims.
    try {
        // This also acts as a check: data that can't be read as an archive raises ZipError, and
        // the export ends before the dialog opens.
        z.nrDocs = PortofoliuSec::fisiereArhiva(decoded.decoded);
    } catch (const ZipError &e) {
        fail(e.text());
        co_return;
    }
    // Just a suggestion for the dialog, with the configured name standing in for a missing or
    // empty one; the file goes to the path the dialog returns.
    const QString name = z.numeFisier && !z.numeFisier->isEmpty() ? *z.numeFisier : m_exp.defaultName;
    const std::optional<QString> path = Dialogs::saveAs(this, m_exp.dialogTitle, QDir(StandardFolders::documents()).filePath(name));
    // The screen may be destroyed while the dialog is open, so this test comes before any use of
    // its members.
    if (!self)
        co_return;
    // Cancelling is not an error: the button is restored and no message appears.
    if (!path) {
        m_exporting = false;
        m_export->setBusy(false);
        co_return;
    }
    // Portfolios hold personal data: the user's alone, no link followed.
    QString motiv;
    if (!PrivateFiles::writeFile(*path, decoded.decoded, &motiv)) {
        fail(QStringLiteral("Nu s-a putut scrie fișierul: ") + motiv);
        co_return;
    }
    m_exporting = false;
    m_export->setBusy(false);
    // Passes the size of the decoded bytes, which is what was written; four Base64 characters
    // stand for three bytes.
    m_exp.saved(m_bar, z, decoded.decoded.size());
}

// Opens a document's address and reports a failure. The screen can be gone when the wait ends, so
// the guarded pointer is tested before the message bar is used.
QCoro::Task<void> PortofoliuDetaliiScreen::_deschidPdf(QString url)
{
    QPointer<PortofoliuDetaliiScreen> self(this);
    const bool ok = co_await deschideAdresa(this, m_api.server(), url);
    if (!ok && self)
        m_bar->showError(QStringLiteral("Nu pot deschide URL: ") + url);
}

// Gives false both for an address that does not resolve and for a launch that fails, so the caller
// shows one message for the two. The address is resolved against base, the server's own.
QCoro::Task<bool> PortofoliuSecUi::deschideAdresa(QWidget *, QUrl base, QString url)
{
    // Only the platform's own documents open; what goes to the desktop is the
    // normalised address, never the reply's text.
    const ServerLink::Resolved r = ServerLink::resolve(url, base);
    if (!r.ok())
        co_return false;
    const bool ok = co_await ServerLink::launch(r.url);
    co_return ok;
}
