/*
 * Offers the entries a caller's source returns for the typed text in a popup list and reports the
 * picked one by its key. An edit or the Down key runs showSuggestions, which stores the source's
 * answer in m_shown and rebuilds the model from it, one row per entry. A click or Enter in the
 * popup comes back as a row number, and choose looks that row up in m_shown, so list and model
 * have to be filled together and in the same order. Until a source is set, typing shows nothing.
 */
#include "ui/widgets/type_ahead_picker.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/layouts.h"
#include "ui/widgets/labels.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
constexpr int kSubtitleRole = Qt::UserRole + 1;

// Two lines: the title in bold, the subtitle small under it.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Must agree with paint, which takes 6 pixels off top and bottom and then needs one
    // fm.height() per line. With a line height of 16, a one-line entry is 30 high and a two-line
    // entry 46.
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const QFontMetrics fm(o.font);
        const bool two = !i.data(kSubtitleRole).toString().isEmpty();
        return QSize(200, fm.height() * (two ? 2 : 1) + 14);
    }
    // Draws the whole row itself without calling the base class, so selection, margins and eliding
    // come only from here.
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        p->save();
        const bool sel = o.state & QStyle::State_Selected;
        p->fillRect(o.rect, sel ? AppTheme::primaryTint : AppTheme::white);
        QFont bold = o.font;
        bold.setBold(true);
        const QString sub = i.data(kSubtitleRole).toString();
        const QRect r = o.rect.adjusted(12, 6, -12, -6);
        const QFontMetrics fm(o.font);
        p->setFont(bold);
        p->setPen(AppTheme::text);
        const QRect top = sub.isEmpty() ? r : QRect(r.left(), r.top(), r.width(), fm.height());
        // Elided with the bold font's metrics, since bold text runs wider than the plain font and
        // would otherwise be cut off at the edge.
        p->drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(bold).elidedText(i.data(Qt::DisplayRole).toString(), Qt::ElideRight, r.width()));
        if (!sub.isEmpty()) {
            QFont small = o.font;
            small.setPointSizeF(o.font.pointSizeF() * 0.9);
            p->setFont(small);
            p->setPen(AppTheme::textSecondary);
            p->drawText(QRect(r.left(), r.top() + fm.height(), r.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(small).elidedText(sub, Qt::ElideRight, r.width()));
        }
        p->restore();
    }
};
} // namespace

TypeAheadPicker::TypeAheadPicker(const QString &label, const QString &hint, QWidget *parent)
    : QWidget(parent)
    , m_field(new QLineEdit)
    , m_error(new Label)
    , m_completer(new QCompleter(this))
    , m_model(new QStandardItemModel(this))
{
    auto *l = Layouts::vbox(this, {0, 0, 0, 0}, 2);
    auto *caption = new Label(label);
    AppTheme::setRole(caption, "fieldLabel");
    caption->setBuddy(m_field);
    l->addWidget(caption);
    m_field->setPlaceholderText(hint);
    m_field->setAccessibleName(label);
    m_field->addAction(Icons::icon(QStringLiteral("search"), AppTheme::grey), QLineEdit::LeadingPosition);
    l->addWidget(m_field);
    AppTheme::setRole(m_error, "fieldError");
    m_error->hide();
    l->addWidget(m_error);

    // The caller filters; the completer only shows and chooses.
    m_completer->setModel(m_model);
    // Unfiltered, so a popup row has the same number as its entry in m_shown.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(6);
    // The completer is attached by setWidget and not by the line edit's own setCompleter, so the
    // field neither starts completions itself nor has its text replaced by a chosen title.
    m_completer->setWidget(m_field);
    QAbstractItemView *popup = m_completer->popup();
    popup->setItemDelegate(new EntryDelegate(popup));
    popup->setMaximumSize(600, 250);
    popup->setStyleSheet(AppTheme::css(QStringLiteral("QListView { background: white; border: 1px solid {border}; border-radius: 8px; }")));
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            [this](const QModelIndex &i) { choose(i.row()); });
    // textEdited fires for the user's edits only; the setText in setChosen therefore does not
    // reopen the list.
    connect(m_field, &QLineEdit::textEdited, this, [this] { showSuggestions(); });
    m_field->installEventFilter(this);
}

// Works once: a later call returns early and keeps the first tooltip. The button's name is built
// from objectName() here, so the picker has to be named before this call.
void TypeAheadPicker::setClearable(const QString &tooltip)
{
    if (m_clearAction)
        return;
    QAction *a = m_field->addAction(Icons::icon(QStringLiteral("cancel"), AppTheme::grey), QLineEdit::TrailingPosition);
    a->setToolTip(tooltip);
    a->setObjectName(objectName() + QStringLiteral("Clear"));
    a->setVisible(m_chosen.has_value());
    connect(a, &QAction::triggered, this, [this] {
        // The choice is dropped before the signal, so a slot on cleared() already sees chosen()
        // empty.
        setChosen(std::nullopt);
        Q_EMIT cleared();
    });
    m_clearAction = a;
}

// Emits no signal. Without a key the field is emptied whatever displayText holds, and a shown
// error stays; with a key the error goes.
void TypeAheadPicker::setChosen(std::optional<int> key, const QString &displayText)
{
    m_chosen = key;
    m_field->setText(key ? displayText : QString());
    if (m_clearAction)
        m_clearAction->setVisible(key.has_value());
    if (key)
        setError(QString());
}

void TypeAheadPicker::setError(const QString &text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

QAbstractItemView *TypeAheadPicker::popup() const { return m_completer->popup(); }

QString TypeAheadPicker::error() const { return m_error->isVisible() ? m_error->text() : QString(); }

void TypeAheadPicker::showSuggestions()
{
    if (!m_source)
        return;
    // Empty text is passed on too, so the source decides what an untouched field offers.
    m_shown = m_source(m_field->text().trimmed());
    m_model->clear();
    for (const Entry &e : m_shown) {
        auto *item = new QStandardItem(e.title);
        item->setData(e.subtitle, kSubtitleRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
    if (m_shown.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    // At least 320 wide under a narrow field and at most 600: a field of 200 gives 320, one of 450
    // gives 450, one of 900 gives 600.
    const int width = std::min(600, std::max(m_field->width(), 320));
    m_completer->complete(QRect(0, 0, width, m_field->height()));
}

// Leaves the field's text as typed; a slot on picked() can call setChosen to show the record's
// text. Rows outside m_shown, such as -1 from an invalid index, are ignored.
void TypeAheadPicker::choose(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    const Entry e = m_shown.at(row);
    m_completer->popup()->hide();
    m_chosen = e.key;
    if (m_clearAction)
        m_clearAction->setVisible(true);
    setError(QString());
    Q_EMIT picked(e.key);
}

bool TypeAheadPicker::eventFilter(QObject *o, QEvent *e)
{
    // Down opens the suggestions from the keyboard, as typing does.
    if (o == m_field && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Down && !m_completer->popup()->isVisible()) {
            showSuggestions();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
