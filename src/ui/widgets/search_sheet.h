#pragma once
// A bottom sheet for picking one entry found on the server: a search field
// focused on opening, a thin progress bar while the sheet waits, and the
// list of entries under it. Up and Down move through the list from the
// field, Enter chooses the highlighted entry (the first one when none is),
// a click chooses too, and Esc closes without a choice. The screen that
// opens it fills the rows and decides what a chosen row means.
#include "ui/widgets/bottom_sheet.h"

#include <QColor>
#include <QIcon>
#include <QVariant>

class QLineEdit;
class QListWidget;
class QProgressBar;

class SearchSheet : public BottomSheet {
    Q_OBJECT
public:
    SearchSheet(QWidget *parent, const QString &objectName, const QString &hint);

    QLineEdit *field() const { return m_field; }
    QListWidget *list() const { return m_list; }
    // The field's text, trimmed.
    QString query() const;
    void setBusy(bool busy);
    bool busy() const;

    void clearRows();
    // A row of an icon, a title and an optional grey second line; `key`
    // is handed back when the row is chosen.
    void addRow(const QIcon &icon, const QString &title, const QString &subtitle, const QVariant &key, bool enabled = true);
    int rowCount() const;
    // A short text in bold at the end of row `row` (a remainder, a count),
    // in `color`; kept in the row's Qt::UserRole + 1 too.
    void setTrailing(int row, const QString &text, const QColor &color);

Q_SIGNALS:
    void queryChanged(const QString &trimmed);
    void chosen(const QVariant &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseCurrent();
    QLineEdit *m_field;
    QProgressBar *m_progress;
    QListWidget *m_list;
};
