// See scim_lists.h.
#include "modules/scim/screens/scim_lists.h"

#include "modules/scim/scim_records.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace ScimStyle {

// The keys are those of Scim::statusLabel(), and a status added there needs a colour here.
// "neimplementat" and unknown keys share the border colour. The row uses the result at full
// strength for the dots and thinned for the chip's background.
QColor statusColor(const QString &status)
{
    if (status == Scim::gata)
        return AppTheme::success;
    if (status == QLatin1String("in_lucru"))
        return AppTheme::amber;
    if (status == QLatin1String("model_identificat"))
        return AppTheme::blue;
    if (status == QLatin1String("arhivat"))
        return AppTheme::grey;
    return AppTheme::border;
}

// Has the same thirteen keys as Scim::tipIcon(); a new type belongs in both tables, or it gets a
// proper icon in the fallback grey. The table is filled on the first call and keeps its own copies
// of the colours.
QColor tipColor(const QString &tip)
{
    static const QHash<QString, QColor> colors{
        {QStringLiteral("procedura_operationala"), AppTheme::indigo},
        {QStringLiteral("procedura_sistem"), AppTheme::deepPurple},
        {QStringLiteral("document_managerial"), AppTheme::grey},
        {QStringLiteral("decizie"), AppTheme::warning},
        {QStringLiteral("hotarare"), AppTheme::error},
        {QStringLiteral("proces_verbal"), AppTheme::teal},
        {QStringLiteral("raport"), AppTheme::blue},
        {QStringLiteral("plan"), AppTheme::success},
        {QStringLiteral("regulament"), AppTheme::brown},
        {QStringLiteral("fisa_post"), AppTheme::pinkDark},
        {QStringLiteral("fisa_evaluare"), AppTheme::purple},
        {QStringLiteral("adeverinta"), AppTheme::cyan},
        {QStringLiteral("situatie_statistica"), AppTheme::amber},
    };
    return colors.value(tip, AppTheme::grey);
}

} // namespace ScimStyle

// --- categories ---

void ScimCategoriiModel::setCategorii(QList<json::object> categorii)
{
    // The reset brackets the swap because views must drop their indexes into the old list. The
    // selected id is left as it was, so a category that is also in the new list stays highlighted.
    beginResetModel();
    m_categorii = std::move(categorii);
    endResetModel();
}

void ScimCategoriiModel::setSelectata(std::optional<qint64> id)
{
    // The highlight is kept as an id, not a row number, so it survives a reload that moves rows.
    // An empty value clears it.
    m_selectata = id;
    // Both the row losing the highlight and the one gaining it must repaint, so the whole range is
    // announced: rows 0 to 4 for five categories. An empty list is skipped because its last index
    // would be -1.
    if (!m_categorii.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_categorii.size()) - 1));
}

int ScimCategoriiModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invisible root has rows, and a real item as parent must report 0.
    return parent.isValid() ? 0 : int(m_categorii.size());
}

// `row` must lie within the list; it is not checked here.
qint64 ScimCategoriiModel::idAt(int row) const { return jr::toInt(m_categorii[row], "id"); }

bool ScimCategoriiModel::selectata(int row) const { return m_selectata && *m_selectata == idAt(row); }

QVariant ScimCategoriiModel::data(const QModelIndex &index, int role) const
{
    // A view may still hold an index past the end of a shorter list, so the row is tested before
    // the list is read.
    if (!index.isValid() || index.row() >= m_categorii.size())
        return {};
    const json::object &c = m_categorii[index.row()];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return jr::text(c, "nume");
    // The tooltip repeats the badge text. It is empty for a category without templates, and then
    // no tooltip appears.
    if (role == Qt::ToolTipRole)
        return Scim::badgeCategorie(c);
    return {};
}

