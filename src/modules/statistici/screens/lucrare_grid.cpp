// See lucrare_grid.h. A cell writes its value into the row on every change
// (as typed, also when bad), so the rows always hold what the user sees;
// the texts of cells never touched are copied in by sync() before a save.
#include "modules/statistici/screens/lucrare_grid.h"

#include "core/clock.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/layouts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QValidator>

using namespace Lucrare;

namespace {
// Packs the row into the high 32 bits and the data column into the low 32, so (2, 3) becomes 2 *
// 2^32 + 3 = 8589934595. The inner quint32 casts keep a negative value from spreading its sign
// bits into the other half. stergeRand() takes keys apart with the same shift and mask, so the two
// must change together.
quint64 cellKey(int row, int c) { return (quint64(quint32(row)) << 32) | quint32(c); }
const QString kHint = QStringLiteral("ZZ.LL.AAAA");
// Stands for a list cell with no value or with one outside its list. paint() compares the
// displayed text with this constant to choose the hint colour.
const QString kNone = QStringLiteral("...");
} // namespace

// --- model ---

LucrareModel::LucrareModel(bool readonly, QObject *parent)
    : QAbstractTableModel(parent)
    , m_readonly(readonly)
{}

// Replaces the whole sheet inside one model reset. Errors and selection are tied to row numbers,
// so they are dropped with the old rows. The revision stays as it was: a load is no edit.
void LucrareModel::setData(QList<Coloana> coloane, QHash<qint64, QStringList> liste, QList<json::object> randuri)
{
    beginResetModel();
    m_coloane = std::move(coloane);
    m_liste = std::move(liste);
    m_randuri = std::move(randuri);
    // The new rows still hold the values as received, so the next sync() has to copy the texts in
    // again.
    m_synced = false;
    m_erori.clear();
    m_selected.reset();
    m_texte.clear();
    m_texte.reserve(m_randuri.size());
    // _appendRowControllers for every row: list cells keep no text of their own.
    for (const json::object &r : m_randuri) {
        QStringList t;
        t.reserve(m_coloane.size());
        // A list column still gets an empty entry, which keeps m_texte[r][c] aligned with
        // m_coloane[c].
        for (const Coloana &c : m_coloane)
            t.append(c.esteLista() ? QString() : valoare(r, c));
        m_texte.append(std::move(t));
    }
    endResetModel();
}

const QStringList &LucrareModel::lista(qint64 id) const
{
    // The function returns a reference, so an unknown id needs an object that outlives the call. A
    // reference to a list that was found points into m_liste and does not survive the next load.
    static const QStringList none;
    const auto it = m_liste.constFind(id);
    return it == m_liste.constEnd() ? none : *it;
}

// Writes the text of the non-list cells into their rows, so that a cell nobody edited is also
// stored the way an edited one is. List columns are skipped because their empty entry in m_texte
// would wipe the received value. No signal is sent and the revision stays, so a sync does not
// count as a change.
void LucrareModel::sync()
{
    // Every later edit writes its row too (setData), so once all texts are
    // in, there is nothing left to copy.
    if (m_synced)
        return;
    // The keys are worked out once per column here, not once per cell in the loop below.
    std::vector<std::pair<int, std::string>> keys;
    for (int c = 0; c < m_coloane.size(); ++c) {
        if (!m_coloane[c].esteLista())
            keys.emplace_back(c, m_coloane[c].cheie());
    }
    for (int r = 0; r < m_randuri.size(); ++r) {
        json::object &row = m_randuri[r];
        for (const auto &[c, k] : keys)
            row[k] = jr::toJson(m_texte[r][c]);
    }
    m_synced = true;
}

