#pragma once
// The small pieces the scholarship tabs share: the search field with its
// icon, a filter drop-down, the summary band, the loading page, a table
// view set up the same way in every tab.
#include "core/json/json_read.h"

#include <QCoroTask>
#include <QDialog>
#include <QObject>
#include <QString>
#include <optional>

class AppContext;
struct UserSession;
class QBoxLayout;
class QComboBox;
class QDialog;
class QPushButton;
class QLabel;
class QLineEdit;
class QTableView;
class QVBoxLayout;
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
// The same for a dialog of `owner`: none when the owner or the dialog went
// first (neither is touched again), else the result, the dialog going after.
QCoro::Task<std::optional<int>> runOwnDialog(QWidget *owner, QDialog *dialog);
// Posts `body` as `action` for `dialog`, which closes accepted once the
// server took it; else the refusal's text (the message alone). None as well
// when the dialog went first.
QCoro::Task<std::optional<QString>> postClosing(QDialog *dialog, AppContext &ctx, QString action, json::object body);
// A write's body opening with the signed-in unit and its county.
json::object unitBody(const UserSession &s);
// A frameless scroll area added to `root` (taking its spare height) whose
// content widens with it; gives the content's layout, 6 px clear of the bar.
QVBoxLayout *scrollBody(QBoxLayout *root);
} // namespace BurseUi

// A dialog of the tabs that sends what was typed: a red line for what went
// wrong, the closing row ("Anulează", then "Salvează" as the default) and
// the sending, with both buttons off meanwhile; the server's refusal stays
// inside with every field as typed, its acceptance closes the dialog.
class BurseSaveDialog : public QDialog {
    Q_OBJECT
public:
    QString eroare() const;
    bool saving() const { return m_saving; }
    void _salveaza() { saveTask(); }

protected:
    BurseSaveDialog(AppContext &ctx, const QString &objectName, const QString &title, QWidget *parent);
    virtual QCoro::Task<void> saveTask() = 0;
    // The red line, hidden while empty; the caller places it.
    QLabel *errorLabel(const QString &objectName);
    void setError(const QString &text);
    // The closing row, added to `root`; the save button is named `okName`.
    void addButtons(QBoxLayout *root, const QString &okName);
    // Posts `body` as `action`; closes accepted once the server took it.
    QCoro::Task<void> send(QString action, json::object body);

    AppContext &m_ctx;

private:
    QLabel *m_eroare = nullptr;
    QPushButton *m_anuleaza = nullptr, *m_salveaza = nullptr;
    bool m_saving = false;
};