Qt::ItemFlags ScimCategoriiModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A category without templates cannot be chosen.
    if (jr::toInt(m_categorii[index.row()], "nr_template") < 1)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ScimCategorieDelegate::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    // The delegate reads whole records through at(), which the generic model interface doesn't
    // offer. It therefore needs this model directly; with a proxy model in between, the cast gives
    // null and nothing is painted.
    const auto *m = qobject_cast<const ScimCategoriiModel *>(i.model());
    if (!m)
        return;
    const json::object &c = m->at(i.row());
    // The highlight comes from the model's stored id, not from the view's own selection state, so
    // setSelectata() is what moves it.
    const bool sel = m->selectata(i.row());
    const bool gol = jr::toInt(c, "nr_template") == 0;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = o.rect;
    if (sel)
        p->fillRect(r, AppTheme::primaryTint);
    if (o.state & QStyle::State_HasFocus) {
        p->setPen(QPen(AppTheme::primaryLight, 1));
        // A one-pixel outline reaches one pixel past the rectangle's right and bottom edges, so
        // the rectangle is shrunk to keep the frame inside the row.
        p->drawRect(r.adjusted(0, 0, -1, -1));
    }
    const bool sub = Scim::esteSubcategorie(c);
    const int x = r.left() + (sub ? 32 : 12);
    const QString icon = sub ? QStringLiteral("scimSubdir") : QStringLiteral("folder");
    p->drawPixmap(x, r.center().y() - 9, Icons::pixmap(icon, sel ? AppTheme::primary : AppTheme::textSecondary, 18));
    const QString badge = Scim::badgeCategorie(c);
    // `right` is the limit for the name and moves left when a badge is drawn. With a row edge at
    // 299 it starts at 291; a badge text 20 wide makes a pill of 34 starting at 257, and the name
    // must then end by 251.
    int right = r.right() - 8;
    QFont f = o.font;
    if (!badge.isEmpty()) {
        QFont bf = f;
        bf.setPointSizeF(f.pointSizeF() * 0.85);
        p->setFont(bf);
        const int w = QFontMetrics(bf).horizontalAdvance(badge) + 14;
        const QRect br(right - w, r.center().y() - 10, w, 20);
        const bool cuAuto = jr::toInt(c, "nr_auto") >= 1;
        p->setPen(Qt::NoPen);
        p->setBrush(cuAuto ? AppTheme::successTint : AppTheme::surfaceGrey);
        p->drawRoundedRect(br, 10, 10);
        p->setPen(cuAuto ? AppTheme::successDark : AppTheme::textBody);
        p->drawText(br, Qt::AlignCenter, badge);
        right = br.left() - 6;
    }
    // Bold is set before the name is measured, because bold text is wider and would otherwise be
    // cut at the wrong place.
    f.setBold(sel);
    p->setFont(f);
    p->setPen(gol ? AppTheme::textHint : AppTheme::text);
    // The 24 covers the 18-pixel icon and a gap of 6. Names therefore start 36 pixels into the
    // row, or 56 for a subcategory.
    const QRect tr(x + 24, r.top(), right - x - 24, r.height());
    p->drawText(tr, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(f).elidedText(jr::text(c, "nume"), Qt::ElideRight, tr.width()));
    p->restore();
}

QSize ScimCategorieDelegate::sizeHint(const QStyleOptionViewItem &o, const QModelIndex &) const
{
    // The added 18 gives the text some air and leaves room for the 20-pixel badge: a font 16 high
    // makes a row of 34.
    return {200, QFontMetrics(o.font).height() + 18};
}

// --- templates ---

void ScimTemplateModel::setTemplateuri(QList<json::object> templateuri, bool breadcrumbs)
{
    // The breadcrumb flag changes inside the same reset as the list because it affects row
    // heights: sizeHint() adds a line when the breadcrumb text is not empty.
    beginResetModel();
    m_templateuri = std::move(templateuri);
    m_breadcrumbs = breadcrumbs;
    endResetModel();
}

void ScimTemplateModel::setDeschis(std::optional<qint64> id)
{
    // Marks the template whose document is being opened; an empty value takes the arc away again.
    // Every row is announced, since the id may sit anywhere, but only for OpeningRole, as no text
    // or height changes.
    m_deschis = id;
    if (!m_templateuri.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_templateuri.size()) - 1), {OpeningRole});
}

int ScimTemplateModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_templateuri.size());
}

QVariant ScimTemplateModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_templateuri.size())
        return {};
    const json::object &t = m_templateuri[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return jr::text(t, "denumire");
    case OpeningRole:
        return m_deschis && *m_deschis == jr::toInt(t, "id");
    case BreadcrumbRole:
        // An empty string tells both paint() and sizeHint() to leave the line out.
        return m_breadcrumbs ? Scim::breadcrumb(t) : QString();
    default:
        return {};
    }
}