// Appends at the end and returns the new row's index. The revision advances, but edited() is not
// emitted. If m_synced is already true it stays so, and the new row keeps the values from
// randNou() until its cells are edited.
int LucrareModel::adaugaRand()
{
    const int r = rows();
    beginInsertRows({}, r, r);
    m_randuri.append(randNou(m_coloane));
    ++m_revision;
    // One empty text per column, list columns included, since m_texte is indexed by the same
    // column numbers as m_coloane.
    QStringList t;
    for (qsizetype c = 0; c < m_coloane.size(); ++c)
        t.append(QString());
    m_texte.append(t);
    endInsertRows();
    return r;
}

// An index outside the rows is ignored. Rows, texts and errors are three containers joined only by
// row number, so all of them are adjusted between the begin and end calls.
void LucrareModel::stergeRand(int row)
{
    if (row < 0 || row >= rows())
        return;
    beginRemoveRows({}, row, row);
    m_randuri.removeAt(row);
    m_texte.removeAt(row);
    ++m_revision;
    // The errors of the rows below move up with them.
    QHash<quint64, QString> moved;
    // With row 2 deleted, an error at (1, 0) keeps its key, those of row 2 are dropped and one at
    // (3, 4) becomes (2, 4). A second hash is filled because changing keys in place could
    // overwrite entries not yet visited.
    for (auto it = m_erori.cbegin(); it != m_erori.cend(); ++it) {
        const int r = int(it.key() >> 32);
        const int c = int(it.key() & 0xffffffffu);
        if (r < row)
            moved.insert(it.key(), it.value());
        else if (r > row)
            moved.insert(cellKey(r - 1, c), it.value());
    }
    // Put in place before endRemoveRows(), because a view may read the model again as soon as the
    // removal is announced.
    m_erori = std::move(moved);
    endRemoveRows();
}

// Takes a data column, where -1 is the row number column. The locked case is tested before the
// column's type, so a locked sheet has Plain data cells throughout, and createEditor() makes no
// editor for those. A column that is both list and calendar counts as a list.
LucrareModel::Kind LucrareModel::kind(int c) const
{
    if (c < 0)
        return Numar;
    if (m_readonly)
        return Plain;
    const Coloana &col = m_coloane.at(c);
    if (col.esteLista())
        return ListCell;
    if (col.esteCalendar())
        return DateCell;
    return TextCell;
}

std::optional<QString> LucrareModel::eroare(int row, int c) const
{
    const auto it = m_erori.constFind(cellKey(row, c));
    if (it == m_erori.constEnd())
        return std::nullopt;
    return *it;
}

// Passing nullopt clears the error. Text cells call this on each keystroke, so an unchanged state
// returns early and causes no repaint.
void LucrareModel::setEroare(int row, int c, std::optional<QString> e)
{
    const quint64 k = cellKey(row, c);
    // value() gives an empty string for a missing key, so contains() is needed to tell a stored
    // empty message from no error.
    if ((e && m_erori.value(k) == *e && m_erori.contains(k)) || (!e && !m_erori.contains(k)))
        return;
    if (e)
        m_erori.insert(k, *e);
    else
        m_erori.remove(k);
    // Data column c is model column c + 1, because column 0 holds the row numbers.
    const QModelIndex i = index(row, c + 1);
    Q_EMIT dataChanged(i, i);
}

// Repaints the row that loses the selection and the one that gains it: going from 4 to 7 announces
// both rows over their full width. nullopt clears the selection. The member is set before the
// signals, since the delegate reads it while painting.
void LucrareModel::setSelected(std::optional<int> row)
{
    const std::optional<int> old = m_selected;
    m_selected = row;
    for (const std::optional<int> &r : {old, row}) {
        // The old row may have been deleted since it was selected, so both numbers are checked
        // against the current count.
        if (r && *r >= 0 && *r < rows())
            Q_EMIT dataChanged(index(*r, 0), index(*r, columnCount() - 1));
    }
}

