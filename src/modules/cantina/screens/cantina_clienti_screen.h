#pragma once
// The canteen's payers: a search (350 ms after the last change), the type
// filter, the list with the PF/PJ badge, opening the form on a row or for a
// new payer, and the delete (the server only marks the payer).
#include "core/debounce_timer.h"
#include "core/net/latest_request.h"

#include <QCoroTask>
#include <QWidget>

class AppContext;
class CantinaClientiModel;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QStackedWidget;

class CantinaClientiScreen : public QWidget {
    Q_OBJECT
public:
    explicit CantinaClientiScreen(AppContext &ctx, QWidget *parent = nullptr);
    bool loading() const { return m_loading; }
    CantinaClientiModel *model() const { return m_model; }
    QListView *view() const { return m_view; }

    QCoro::Task<> _load();
    void _onSearch(const QString &text);
    void _editeaza(int row);
    QCoro::Task<> _sterge(int row);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void setLoading(bool on);
    AppContext &m_ctx;
    bool m_loading = false;
    QString m_q;
    QString m_tip;
    DebounceTimer m_debounce{350};
    RequestGeneration m_loads;
    MessageBar *m_message;
    QLineEdit *m_search;
    QComboBox *m_filter;
    QProgressBar *m_progress;
    QStackedWidget *m_stack;
    QListView *m_view;
    CantinaClientiModel *m_model;
};
