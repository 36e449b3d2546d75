#pragma once
// One payer, new or stored: the PF/PJ switch keeping every typed text, the
// fields of one table, the linked students and the save. "Salvează" waits
// for the linked students of a stored payer: a save sends the whole list of
// links, so a list that did not load must never be sent.
#include "core/net/latest_request.h"
#include "ui/unsaved_changes.h"

#include <boost/json.hpp>

#include <QCoroTask>
#include <QHash>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
namespace Cantina {
class BusyButton;
}

class CantinaClientFormScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    CantinaClientFormScreen(AppContext &ctx, std::optional<boost::json::object> client, QWidget *parent = nullptr);
    ~CantinaClientFormScreen() override;
    QString tip() const { return m_tip; }
    void setTip(const QString &tip);
    const boost::json::array &elevi() const { return m_elevi; }
    bool eleviLoading() const { return m_eleviLoading; }
    bool eleviFailed() const { return m_eleviFailed; }
    QLineEdit *field(const QString &key) const { return m_fields.value(key); }
    QPushButton *saveButton() const;
    bool hasUnsavedChanges() const override;

    QCoro::Task<> _incarcaElevi();
    QCoro::Task<> _adaugaElev();
    QCoro::Task<> _salveaza();

private:
    bool valideaza();
    void redrawElevi();
    void updateSave();
    // What a save would send.
    boost::json::object corp() const;
    AppContext &m_ctx;
    std::optional<boost::json::object> m_client;
    QString m_tip;
    boost::json::array m_elevi;
    bool m_saving = false;
    bool m_eleviLoading = false;
    bool m_eleviFailed = false;
    RequestGeneration m_loads;
    // What the form showed when it was ready (again after the students came).
    boost::json::object m_incarcat;
    bool m_salvat = false;
    MessageBar *m_message;
    QButtonGroup *m_switch;
    QWidget *m_pf;
    QWidget *m_pj;
    QHash<QString, QLineEdit *> m_fields;
    QHash<QString, QLabel *> m_errors;
    QProgressBar *m_eleviProgress;
    QWidget *m_eleviError;
    QLabel *m_eleviEmpty;
    QVBoxLayout *m_eleviLayout;
    Cantina::BusyButton *m_save;
};
