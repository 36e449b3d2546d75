/*
 * Feeds and paints the grade book's two lists. Each model holds its own list of records, replaced
 * as a whole by its setter, and hands values out through roles. The delegate never sees a record:
 * it reads roles through the index, and its kind decides which model's roles it asks for, so kind
 * and model have to be paired. Painting and tooltips take the button's place from the same
 * rectangle function, which keeps the drawn icon and its active area together.
 */
#include "modules/cadre/screens/student_entry_list.h"

#include "core/text/format_ro.h"
#include "modules/cadre/screens/student_detail_screen.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// A row is 68 + 2 * 4 = 76 pixels high, and neighbouring cards stand 8 pixels apart.
constexpr int kCardH = 68;
constexpr int kMarginV = 4;

QRect cardRect(const QRect &item) { return item.adjusted(0, kMarginV, 0, -kMarginV); }
} // namespace

// --- models ---

void GradeListModel::setGrades(QList<Grade> grades)
{
    // The swap has to lie between begin and end: the reset makes attached views drop their old
    // indexes and read every row again.
    beginResetModel();
    m_grades = std::move(grades);
    endResetModel();
}

// A flat list: a valid parent is a row, and rows have no children.
int GradeListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_grades.size()); }

QVariant GradeListModel::data(const QModelIndex &index, int role) const
{
    // Checked before the reference below is bound, so a stale index yields an empty value instead
    // of reading past the list.
    if (!index.isValid() || index.row() >= m_grades.size())
        return {};
    const Grade &g = m_grades[index.row()];
    switch (role) {
    case NotaRole:
        return g.nota.value_or(QStringLiteral("-"));
    case Qt::DisplayRole:
    case SubjectRole:
        return g.disciplina.value_or(QStringLiteral("Disciplină"));
    case DateRole:
        return StudentDetailScreen::_formatDate(g.data);
    default:
        return {};
    }
}

void AbsenceListModel::setAbsences(QList<Absence> absences, bool anyDay)
{
    beginResetModel();
    m_absences = std::move(absences);
    // Changed inside the reset because it decides DeletableRole for all rows, not just for new
    // ones.
    m_anyDay = anyDay;
    endResetModel();
}

int AbsenceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_absences.size());
}

QVariant AbsenceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_absences.size())
        return {};
    const Absence &a = m_absences[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case SubjectRole:
        return a.disciplina.value_or(QStringLiteral("Disciplină"));
    case DateRole:
        return StudentDetailScreen::_formatDate(a.data);
    case ExcusedRole:
        return a.motivat;
    case DeletableRole:
        // An absence of today can always be deleted, an older one only when the list was set with
        // anyDay.
        return a.esteAzi || m_anyDay;
    default:
        return {};
    }
}

// --- delegate ---

QRect EntryCardDelegate::buttonRect(const QRect &item)
{
    const QRect c = cardRect(item);
    // For an item at (0, 0) sized 400 x 76 the card is (0, 4, 400, 68), so right() is 399 and the
    // centre y is 37: the button is the 36 pixel square at (347, 19).
    return QRect(c.right() - 52, c.center().y() - 18, 36, 36);
}

QSize EntryCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {400, kCardH + 2 * kMarginV};
}

void EntryCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const
{
    const QRect c = cardRect(opt.rect);
    // The view uses one painter for many items, so pen, brush, font and hint are put back at the
    // end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(AppTheme::divider, 1));
    p->setBrush(Qt::white);
    // The half pixel inset centres the 1 pixel outline on whole pixels.
    p->drawRoundedRect(QRectF(c).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const QRect tile(c.left() + 12, c.center().y() - 24, 48, 48);
    const int textLeft = tile.right() + 16;
    // Ends the text 12 pixels before the button, which starts at right() - 52.
    const int textRight = c.right() - 64;
    QFont title = opt.font;
    title.setPointSizeF(12.5);
    title.setWeight(QFont::DemiBold);
    QFont small = opt.font;
    small.setPointSizeF(10.5);
    // Both role enums start at Qt::UserRole + 1, so their numbers overlap: NotaRole equals the
    // absences' SubjectRole. Reading with the wrong enum would compile and show the wrong field.
    if (m_kind == Kind::Grade) {
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::primaryTint);
        p->drawRoundedRect(tile, 8, 8);
        QFont big = opt.font;
        big.setPointSizeF(17);
        big.setBold(true);
        p->setFont(big);
        p->setPen(AppTheme::primaryDark);
        const QString nota = index.data(GradeListModel::NotaRole).toString();
        // A long qualifier is cut with an ellipsis to the tile's width less 4, that is 44 pixels.
        p->drawText(tile, Qt::AlignCenter, QFontMetrics(big).elidedText(nota, Qt::ElideRight, tile.width() - 4));
        p->setFont(title);
        p->setPen(AppTheme::text);
        p->drawText(QRect(textLeft, c.top() + 10, textRight - textLeft, 26), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(title).elidedText(index.data(GradeListModel::SubjectRole).toString(), Qt::ElideRight,
                                                   textRight - textLeft));
        p->setFont(small);
        p->setPen(AppTheme::textSecondary);
        p->drawText(QRect(textLeft, c.top() + 36, textRight - textLeft, 22), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(GradeListModel::DateRole).toString());
        p->drawPixmap(buttonRect(opt.rect).adjusted(6, 6, -6, -6), Icons::pixmap(QStringLiteral("more"), AppTheme::grey, 24));
    } else {
        const bool excused = index.data(AbsenceListModel::ExcusedRole).toBool();
        p->setPen(Qt::NoPen);
        p->setBrush(excused ? AppTheme::successTint : AppTheme::errorTint);
        p->drawRoundedRect(tile, 8, 8);
        p->drawPixmap(tile.adjusted(10, 10, -10, -10), Icons::pixmap(excused ? QStringLiteral("check") : QStringLiteral("close"),
                                                                     excused ? AppTheme::success : AppTheme::error, 28));
        p->setFont(title);
        p->setPen(AppTheme::text);
        p->drawText(QRect(textLeft, c.top() + 10, textRight - textLeft, 26), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(title).elidedText(index.data(AbsenceListModel::SubjectRole).toString(), Qt::ElideRight,
                                                   textRight - textLeft));
        p->setFont(small);
        const QString date = index.data(AbsenceListModel::DateRole).toString();
        QRect line(textLeft, c.top() + 36, textRight - textLeft, 22);
        p->setPen(AppTheme::textSecondary);
        p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, date);
        // The status follows the date: a date 70 pixels wide puts it at 84, and without a date it
        // starts at the left edge.
        const int dx = date.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(date) + 14;
        QFont status = small;
        status.setBold(true);
        p->setFont(status);
        p->setPen(excused ? AppTheme::success : AppTheme::error);
        p->drawText(line.adjusted(dx, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    excused ? QStringLiteral("Motivată") : QStringLiteral("Nemotivată"));
        // The same condition guards the tooltip in helpEvent; change both together.
        if (index.data(AbsenceListModel::DeletableRole).toBool())
            p->drawPixmap(buttonRect(opt.rect).adjusted(6, 6, -6, -6), Icons::pixmap(QStringLiteral("bin"), AppTheme::error, 24));
    }
    p->restore();
}

bool EntryCardDelegate::helpEvent(QHelpEvent *e, QAbstractItemView *view, const QStyleOptionViewItem &opt, const QModelIndex &index)
{
    if (e->type() == QEvent::ToolTip && buttonRect(opt.rect).contains(e->pos())) {
        if (m_kind == Kind::Grade) {
            QToolTip::showText(e->globalPos(), QStringLiteral("Opțiuni"), view);
            return true;
        }
        if (index.data(AbsenceListModel::DeletableRole).toBool()) {
            QToolTip::showText(e->globalPos(), QStringLiteral("Șterge"), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(e, view, opt, index);
}
