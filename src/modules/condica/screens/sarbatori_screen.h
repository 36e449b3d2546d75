#pragma once
// The public holidays of the selected school year, for the whole unit:
// listed, added through a small dialog (a name and a range of days) and
// deleted without a question. A list that cannot be loaded says so with
// "Reîncearcă" instead of passing for an empty year.
#include <boost/json.hpp>

#include "core/net/latest_request.h"
#include "ui/unsaved_changes.h"
#include "ui/widgets/dialog_save.h"

#include <QDate>
#include <QWidget>
#include <QCoroTask>

#include <optional>

class AppContext;
class MessageBar;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class StatusView;

// The add dialog: "Adaugă" saves only once both days are chosen, with the
// dialog open until the server answered (a refusal shows in it, the name
// and the period as chosen); closing it otherwise with a name typed or a
// period chosen asks first.
class SarbatoareDialog : public SavingDialog, public UnsavedChanges {
    Q_OBJECT
public:
    explicit SarbatoareDialog(QWidget *parent = nullptr);
    QString denumire() const;
    std::optional<QDate> start() const { return m_start; }
    std::optional<QDate> stop() const { return m_stop; }
    void alegePerioada();
    void adauga();
    bool hasUnsavedChanges() const override;
    void reject() override;

private:
    QLineEdit *m_nume;
    QPushButton *m_perioada;
    std::optional<QDate> m_start;
    std::optional<QDate> m_stop;
};

class SarbatoriScreen : public QWidget {
    Q_OBJECT
public:
    SarbatoriScreen(AppContext &ctx, qint64 idAnScolar, QWidget *parent = nullptr);
    bool loading() const { return m_loading; }
    MessageBar *messageBar() const { return m_bar; }
    QCoro::Task<void> _load();
    QCoro::Task<void> _adauga();
    QCoro::Task<void> _sterge(qint64 id);
    // The save of the add dialog: none once the server took it, else the
    // failure's text.
    QCoro::Task<std::optional<QString>> salveaza(QDate start, QDate stop, QString nume);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    AppContext &m_ctx;
    qint64 m_an;
    bool m_loading = true;
    RequestGeneration m_loads;
    QList<boost::json::object> m_lista;
    StatusView *m_status;
    QVBoxLayout *m_cards;
    QPushButton *m_fab;
    MessageBar *m_bar;

    void fill();
};
