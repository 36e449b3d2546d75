#pragma once
// The canteen's menus ("Meniu & avizier" of the hub): every menu with its
// date, title, number of components and total, opened in the editor or
// deleted after a question; a new menu; and the notice-board button of the
// title bar, which lays today's menus out as a PDF and opens it.
#include "core/net/latest_request.h"

#include <boost/json.hpp>

#include <QCoroTask>
#include <QList>
#include <QToolButton>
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

// The notice board of today, from the menus list's title bar.
class _AvizierButton : public QToolButton {
    Q_OBJECT
public:
    _AvizierButton(AppContext &ctx, MessageBar *message, QWidget *parent = nullptr);
    bool busy() const { return m_busy; }
    QCoro::Task<> _genereaza();

private:
    AppContext &m_ctx;
    MessageBar *m_message;
    bool m_busy = false;
};

// The list of menus, the whole body of the menus screen.
class _MeniuriTab : public QWidget {
    Q_OBJECT
public:
    explicit _MeniuriTab(AppContext &ctx, QWidget *parent = nullptr);
    bool loading() const { return m_loading; }
    const QList<boost::json::object> &meniuri() const { return m_meniuri; }
    _AvizierButton *avizier() const { return m_avizier; }

    QCoro::Task<> _load();
    void _form(std::optional<boost::json::object> meniu);
    void _sterge(const boost::json::object &meniu);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<> sterge(qint64 id);
    void fill();
    AppContext &m_ctx;
    QList<boost::json::object> m_meniuri;
    bool m_loading = false;
    RequestGeneration m_loads;
    MessageBar *m_message;
    QProgressBar *m_progress;
    QLabel *m_empty;
    QStandardItemModel *m_model;
    Cantina::RowList *m_list;
    QPushButton *m_nou;
    _AvizierButton *m_avizier;
};

class CantinaMeniuScreen : public _MeniuriTab {
    Q_OBJECT
public:
    using _MeniuriTab::_MeniuriTab;
};