namespace {

// A rounded chip with a text; gives its right edge.
int chip(QPainter *p, int x, int y, const QString &text, const QColor &fg, const QColor &bg, const QFont &f,
         std::optional<QColor> dot = std::nullopt, const QString &icon = QString())
{
    const QFontMetrics fm(f);
    // The condition covers both tests: a dot or an icon reserves 14 pixels before the text. A text
    // 50 wide with a dot gives a chip 78 wide, of which 21 lie left of the text and 7 right of it.
    const int lead = dot || !icon.isEmpty() ? 14 : 0;
    const QRect r(x, y, fm.horizontalAdvance(text) + 14 + lead, fm.height() + 6);
    p->setPen(Qt::NoPen);
    p->setBrush(bg);
    p->drawRoundedRect(r, r.height() / 2.0, r.height() / 2.0);
    // A dot takes precedence: if both are passed, the icon is not drawn.
    if (dot) {
        p->setBrush(*dot);
        p->drawEllipse(QPointF(r.left() + 11, r.center().y() + 0.5), 3.5, 3.5);
    } else if (!icon.isEmpty()) {
        p->drawPixmap(r.left() + 5, r.center().y() - 6, Icons::pixmap(icon, fg, 12));
    }
    p->setPen(fg);
    p->setFont(f);
    p->drawText(r.adjusted(7 + lead, 0, -7, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    // The value includes a gap of 6, so the caller can use it directly as the next chip's x.
    return r.right() + 6;
}

} // namespace

// The one place that fixes the button's position. paint() draws it here and helpEvent() tests the
// mouse against it, so the two can't drift apart. For a row whose right edge is 399 the button
// covers 351 to 386, clear of the text block, which ends at 339.
QRect ScimTemplateDelegate::openButtonRect(const QRect &row)
{
    return {row.right() - 48, row.center().y() - 18, 36, 36};
}

void ScimTemplateDelegate::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    const auto *m = qobject_cast<const ScimTemplateModel *>(i.model());
    if (!m)
        return;
    const json::object &t = m->at(i.row());
    const QRect r = o.rect;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The background must come first, because it covers the whole row.
    p->fillRect(r, (o.state & QStyle::State_MouseOver) ? AppTheme::surfaceMuted : AppTheme::white);
    if (o.state & QStyle::State_HasFocus) {
        p->setPen(QPen(AppTheme::primaryLight, 2));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(1, 1, -1, -1));
    }
    p->setPen(AppTheme::divider);
    p->drawLine(r.bottomLeft(), r.bottomRight());

    // The type avatar with the status dot.
    const QString tip = jr::text(t, "tip");
    const QString status = Scim::status(t);
    QColor tint = ScimStyle::tipColor(tip);
    // Only the disc is thinned, to 15 percent; the icon on it asks for the full type colour again.
    tint.setAlphaF(0.15);
    const QPointF c(r.left() + 32, r.center().y());
    p->setPen(Qt::NoPen);
    p->setBrush(tint);
    p->drawEllipse(c, 20, 20);
    p->drawPixmap(QPointF(c.x() - 11, c.y() - 11), Icons::pixmap(Scim::tipIcon(tip), ScimStyle::tipColor(tip), 22));
    p->setBrush(AppTheme::white);
    // A white disc of radius 6 under the dot of 4.5 leaves a ring of 1.5 pixels that separates the
    // dot from the avatar.
    p->drawEllipse(QPointF(c.x() + 14, c.y() + 14), 6, 6);
    p->setBrush(ScimStyle::statusColor(status));
    p->drawEllipse(QPointF(c.x() + 14, c.y() + 14), 4.5, 4.5);