QVariant LucrareModel::data(const QModelIndex &i, int role) const
{
    if (!i.isValid() || i.row() >= rows())
        return {};
    const int r = i.row();
    const int c = col(i);
    // The row number column answers the display role alone, counting from 1. It has to return
    // here, because -1 is no index into m_coloane.
    if (c < 0)
        return role == Qt::DisplayRole ? QVariant(r + 1) : QVariant();
    const Coloana &co = m_coloane.at(c);
    switch (role) {
    case Qt::DisplayRole: {
        const Kind k = kind(c);
        if (k == Plain)
            return valoare(m_randuri[r], co);
        // A value missing from the column's list is displayed as "..." but stays in the row.
        // RawRole still returns it.
        if (k == ListCell) {
            const QString v = valoare(m_randuri[r], co).trimmed();
            return !v.isEmpty() && lista(co.listaId).contains(v) ? v : kNone;
        }
        return m_texte[r][c];
    }
    // List cells have no text in m_texte, so their edit value comes from the row itself.
    case Qt::EditRole:
        return kind(c) == ListCell ? valoare(m_randuri[r], co) : m_texte[r][c];
    case RawRole:
        return valoare(m_randuri[r], co);
    case KindRole:
        return int(kind(c));
    case ErrorRole:
        if (const auto e = eroare(r, c))
            return *e;
        return {};
    // The error message wins over the text. Without an error, a text of 17 characters or more is
    // repeated as the tooltip, while one of 16 gets none.
    case Qt::ToolTipRole: {
        if (const auto e = eroare(r, c))
            return *e;
        const QString t = data(i, Qt::DisplayRole).toString();
        return t.size() > 16 ? QVariant(t) : QVariant();
    }
    default:
        return {};
    }
}

// The path by which editors write a cell. It refuses other roles, the row number column, rows past
// the end and a locked sheet. Text, row and revision are updated before the signals, so a listener
// to edited() already sees the new state.
bool LucrareModel::setData(const QModelIndex &i, const QVariant &v, int role)
{
    if (role != Qt::EditRole || !i.isValid() || m_readonly)
        return false;
    const int r = i.row();
    const int c = col(i);
    if (c < 0 || r >= rows())
        return false;
    const QString t = v.toString();
    if (!m_coloane[c].esteLista()) {
        // Unchanged text reports success without a new revision or signal. This matters because
        // text and date editors write on each change, and setModelData() then passes the same text
        // again on commit. List cells have no such test, so choosing the same entry again counts
        // as an edit.
        if (m_texte[r][c] == t)
            return true;
        m_texte[r][c] = t;
    }
    m_randuri[r][m_coloane[c].cheie()] = jr::toJson(t);
    ++m_revision;
    Q_EMIT dataChanged(i, i);
    Q_EMIT edited(r);
    return true;
}

// The row number column and the cells of a locked sheet are not editable, so the view opens no
// editor on them.
Qt::ItemFlags LucrareModel::flags(const QModelIndex &i) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_readonly && col(i) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant LucrareModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal)
        return {};
    // Section 1 is data column 0. value() returns a default column for a section out of range,
    // where at() would assert.
    if (role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("#") : m_coloane.value(section - 1).nume;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter | Qt::TextWordWrap);
    return {};
}

// --- text editor ---

namespace {
// Corrects the input instead of refusing it: characters the column type does not allow are taken
// out and the result is accepted. Whether the remaining text is a good value is decided by
// verifica(), which marks the cell but does not block typing.
class LucrareFiltru : public QValidator {
public:
    LucrareFiltru(TipColoana tip, QObject *parent)
        : QValidator(parent)
        , m_tip(tip)
    {}
    State validate(QString &input, int &pos) const override
    {
        const QString f = filtreaza(m_tip, input);
        if (f != input) {
            // The cursor keeps its place among the characters that stayed.
            const int before = int(filtreaza(m_tip, input.left(pos)).size());
            input = f;
            // If the filter drops letters and the cursor stands at 3, after "1a2", the part to its
            // left shrinks to "12" and the cursor moves to 2. qMin keeps it inside the filtered
            // text.
            pos = qMin(before, int(f.size()));
        }
        return Acceptable;
    }

private:
    TipColoana m_tip;
};
} // namespace

