#pragma once
// Awarding a scholarship for the data-entry tab's month: the holder is found
// by CNP in the server's register (or added there first through the holder
// dialog), then the type, class, letter and days go to the server as typed.
// Every message stays inside the dialog.
#include "core/json/json_read.h"

#include <QCoroTask>
#include <QDialog>
#include <optional>

class AppContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class AcordaDialog : public QDialog {
    Q_OBJECT
public:
    AcordaDialog(AppContext &ctx, qint64 idAnul, int luna, const QList<json::object> &tipBurse,
                 const QList<json::object> &banci, QWidget *parent = nullptr);

    void _cauta() { cautaTask(); }
    void _acorda() { acordaTask(); }
    void _adaugaNou() { adaugaNouTask(); }
    QString eroare() const;
    const std::optional<json::object> &gasit() const { return m_gasit; }
    bool busy() const { return m_busy; }

Q_SIGNALS:
    void searched();
    void holderDialogShown(QDialog *dialog);

private:
    QCoro::Task<void> cautaTask();
    QCoro::Task<void> acordaTask();
    QCoro::Task<void> adaugaNouTask();
    void setError(const QString &e);
    void refresh();

    AppContext &m_ctx;
    qint64 m_idAnul;
    int m_luna;
    QList<json::object> m_banci;
    std::optional<json::object> m_gasit;
    bool m_busy = false;
    QLineEdit *m_cnp;
    QPushButton *m_cauta;
    QLabel *m_gasitLabel;
    QPushButton *m_nou;
    QComboBox *m_tip;
    QLineEdit *m_clasa, *m_litera, *m_zile;
    QLabel *m_eroare;
    QPushButton *m_inchide, *m_acorda;
};
