// The cash screen's lists (see the header).
#include "modules/cantina/screens/cantina_casa_lista.h"

#include "modules/cantina/cantina_casa.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace Cantina {

// Builds the row lists of the cash screen and the pieces around them: icons, tab column, floating
// button and empty text. The model supplies each row's texts and mark, the delegate paints them,
// and CantinaCasaLista turns clicks and keys into `deschide` and `sterge` with a row number,
// leaving the action to whoever connects. One flag, given to both view and delegate, chooses
// between the delete button and the balance, so what is painted and what is clickable agree. After
// filling the model, the caller runs ListaCasa::arata to switch between list and empty text.
void addCasaIcons()
{
    auto line = [](QPainter &p, qreal x1, qreal y1, qreal x2, qreal y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); };
    // Cash: a banknote with its coin.
    Icons::add(QStringLiteral("cantinaPayments"), [](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(2, 6, 20, 12), 2, 2);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        p.drawPoint(QPointF(6, 12));
        p.drawPoint(QPointF(18, 12));
    });
    Icons::add(QStringLiteral("cantinaWallet"), [line](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(3, 6, 18, 14), 2, 2);
        p.drawRoundedRect(QRectF(14, 10, 7, 6), 1, 1);
        line(p, 5, 6, 16, 3);
    });
    Icons::add(QStringLiteral("cantinaPlusCircle"), [line](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        line(p, 12, 8, 12, 16);
        line(p, 8, 12, 16, 12);
    });
    Icons::add(QStringLiteral("cantinaMinusCircle"), [line](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        line(p, 8, 12, 16, 12);
    });
    Icons::add(QStringLiteral("cantinaMinus"), [line](QPainter &p, const QColor &) { line(p, 5, 12, 19, 12); });
    Icons::add(QStringLiteral("cantinaRefresh"), [](QPainter &p, const QColor &) {
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock: the
        // arc runs from 60 to 340 degrees, and the arrowhead sits at its 60 degree end.
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
        p.drawPolyline(QPolygonF({{14, 2}, {18, 5}, {14, 8}}));
    });
}

QVBoxLayout *coloanaTab(QWidget *tab, const QString &objectName, MessageBar **message)
{
    tab->setObjectName(objectName);
    auto *l = Layouts::vbox(tab, {0, 0, 0, 0}, 6);
    *message = new MessageBar;
    (*message)->setObjectName(QStringLiteral("cantinaCasaMesaj"));
    l->addWidget(*message);
    return l;
}

QPushButton *butonFlotant(QWidget *host, const QString &icon, const QString &text, const QString &objectName)
{
    auto *b = new QPushButton(Icons::icon(icon, Qt::white, 20), text, host);
    b->setObjectName(objectName);
    b->setMinimumHeight(44);
    // Set after the text, because setText on a button replaces its shortcut with the one from the
    // text's mnemonic, or clears it. A later change of text needs the shortcut set again.
    b->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    return b;
}

void aseazaFlotant(QPushButton *button, QWidget *host)
{
    // adjustSize comes first, so that the width below starts from what icon and text need; 16
    // pixels are added and 140 is the least. On a host 760 wide, a button of 140 lands at x = 604.
    button->adjustSize();
    button->resize(qMax(button->width() + 16, 140), 44);
    button->move(host->width() - button->width() - 16, host->height() - button->height() - 16);
    // Keeps the button above the host's other children, the list among them.
    button->raise();
}

} // namespace Cantina