LucrareTextEditor::LucrareTextEditor(TipColoana tip, QWidget *parent)
    : QLineEdit(parent)
    , m_tip(tip)
{
    setObjectName(QStringLiteral("lucrareCelulaText"));
    m_icon = addAction(QIcon(), QLineEdit::TrailingPosition);
    // Typing and pasting pass the type's filters; the server's own values
    // (set with setText) are shown as they are.
    setValidator(new LucrareFiltru(tip, this));
    // Connected in the constructor, so it runs before the delegate's slot on the same signal. The
    // delegate relies on that order when it reads eroare() for the text just typed.
    connect(this, &QLineEdit::textChanged, this, [this] { verifica(); });
    arata();
}

// Checks the current text and returns its error, or nullopt. The look is rebuilt only when the
// error differs from the last one, which spares a new style sheet on each keystroke.
std::optional<QString> LucrareTextEditor::verifica()
{
    const std::optional<QString> e = Lucrare::verifica(m_tip, text());
    if (e != m_eroare) {
        m_eroare = e;
        arata();
    }
    return e;
}

// Derives icon, tooltip and underline from m_eroare, so it has to run after each change of that
// member. Without an error the trailing place shows the type's own icon, or is hidden when the
// type has none.
void LucrareTextEditor::arata()
{
    const Regula r = regula(m_tip);
    if (m_eroare) {
        m_icon->setIcon(Icons::icon(QStringLiteral("error"), AppTheme::error, 16));
        m_icon->setToolTip(*m_eroare);
        m_icon->setVisible(true);
    } else {
        m_icon->setIcon(r.icon.isEmpty() ? QIcon() : Icons::icon(r.icon, AppTheme::textSecondary, 16));
        m_icon->setToolTip(QString());
        m_icon->setVisible(!r.icon.isEmpty());
    }
    setToolTip(m_eroare.value_or(QString()));
    setStyleSheet(AppTheme::css(
        m_eroare ? QStringLiteral("QLineEdit { border: none; border-bottom: 2px solid {error}; background: {white}; }")
                 : QStringLiteral("QLineEdit { border: none; border-bottom: 2px solid {primary}; background: {white}; }")));
    setProperty("eroare", m_eroare.has_value());
}

// --- date editor ---

LucrareDateEditor::LucrareDateEditor(QWidget *parent)
    : QFrame(parent)
    , m_field(new QLineEdit)
    , m_clear(new QToolButton)
    , m_picker(new DateField(QString(), QStringLiteral("dd.MM.yyyy"), this))
{
    setObjectName(QStringLiteral("lucrareCelulaData"));
    // The frame itself holds the focus, while the field and both buttons refuse it. Keys therefore
    // reach keyPressEvent() below and the delegate's event filter, and clicking a button does not
    // take the focus out of the editor.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    auto *h = Layouts::hbox(this, {4, 0, 2, 0}, 2);
    // The text cannot be typed. The user changes it through the calendar, the clear button or the
    // keys that do the same.
    m_field->setReadOnly(true);
    m_field->setFocusPolicy(Qt::NoFocus);
    m_field->setPlaceholderText(kHint);
    m_field->setFrame(false);
    h->addWidget(m_field, 1);
    m_clear->setObjectName(QStringLiteral("lucrareDataSterge"));
    m_clear->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::textSecondary, 14));
    m_clear->setToolTip(QStringLiteral("Șterge data"));
    m_clear->setAutoRaise(true);
    m_clear->setFocusPolicy(Qt::NoFocus);
    connect(m_clear, &QToolButton::clicked, this, [this] {
        setText(QString());
        Q_EMIT changed(QString());
    });
    h->addWidget(m_clear);
    auto *cal = new QToolButton;
    cal->setObjectName(QStringLiteral("lucrareDataAlege"));
    cal->setIcon(Icons::icon(QStringLiteral("calendar"), AppTheme::primary, 16));
    cal->setToolTip(QStringLiteral("Alege data"));
    cal->setAutoRaise(true);
    cal->setFocusPolicy(Qt::NoFocus);
    connect(cal, &QToolButton::clicked, this, [this] { pickDate(); });
    h->addWidget(cal);
    // The kit's calendar, without its own row: the cell shows the text itself.
    m_picker->hide();
    // The same limits stand in initialDate(), so a change to one has to be made in the other.
    m_picker->setRange(QDate(1900, 1, 1), QDate(2100, 1, 1));
    m_picker->setPickerTexts(QStringLiteral("Alege data"), QStringLiteral("Alege"));
    setFocusProxy(nullptr);
    setStyleSheet(AppTheme::css(QStringLiteral("QFrame#lucrareCelulaData { background: {white}; border-bottom: 2px solid {primary}; }")));
}

