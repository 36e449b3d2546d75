#pragma once
// The choice of the payer for the students-per-payer report: all payers
// ("Toți clienții", 0) or one, found by a filter on the name or on the CNP
// and CUI of the list loaded once at opening.
#include "core/net/latest_request.h"

#include <boost/json.hpp>

#include <QDialog>
#include <QList>
#include <optional>

class AppContext;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

class _ClientPickerDialog : public QDialog {
    Q_OBJECT
public:
    _ClientPickerDialog(AppContext &ctx, QWidget *parent);
    // 0 for all payers, a payer's `id_client`, none when cancelled.
    std::optional<qint64> ales() const { return m_ales; }
    bool loading() const { return m_loading; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QCoro::Task<> _load();
    void refresh();
    void alege(qint64 id);
    AppContext &m_ctx;
    RequestGeneration m_loads;
    QList<boost::json::object> m_clienti;
    bool m_loading = true;
    std::optional<qint64> m_ales;
    QLineEdit *m_search;
    QStackedWidget *m_stack;
    QListWidget *m_list;
    QLabel *m_empty;
};
