#pragma once
// The small pieces the scholarship tabs share: the search field with its
// icon, a filter drop-down, the summary band, the loading page, a table
// view set up the same way in every tab.
#include <QCoroTask>
#include <QObject>
#include <QString>

class QComboBox;
class QDialog;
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

} // namespace BurseUi

namespace BurseUi {
// Shows the dialog without blocking and completes with its result once it
// closes; -1 when it was destroyed first (its screen closed).
QCoro::Task<int> runDialog(QDialog *dialog);
} // namespace BurseUi