// Does not emit changed(), so the delegate can fill the editor without writing to the model. Code
// acting for the user emits the signal itself after calling this.
void LucrareDateEditor::setText(const QString &t)
{
    m_field->setText(t);
    m_clear->setVisible(!t.trimmed().isEmpty());
}

QString LucrareDateEditor::text() const { return m_field->text(); }

// Finds the day on which the calendar opens. "31.02.2024" starts from 1 January 2024, gains one
// month and then 30 days, and gives 2 March 2024. A text without three numeric parts, or a result
// outside 1900 to 2100 such as "15.03.1890", falls back to today.
QDate LucrareDateEditor::initialDate(const QString &text)
{
    const QStringList parts = text.split(u'.');
    QDate d = Clock::today();
    if (parts.size() == 3) {
        bool okD = false, okM = false, okY = false;
        const int zi = parts[0].toInt(&okD);
        const int luna = parts[1].toInt(&okM);
        const int an = parts[2].toInt(&okY);
        if (okD && okM && okY) {
            // An impossible day or month carries over, as date arithmetic does.
            const QDate base(an, 1, 1);
            if (base.isValid())
                d = base.addMonths(luna - 1).addDays(zi - 1);
        }
    }
    // The calendar must open inside its days.
    if (!d.isValid() || d < QDate(1900, 1, 1) || d > QDate(2100, 1, 1))
        d = Clock::today();
    return d;
}

// Returns the dialog without waiting for it. The chosen date arrives later through accepted(), and
// closing the dialog in another way leaves the text alone. With this as the connection's context,
// the slot is dropped if the cell's editor is destroyed first.
QDialog *LucrareDateEditor::pickDate()
{
    m_picker->setDate(initialDate(text()));
    QDialog *dlg = m_picker->openPicker();
    QPointer<LucrareDateEditor> self(this);
    connect(dlg, &QDialog::accepted, this, [this] {
        const QString t = m_picker->date().toString(QStringLiteral("dd.MM.yyyy"));
        setText(t);
        Q_EMIT changed(t);
    });
    return dlg;
}

void LucrareDateEditor::keyPressEvent(QKeyEvent *e)
{
    // The keyboard reaches what the buttons do.
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && e->modifiers() & Qt::AltModifier)) {
        pickDate();
        return;
    }
    if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) {
        // Clearing an empty cell emits nothing, so it is not reported as an edit.
        if (!text().isEmpty()) {
            setText(QString());
            Q_EMIT changed(QString());
        }
        return;
    }
    QFrame::keyPressEvent(e);
}

// --- delegate ---

