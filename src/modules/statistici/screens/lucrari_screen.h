#pragma once
// "Lucrări": the worksheets the county authority posted for the selected
// school year, who posted the selected one and whether it is locked; opens
// it in the grid editor, read-only when locked. Only reads.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <optional>

class AppContext;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

class LucrariModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setEntries(QList<json::object> entries);
    const QList<json::object> &entries() const { return m_entries; }
    void setSelected(std::optional<qint64> id);
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_entries.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &i, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QList<json::object> m_entries;
    std::optional<qint64> m_selected;
};

class LucrariScreen : public QWidget {
    Q_OBJECT
public:
    explicit LucrariScreen(AppContext &ctx, QWidget *parent = nullptr);

    // _sel: none when nothing is selected; an empty map when the id is gone.
    std::optional<json::object> _sel() const;
    void select(qint64 id);
    void _deschide();

private:
    QCoro::Task<void> _load();
    void refresh();

    AppContext &m_ctx;
    RequestGeneration m_loads;
    bool m_loading = true;
    QString m_error;
    std::optional<qint64> m_selected;
    LucrariModel *m_model;
    QStackedWidget *m_stack;
    QFrame *m_errorStrip;
    QLabel *m_errorText;
    QFrame *m_banner;
    QLabel *m_bannerIcon;
    QLabel *m_bannerText;
    QTableView *m_view;
    QPushButton *m_open;
};
