#pragma once
// The forum's topic list: the topics the server shows this user, narrowed
// to one category by the chips, pinned first and newest first. Teachers open
// it from their home (own title bar, "Temă nouă"); students see it embedded
// as a tab of their home, in student mode.
#include "core/net/latest_request.h"
#include "modules/forum/forum_records.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QHBoxLayout;
class QListView;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QLabel;
class StatusView;

class ForumTemeModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void setTeme(QList<ForumTema> teme);
    const QList<ForumTema> &teme() const { return m_teme; }
    const ForumTema *at(int row) const { return row >= 0 && row < m_teme.size() ? &m_teme[row] : nullptr; }

private:
    QList<ForumTema> m_teme;
};

class ForumScreen : public QWidget {
    Q_OBJECT
public:
    ForumScreen(AppContext &ctx, bool esteElev, bool embedded, QWidget *parent = nullptr);

    bool esteElev() const { return m_esteElev; }
    bool isLoading() const { return m_loading; }
    const QList<ForumTema> &teme() const { return m_model->teme(); }
    const QList<ForumCategorie> &categorii() const { return m_categorii; }
    std::optional<qint64> selectedCategorie() const { return m_categorie; }
    QString errorText() const { return m_error; }
    MessageBar *messageBar() const { return m_bar; }

    // Refresh, pull-to-refresh (F5) and "Reîncearcă".
    Q_INVOKABLE void reload() { _load(); }
    void _load() { loadTask(); }
    void selectCategorie(std::optional<qint64> id);
    void _openTemaDetail(const ForumTema &t);
    void _openCreareTema();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> loadTask();
    void rebuildChips();
    void showBody();
    void placeFab();

    AppContext &m_ctx;
    bool m_esteElev;
    bool m_embedded;
    bool m_loading = true;
    QString m_error;
    QList<ForumCategorie> m_categorii;
    std::optional<qint64> m_categorie;
    RequestGeneration m_loads;
    ForumTemeModel *m_model;
    MessageBar *m_bar;
    QScrollArea *m_chipArea;
    QHBoxLayout *m_chips;
    StatusView *m_status;
    QStackedWidget *m_pages;
    QListView *m_list;
    QLabel *m_empty;
    QPushButton *m_fab = nullptr;
};