namespace {

// Used both by the delegate to place the icon and by mouseReleaseEvent to tell a deletion from an
// opening, so the two areas move together.
constexpr int kDeleteWidth = 40;

struct Semn {
    QString icon;
    QColor color;
};

Semn semn(int mark)
{
    // Iesire and any value not listed end at the minus sign after the switch.
    switch (CantinaCasaModel::Mark(mark)) {
    case CantinaCasaModel::Numerar:
        return {QStringLiteral("cantinaPayments"), AppTheme::success};
    case CantinaCasaModel::Banca:
        return {QStringLiteral("cantinaBank"), AppTheme::indigo};
    case CantinaCasaModel::Intrare:
        return {QStringLiteral("cantinaPlusCircle"), AppTheme::success};
    case CantinaCasaModel::Iesire:
        break;
    }
    return {QStringLiteral("cantinaMinusCircle"), AppTheme::error};
}

class Delegate : public QStyledItemDelegate {
public:
    Delegate(bool stergere, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_stergere(stergere)
    {}
    // Room for the two text lines and the paddings used in paint. With a font height of 16, a row
    // with a button is 54 high and its text ends at 9 + 16 + 2 + 16 = 43; a dense row is 44 high
    // and its text ends at 39.
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &) const override
    {
        // The width is the view's: rows never scroll sideways.
        return QSize(1, QFontMetrics(o.font).height() * 2 + (m_stergere ? 22 : 12));
    }
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // The painter is shared with the other rows, so the font and pen set here are put back at
        // the end.
        p->save();
        const QRect r = o.rect;
        Cantina::paintRowState(p, o);
        const Semn s = semn(i.data(CantinaCasaModel::MarkRole).toInt());
        const int iconSize = m_stergere ? 26 : 22;
        Icons::icon(s.icon, s.color, iconSize).paint(p, QRect(r.left() + 10, r.center().y() - iconSize / 2, iconSize, iconSize));
        QFont bold = o.font;
        bold.setBold(true);
        const QFontMetrics fm(o.font), bfm(bold);
        // The right limit of the texts; the button or the balance takes its place first and moves
        // it left.
        int right = r.right() - 10;
        if (m_stergere) {
            const QRect del(r.right() - kDeleteWidth, r.top(), kDeleteWidth, r.height());
            Icons::icon(QStringLiteral("cantinaDelete"), AppTheme::error, 20)
                .paint(p, QRect(del.center().x() - 10, del.center().y() - 10, 20, 20));
            right = del.left() - 4;
        } else {
            // The balance keeps its full width, so on a narrow row it is the title and subtitle
            // that get shortened.
            const QString sold = i.data(CantinaCasaModel::TrailingRole).toString();
            const int w = bfm.horizontalAdvance(sold);
            p->setFont(bold);
            p->setPen(AppTheme::text);
            p->drawText(QRect(right - w, r.top(), w, r.height()), Qt::AlignRight | Qt::AlignVCenter, sold);
            right -= w + 12;
        }
        const int left = r.left() + 10 + iconSize + 12;
        // Never below 10, even where the right end leaves no room. In a row 400 wide starting at
        // 0, with a button, `left` is 10 + 26 + 12 = 48 and `right` is 355, which leaves 307 for
        // the text.
        const int textW = qMax(10, right - left);
        const int pad = m_stergere ? 9 : 5;
        p->setFont(m_stergere ? bold : o.font);
        p->setPen(AppTheme::text);
        // Shortened with the metrics of the font it is drawn in; bold text measured with the plain
        // font could overrun its place.
        p->drawText(QRect(left, r.top() + pad, textW, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    (m_stergere ? bfm : fm).elidedText(i.data(Qt::DisplayRole).toString(), Qt::ElideRight, textW));
        p->setFont(o.font);
        p->setPen(AppTheme::grey);
        p->drawText(QRect(left, r.top() + pad + 2 + fm.height(), textW, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(i.data(CantinaCasaModel::SubtitleRole).toString(), Qt::ElideRight, textW));
        p->setPen(QPen(AppTheme::divider, 1));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }

private:
    bool m_stergere;
};

} // namespace

CantinaCasaLista::CantinaCasaLista(CantinaCasaModel *model, bool cuStergere, QWidget *parent)
    : QListView(parent)
    , m_stergere(cuStergere)
{
    setModel(model);
    // The view does not take ownership of a delegate, hence `this` as its parent.
    setItemDelegate(new Delegate(cuStergere, this));
    // Every row has the same height: a long book is laid out at once.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The last row scrolls clear of the floating button below it.
    setViewportMargins(0, 0, 0, 64);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setMinimumHeight(160);
    AppTheme::setRole(this, "transparent");
    // Serves Enter, and a double click where the style activates on it; plain left clicks are
    // answered in mouseReleaseEvent.
    connect(this, &QListView::activated, this, [this](const QModelIndex &i) {
        if (i.isValid())
            Q_EMIT deschide(i.row());
    });
}

void CantinaCasaLista::mouseReleaseEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->pos());
    if (i.isValid() && e->button() == Qt::LeftButton) {
        // Made current before the signal, so the keys that follow act on the row just clicked.
        setCurrentIndex(i);
        // Position and width are both in viewport coordinates, so a scroll bar does not shift the
        // zone: in a viewport 400 wide, x above 360 asks for deletion.
        if (m_stergere && e->pos().x() > viewport()->width() - kDeleteWidth)
            Q_EMIT sterge(i.row());
        else
            Q_EMIT deschide(i.row());
        // The base class is left out here, as it could emit `activated` for the same click and
        // open the row a second time.
        return;
    }
    QListView::mouseReleaseEvent(e);
}

void CantinaCasaLista::keyPressEvent(QKeyEvent *e)
{
    if (m_stergere && e->key() == Qt::Key_Delete && currentIndex().isValid()) {
        Q_EMIT sterge(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(e);
}

namespace Cantina {

void ListaCasa::arata() const
{
    // Nothing connects this to the model, so it must be called after each change of the rows.
    empty->setVisible(model->rowCount() == 0);
    list->setVisible(model->rowCount() > 0);
}

ListaCasa adaugaLista(QVBoxLayout *into, QObject *owner, bool cuStergere, const QString &gol, const QString &nume)
{
    QLabel *empty = Cantina::emptyState(gol, nume + QStringLiteral("Gol"));
    // Hidden until the first arata, so a list still being loaded does not claim to have no rows.
    empty->hide();
    into->addWidget(empty);
    // A view does not own its model; `owner` does, and it has to live as long as the list.
    auto *model = new CantinaCasaModel(owner);
    auto *list = new CantinaCasaLista(model, cuStergere);
    list->setObjectName(nume + QStringLiteral("Lista"));
    into->addWidget(list, 1);
    return {model, list, empty};
}

} // namespace Cantina
