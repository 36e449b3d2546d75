#pragma once
// The school as the supplier on canteen invoices: its identity, account and
// bank, the default VAT rate, and the invoice series with their next
// numbers. Saving waits for a load that succeeded, so a failed load can
// never blank the supplier on the server.
#include "core/net/latest_request.h"

#include <boost/json.hpp>

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QWidget>

class AppContext;
class MessageBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
namespace Cantina {
class BusyButton;
}

class CantinaSetariScreen : public QWidget {
    Q_OBJECT
public:
    explicit CantinaSetariScreen(AppContext &ctx, QWidget *parent = nullptr);
    ~CantinaSetariScreen() override;
    bool loading() const { return m_loading; }
    bool loaded() const { return m_loaded; }
    const QList<boost::json::object> &serii() const { return m_serii; }

    QCoro::Task<> _load();
    QCoro::Task<> _alegeBanca();
    QCoro::Task<> _editSerie(std::optional<boost::json::object> serie);
    QCoro::Task<> _salveaza();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QCoro::Task<> reloadSerii();
    void redrawSerii();
    void showState();
    AppContext &m_ctx;
    bool m_loading = true;
    bool m_loaded = false;
    bool m_saving = false;
    QList<boost::json::object> m_serii;
    RequestGeneration m_loads;
    MessageBar *m_message;
    QStackedWidget *m_stack;
    QLabel *m_error;
    QHash<QString, QLineEdit *> m_fields;
    QLineEdit *m_banca;
    QLabel *m_trezorerie;
    QLabel *m_seriiEmpty;
    QVBoxLayout *m_seriiLayout;
    Cantina::BusyButton *m_save;
    QPushButton *m_retry;
};
