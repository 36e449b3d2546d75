// The search sheet (see the header).
#include "ui/widgets/search_sheet.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/layouts.h"
#include "ui/widgets/labels.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

SearchSheet::SearchSheet(QWidget *parent, const QString &objectName, const QString &hint)
    : BottomSheet(parent, objectName)
{
    setHeightShare(0.6);
    m_field = new QLineEdit;
    m_field->setObjectName(objectName + QStringLiteral("Cauta"));
    m_field->setPlaceholderText(hint);
    m_field->setClearButtonEnabled(true);
    m_field->addAction(Icons::icon(QStringLiteral("search"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    m_field->setMinimumHeight(36);
    // The focus stays in the field while typing; the filter lets its arrow and Enter keys drive
    // the list.
    m_field->installEventFilter(this);
    body()->addWidget(m_field);

    // The bar keeps its place, so the list does not move when it shows.
    m_progress = new QProgressBar;
    m_progress->setObjectName(objectName + QStringLiteral("Progres"));
    // An empty range makes Qt draw a moving busy bar instead of a percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(3);
    QSizePolicy keep = m_progress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keep);
    m_progress->hide();
    body()->addWidget(m_progress);

    m_list = new QListWidget;
    m_list->setObjectName(objectName + QStringLiteral("Lista"));
    m_list->setIconSize(QSize(22, 22));
    m_list->setSpacing(2);
    m_list->setUniformItemSizes(false);
    AppTheme::setRole(m_list, "transparent");
    body()->addWidget(m_list, 1);

    // Fires on every edit, also one that adds only outer spaces, so the same trimmed query can
    // come twice in a row.
    connect(m_field, &QLineEdit::textChanged, this, [this] { Q_EMIT queryChanged(query()); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) {
        if (it && (it->flags() & Qt::ItemIsEnabled))
            Q_EMIT chosen(it->data(Qt::UserRole));
    });
    // Covers activation from the list itself, for example by keyboard when it has the focus and
    // the field's filter sees no key.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *it) {
        if (it && (it->flags() & Qt::ItemIsEnabled))
            Q_EMIT chosen(it->data(Qt::UserRole));
    });
    m_field->setFocus();
}

QString SearchSheet::query() const { return m_field->text().trimmed(); }

void SearchSheet::setBusy(bool busy) { m_progress->setVisible(busy); }

// Reads the bar's actual visibility, so it is also false while the sheet itself is not shown, even
// after setBusy(true).
bool SearchSheet::busy() const { return m_progress->isVisible(); }

void SearchSheet::clearRows() { m_list->clear(); }

void SearchSheet::addRow(const QIcon &icon, const QString &title, const QString &subtitle, const QVariant &key, bool enabled)
{
    // Title and subtitle are one item text split by a line break; without a subtitle the row has a
    // single line.
    auto *it = new QListWidgetItem(icon, subtitle.isEmpty() ? title : title + QLatin1Char('\n') + subtitle);
    it->setData(Qt::UserRole, key);
    // A disabled row stays listed, but the flag checks before each emission of chosen() keep it
    // from being picked.
    if (!enabled)
        it->setFlags(it->flags() & ~Qt::ItemIsEnabled);
    m_list->addItem(it);
}

int SearchSheet::rowCount() const { return m_list->count(); }

void SearchSheet::setTrailing(int row, const QString &text, const QColor &color)
{
    // item() gives null for a row outside the list, so such a call changes nothing; the row must
    // be added first.
    QListWidgetItem *it = m_list->item(row);
    if (!it)
        return;
    it->setData(Qt::UserRole + 1, text);
    // Laid over the row, letting its clicks through to the list.
    auto *over = new QWidget;
    over->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *l = Layouts::hbox(over, {0, 0, 10, 0});
    l->addStretch();
    auto *label = new Label(text);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    l->addWidget(label);
    // The list owns the overlay from here: a second call for the same row replaces it, and
    // clearRows() removes it with its item.
    m_list->setItemWidget(it, over);
}

// Without a current row this takes the first enabled one: with row 0 disabled and row 1 enabled,
// row 1 is chosen. A current row that is disabled gets no such fallback, and nothing is emitted.
void SearchSheet::chooseCurrent()
{
    QListWidgetItem *it = m_list->currentItem();
    if (!it) {
        for (int i = 0; i < m_list->count() && !it; ++i) {
            if (m_list->item(i)->flags() & Qt::ItemIsEnabled)
                it = m_list->item(i);
        }
    }
    if (it && (it->flags() & Qt::ItemIsEnabled))
        Q_EMIT chosen(it->data(Qt::UserRole));
}

bool SearchSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            const int n = m_list->count();
            if (n > 0) {
                int r = m_list->currentRow();
                // With no current row r is -1, so Down gives 0 and Up gives max(0, -2) = 0. At the
                // ends it stops rather than wraps: of 3 rows, Down on row 2 stays on 2.
                r = key == Qt::Key_Down ? qMin(n - 1, r + 1) : qMax(0, r - 1);
                m_list->setCurrentRow(r);
            }
            // Consumed even when the list is empty, so the arrows never reach the line edit.
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrent();
            return true;
        }
    }
    return BottomSheet::eventFilter(watched, event);
}