LucrareDelegate::LucrareDelegate(LucrareModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{}

// Draws the whole cell itself without calling the base class. Text, kind and error come from the
// model, so a closed cell shows the same state as its editor. Both ways out must call restore() to
// balance the save().
void LucrareDelegate::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    p->save();
    const QRect r = o.rect;
    // With nothing selected the optional is empty and equals no row number.
    const bool sel = m_model->selected() == i.row();
    const QColor bg = sel ? AppTheme::primaryTint : (i.row() % 2 ? AppTheme::surfaceMuted : AppTheme::white);
    p->fillRect(r, bg);
    p->setPen(AppTheme::divider);
    p->drawLine(r.bottomLeft(), r.bottomRight());
    const int c = LucrareModel::col(i);
    if (c < 0) {
        // The row's bar along its left edge and its number.
        if (sel)
            p->fillRect(QRect(r.left(), r.top(), 4, r.height()), AppTheme::primary);
        QFont f = o.font;
        f.setBold(sel);
        p->setFont(f);
        p->setPen(sel ? AppTheme::primary : AppTheme::textSecondary);
        p->drawText(r.adjusted(4, 0, 0, 0), Qt::AlignCenter, QString::number(i.row() + 1));
        p->restore();
        return;
    }
    const auto kind = LucrareModel::Kind(i.data(LucrareModel::KindRole).toInt());
    const QString text = i.data(Qt::DisplayRole).toString();
    const std::optional<QString> err = m_model->eroare(i.row(), c);
    QRect tr = r.adjusted(6, 2, -6, -3);
    QString icon;
    QColor iconColor = AppTheme::textHint;
    // An error replaces the icon of the cell's kind. Plain cells, those of a locked sheet, have no
    // icon of their own.
    if (err) {
        icon = QStringLiteral("error");
        iconColor = AppTheme::error;
    } else if (kind == LucrareModel::TextCell) {
        icon = regula(m_model->coloane()[c].tip()).icon;
    } else if (kind == LucrareModel::DateCell) {
        icon = QStringLiteral("calendar");
        iconColor = AppTheme::primary;
    } else if (kind == LucrareModel::ListCell) {
        icon = QStringLiteral("chevronRight");
    }
    if (!icon.isEmpty()) {
        const QRect ir(r.right() - 20, r.center().y() - 7, 14, 14);
        p->drawPixmap(ir, Icons::pixmap(icon, iconColor, 14));
        // Keeps the text clear of the icon. In a cell spanning x 0 to 99 the icon starts at 79 and
        // the text ends at 76, against 93 without an icon.
        tr.setRight(ir.left() - 3);
    }
    p->setFont(o.font);
    const bool placeholder = (kind == LucrareModel::ListCell && text == kNone)
                             || (kind == LucrareModel::DateCell && text.isEmpty());
    p->setPen(placeholder ? AppTheme::textHint : AppTheme::text);
    const QString shown = kind == LucrareModel::DateCell && text.isEmpty() ? kHint : text;
    const QFontMetrics fm(o.font);
    // A 36 pixel row leaves 31 pixels for text, so a line spacing of 15 gives two lines and long
    // text wraps, while 16 gives one and the text is cut with an ellipsis. qMax covers rows lower
    // than one line.
    const int lines = qMax(1, tr.height() / fm.lineSpacing());
    if (lines > 1 && fm.horizontalAdvance(shown) > tr.width())
        p->drawText(tr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, shown);
    else
        p->drawText(tr, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(shown, Qt::ElideRight, tr.width()));
    // Drawn last so that it lies over the background, just above the divider.
    if (err)
        p->fillRect(QRect(r.left() + 2, r.bottom() - 2, r.width() - 4, 2), AppTheme::error);
    p->restore();
}

QSize LucrareDelegate::sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    return QStyledItemDelegate::sizeHint(o, i).expandedTo(QSize(40, 34));
}