    // The text block.
    const int x0 = r.left() + 64;
    // The last 60 pixels are kept for the chevron, arc or button.
    const int right = r.right() - 60;
    QFont base = o.font;
    QFont small = base;
    small.setPointSizeF(base.pointSizeF() * 0.82);
    int y = r.top() + 10;
    // `x` runs along the first line and moves past the code box when there is one; the breadcrumb
    // and chips go back to `x0`.
    int x = x0;
    const QString cod = jr::text(t, "cod");
    if (!cod.isEmpty()) {
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        mono.setBold(true);
        mono.setPointSizeF(small.pointSizeF());
        const QFontMetrics fm(mono);
        const QRect box(x, y + 1, fm.horizontalAdvance(cod) + 10, fm.height() + 4);
        p->setPen(AppTheme::divider);
        p->setBrush(AppTheme::surfaceGrey);
        p->drawRoundedRect(box, 3, 3);
        p->setPen(AppTheme::textBody);
        p->setFont(mono);
        p->drawText(box, Qt::AlignCenter, cod);
        x = box.right() + 8;
    }
    QFont titleFont = base;
    titleFont.setBold(true);
    p->setFont(titleFont);
    p->setPen(AppTheme::text);
    const QFontMetrics tfm(titleFont);
    p->drawText(QRect(x, y, right - x, tfm.height() + 6), Qt::AlignVCenter | Qt::AlignLeft,
                tfm.elidedText(jr::text(t, "denumire"), Qt::ElideRight, right - x));
    y += tfm.height() + 8;
    // Read through the role, as sizeHint() does, so the line is painted exactly when height was
    // reserved for it.
    const QString crumb = i.data(ScimTemplateModel::BreadcrumbRole).toString();
    if (!crumb.isEmpty()) {
        QFont it = small;
        it.setItalic(true);
        p->setFont(it);
        p->setPen(AppTheme::textSecondary);
        const QFontMetrics ifm(it);
        p->drawText(QRect(x0, y, right - x0, ifm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    ifm.elidedText(crumb, Qt::ElideRight, right - x0));
        y += ifm.height() + 4;
    }
    // The chips, as far as the row reaches.
    x = x0;
    QColor statusTint = ScimStyle::statusColor(status);
    statusTint.setAlphaF(0.14);
    // The status and type chips come first and are not tested against the width. The three after
    // them are optional and are left out once `x` has reached `right`, so their order is also
    // their priority.
    x = chip(p, x, y, Scim::statusLabel(status), AppTheme::text, statusTint, small, ScimStyle::statusColor(status));
    if (!tip.isEmpty())
        x = chip(p, x, y, Scim::tipPill(t), AppTheme::textBody, AppTheme::surfaceGrey, small);
    if (jr::toInt(t, "auto_populare") == 1 && x < right)
        x = chip(p, x, y, QStringLiteral("⚡ auto-completare"), AppTheme::successDark, AppTheme::successTint, small);
    if (Scim::deRevizuit(t) && x < right)
        x = chip(p, x, y, QStringLiteral("⚠ necesită revizuire"), AppTheme::darkRed, AppTheme::errorTint, small);
    if (const std::optional<QString> act = Scim::actualizat(t); act && x < right)
        chip(p, x, y, *act, AppTheme::textSecondary, AppTheme::surfaceMuted, small, std::nullopt, QStringLiteral("update"));

    // The end of the row.
    if (!Scim::poateDeschide(t)) {
        // This case is tested first, so a template that can't be opened shows the chevron even if
        // its id is the one marked as opening.
        p->drawPixmap(r.right() - 36, r.center().y() - 10, Icons::pixmap(QStringLiteral("scimChevron"), AppTheme::textHint, 20));
    } else if (i.data(ScimTemplateModel::OpeningRole).toBool()) {
        // A still arc stands for the running download; the row repaints when it ends.
        p->setPen(QPen(AppTheme::success, 2.5));
        p->setBrush(Qt::NoBrush);
        // QPainter counts angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc starts at twelve o'clock and runs 270 degrees clockwise to nine, leaving the upper
        // left quarter open.
        p->drawArc(QRectF(r.right() - 40, r.center().y() - 10, 20, 20), 90 * 16, -270 * 16);
    } else {
        const QRect b = openButtonRect(r);
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::success);
        p->drawRoundedRect(b, 8, 8);
        p->drawPixmap(b.center().x() - 10, b.center().y() - 10, Icons::pixmap(QStringLiteral("scimOpen"), Qt::white, 20));
    }
    p->restore();
}

QSize ScimTemplateDelegate::sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    const int h = QFontMetrics(o.font).height();
    const bool crumb = !i.data(ScimTemplateModel::BreadcrumbRole).toString().isEmpty();
    // Must keep up with the vertical steps in paint(). With a font 16 high, a row is 70 tall, or
    // 86 with a breadcrumb. The width of 400 is only a hint, as painting follows the rectangle it
    // is given.
    return {400, 2 * h + 38 + (crumb ? h : 0)};
}

bool ScimTemplateDelegate::helpEvent(QHelpEvent *e, QAbstractItemView *view, const QStyleOptionViewItem &o, const QModelIndex &i)
{
    const auto *m = qobject_cast<const ScimTemplateModel *>(i.model());
    // The order of the tests matters: an invalid index has no model, so `m` is null and at() is
    // never reached. The tooltip appears only over a button that is really there; everything else
    // goes to the base class.
    if (e->type() == QEvent::ToolTip && m && Scim::poateDeschide(m->at(i.row())) && openButtonRect(o.rect).contains(e->pos())) {
        QToolTip::showText(e->globalPos(), QStringLiteral("Deschide în Word"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(e, view, o, i);
}
