#pragma once
// The small pieces the scholarship tabs share: the search field with its
// icon, a filter drop-down, the summary band, the loading page, a table
// view set up the same way in every tab.
#include <QCoroTask>
#include <QObject>
#include <QString>

class QBoxLayout;
class QComboBox;
class QDialog;
class QPushButton;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace BurseUi {

// A one-line search field with a search icon in front, 38 px high.
QLineEdit *searchField(const QString &hint, int width, const QString &name);
// A drop-down whose hint is its tooltip and accessible name.
QComboBox *combo(const QString &name, const QString &hint);
// A bold line on a light green band.
QLabel *band(const QString &name);
// A centred progress circle.
QWidget *loadingPage();
// Rows alternate, whole rows select, headings left-aligned, scrolling both ways.
void setupTable(QTableView *t, const QString &name);
// The closing row of a dialog, added to `root`: `cancelText` (secondary),
// which rejects `dialog`, and `okText` with its white `icon`, the default
// button, whose click is the caller's.
struct DialogButtons {
    QPushButton *cancel;
    QPushButton *ok;
};
DialogButtons dialogButtons(QDialog *dialog, QBoxLayout *root, const QString &cancelText, const QString &cancelName,
                            const QString &icon, const QString &okText, const QString &okName);

} // namespace BurseUi

namespace BurseUi {
// Shows the dialog without blocking and completes with its result once it
// closes; -1 when it was destroyed first (its screen closed).
QCoro::Task<int> runDialog(QDialog *dialog);
} // namespace BurseUi