// Returns null for the row number column and for Plain cells, which means no editor. Text and date
// editors write to the model on each change, while a drop-down writes through commitData().
QWidget *LucrareDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &i) const
{
    const int c = LucrareModel::col(i);
    const auto kind = m_model->kind(c);
    QWidget *w = nullptr;
    // A persistent index follows its row when others are added or deleted and turns invalid when
    // the row itself goes. The slots below test it before use, since an editor can outlive its
    // row.
    const QPersistentModelIndex pi(i);
    // This method is const, but emitting commitData() and closeEditor() needs a non-const
    // delegate.
    auto *self = const_cast<LucrareDelegate *>(this);
    if (kind == LucrareModel::ListCell) {
        auto *cb = new QComboBox(parent);
        cb->setObjectName(QStringLiteral("lucrareCelulaLista"));
        // The blank first entry lets the user clear the value: setModelData() turns index 0 into
        // an empty string.
        cb->addItem(QString());
        cb->addItems(m_model->lista(m_model->coloane()[c].listaId));
        cb->setPlaceholderText(kNone);
        // activated() fires for a user's choice and not for setCurrentIndex(), so filling the box
        // does not set "ales". The property must be set before commitData(), because
        // setModelData() ignores a box without it.
        connect(cb, &QComboBox::activated, self, [self, cb, pi](int) {
            cb->setProperty("ales", true);
            Q_EMIT self->commitData(cb);
            if (pi.isValid())
                Q_EMIT self->closeEditor(cb);
        });
        w = cb;
    } else if (kind == LucrareModel::DateCell) {
        auto *d = new LucrareDateEditor(parent);
        connect(d, &LucrareDateEditor::changed, self, [this, pi](const QString &t) {
            if (pi.isValid())
                m_model->setData(pi, t, Qt::EditRole);
        });
        w = d;
    } else if (kind == LucrareModel::TextCell) {
        auto *e = new LucrareTextEditor(m_model->coloane()[c].tip(), parent);
        connect(e, &QLineEdit::textChanged, self, [this, e, pi](const QString &t) {
            if (!pi.isValid())
                return;
            // The error is recorded before the value, because setData() emits edited() and its
            // listeners may look at the cell's error.
            m_model->setEroare(pi.row(), LucrareModel::col(pi), e->eroare());
            m_model->setData(pi, t, Qt::EditRole);
        });
        w = e;
    }
    if (w) {
        // Remembered for eventFilter(), which is handed the widget but not the cell it belongs to.
        m_current = w;
        m_currentIndex = i;
    }
    return w;
}

void LucrareDelegate::setEditorData(QWidget *editor, const QModelIndex &i) const
{
    if (auto *cb = qobject_cast<QComboBox *>(editor)) {
        const QString v = i.data(LucrareModel::RawRole).toString().trimmed();
        // findText() returns -1 for a value not in the list, and an empty value is kept from
        // matching the blank entry.
        const int at = v.isEmpty() ? -1 : cb->findText(v, Qt::MatchExactly);
        // Indexes past the empty entry; a value outside the list shows "...".
        cb->setCurrentIndex(at >= 1 ? at : -1);
    } else if (auto *d = qobject_cast<LucrareDateEditor *>(editor)) {
        const QString t = i.data(Qt::EditRole).toString();
        if (d->text() != t)
            d->setText(t);
    } else if (auto *e = qobject_cast<LucrareTextEditor *>(editor)) {
        const QString t = i.data(Qt::EditRole).toString();
        // Each write to the model makes the view call this again for the open editor. Setting
        // equal text would throw the cursor to the end while the user types.
        if (e->text() != t) {
            // Filling the editor is no change of the user's.
            const QSignalBlocker quiet(e);
            e->setText(t);
        }
        // A cell already found bad shows so again.
        if (m_model->eroare(i.row(), LucrareModel::col(i)))
            e->verifica();
    }
}

// For text and date cells this mostly repeats what their change signals have already written, and
// the model ignores equal text. For a drop-down it is the actual write.
void LucrareDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &i) const
{
    if (auto *cb = qobject_cast<QComboBox *>(editor)) {
        // A received value outside the list stays until a choice is made.
        if (cb->property("ales").toBool())
            model->setData(i, cb->currentIndex() <= 0 ? QString() : cb->currentText(), Qt::EditRole);
    } else if (auto *d = qobject_cast<LucrareDateEditor *>(editor)) {
        model->setData(i, d->text(), Qt::EditRole);
    } else if (auto *e = qobject_cast<LucrareTextEditor *>(editor)) {
        model->setData(i, e->text(), Qt::EditRole);
    }
}

void LucrareDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &o, const QModelIndex &) const
{
    editor->setGeometry(o.rect.adjusted(1, 1, -1, -1));
}

// Sees an editor's events before the editor does. Arrows are offered to the grid first, then Enter
// is handled for text and date cells, then a text cell is checked as it loses focus. Whatever is
// not consumed goes on to the base class.
bool LucrareDelegate::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && onArrow) {
        // Up and Down move between rows from every cell, a drop-down's too.
        auto *k = static_cast<QKeyEvent *>(e);
        // Alt+Down stays free to open a calendar or drop-down, and an open popup keeps the arrows
        // for its own list. When onArrow returns false the key goes on as usual.
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            && !QApplication::activePopupWidget() && onArrow(k))
            return true;
    }
    auto *editor = qobject_cast<QWidget *>(o);
    const bool text = qobject_cast<LucrareTextEditor *>(o) != nullptr;
    const bool date = qobject_cast<LucrareDateEditor *>(o) != nullptr;
    if (editor && (text || date) && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Enter is consumed here even without an onSubmit, so the base class does not commit and
        // close the editor by itself. Drop-downs are not covered and keep the base behaviour.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (m_currentIndex.isValid() && onSubmit)
                onSubmit(editor, m_currentIndex);
            return true;
        }
    }
    if (text && e->type() == QEvent::FocusOut && m_currentIndex.isValid()) {
        auto *te = static_cast<LucrareTextEditor *>(o);
        // A focus moving into a popup of the editor itself is no leaving.
        if (!QApplication::activePopupWidget()) {
            // The check runs again on leaving because a text filled in by setEditorData() had its
            // signals blocked and may not have been checked yet. The result is stored, or cleared
            // when good, before onBadLeave is told.
            const std::optional<QString> err = te->verifica();
            m_model->setEroare(m_currentIndex.row(), LucrareModel::col(m_currentIndex), err);
            if (err && onBadLeave)
                onBadLeave(m_currentIndex, *err);
        }
    }
    // Reached after a bad leave too, so the base class still does its usual commit and close when
    // the focus is lost.
    return QStyledItemDelegate::eventFilter(o, e);
}

// --- view ---

LucrareGridView::LucrareGridView(QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("lucrareGrid"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view's own selection is off. The marked row is the model's selected(), which the
    // delegate paints.
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setWordWrap(true);
    // CurrentChanged opens the editor as soon as a cell becomes current, so moving through the
    // grid needs no extra key or click.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(36);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    horizontalHeader()->setFixedHeight(52);
    horizontalHeader()->setHighlightSections(false);
}

// onKey sees the key first, and returning true keeps the table from acting on it as well.
void LucrareGridView::keyPressEvent(QKeyEvent *e)
{
    if (onKey && onKey(e))
        return;
    QTableView::keyPressEvent(e);
}

// The table handles the release first, and onDateTap is called afterwards. The cell is the one
// under the pointer at release, and a release outside the cells gives an invalid index. Date cells
// of a locked sheet are of kind Plain, so they do not react.
void LucrareGridView::mouseReleaseEvent(QMouseEvent *e)
{
    QTableView::mouseReleaseEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid() && onDateTap && i.data(LucrareModel::KindRole).toInt() == LucrareModel::DateCell)
        onDateTap(i);
}

// Refuses only an Up or Down press that arrives as AnyKeyPressed. Other triggers, and calls
// without an event, go to the table unchanged.
bool LucrareGridView::edit(const QModelIndex &i, EditTrigger trigger, QEvent *event)
{
    // Arrow keys belong to the grid's row navigation, not to an editor.
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down)
            return false;
    }
    return QTableView::edit(i, trigger, event);
}
