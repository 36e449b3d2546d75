#pragma once
// A menu component's prices, each valid from a date, newest first as the
// server lists them (the first is the current one): add, edit with its
// date, delete at once. The menu editor that opened it fetches the
// catalogue again when it closes.
#include <boost/json.hpp>

#include <QCoroTask>
#include <QList>
#include <QWidget>

class AppContext;
class MessageBar;
class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;

namespace Cantina {
class RowList;
}

class CantinaComponentaPreturiScreen : public QWidget {
    Q_OBJECT
public:
    CantinaComponentaPreturiScreen(AppContext &ctx, qint64 idComponenta, const QString &denumire, QWidget *parent = nullptr);
    bool loading() const { return m_loading; }
    const QList<boost::json::object> &preturi() const { return m_preturi; }
    Cantina::RowList *lista() const { return m_list; }

    QCoro::Task<> _load();
    QCoro::Task<> _form(std::optional<boost::json::object> pret);
    QCoro::Task<> sterge(int row);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void fill();
    AppContext &m_ctx;
    const qint64 m_idComponenta;
    QList<boost::json::object> m_preturi;
    bool m_loading = false;
    MessageBar *m_message;
    QProgressBar *m_progress;
    QLabel *m_empty;
    QStandardItemModel *m_model;
    Cantina::RowList *m_list;
    QPushButton *m_nou;
};
