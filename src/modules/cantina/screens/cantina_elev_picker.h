#pragma once
// The student search of the payer form: 350 ms after the last change, from
// two characters on; a click or Enter on a result closes it with that result.
#include "core/debounce_timer.h"
#include "core/net/latest_request.h"

#include <boost/json.hpp>

#include <QCoroTask>
#include <QList>
#include <optional>

#include "ui/widgets/bottom_sheet.h"

class AppContext;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QStackedWidget;

class _ElevPicker : public BottomSheet {
    Q_OBJECT
public:
    explicit _ElevPicker(AppContext &ctx, QWidget *parent);
    const std::optional<boost::json::object> &ales() const { return m_ales; }
    bool searching() const { return m_searching; }

    void _onChanged(const QString &text);
    QCoro::Task<> _cauta();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void redraw();
    void alege(int row);
    AppContext &m_ctx;
    QString m_query;
    QList<boost::json::object> m_rezultate;
    bool m_searching = false;
    std::optional<boost::json::object> m_ales;
    DebounceTimer m_debounce{350};
    RequestGeneration m_searches;
    QLineEdit *m_search;
    QProgressBar *m_progress;
    QStackedWidget *m_stack;
    QLabel *m_empty;
    QListWidget *m_list;
};
