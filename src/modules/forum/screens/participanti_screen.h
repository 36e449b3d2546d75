/*
 * Pairs a list model of forum participants with the widget that shows it. The screen's
 * participanti() reads straight through to the model, so there is one list to keep current. The
 * public actions start coroutines and drop the returned tasks, so a caller gets control back
 * before the work is finished and has isLoading() and the message bar to follow it.
 */
#pragma once
// Who takes part in a forum topic: the teacher turns students off and on
// again, and adds the class's students who are not yet participants.
#include "core/net/latest_request.h"
#include "modules/forum/forum_records.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QWidget>

class AppContext;
class MessageBar;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class StatusView;
class VelatroAppBar;

class ParticipantiModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void setParticipanti(QList<ForumParticipant> p);
    const QList<ForumParticipant> &participanti() const { return m_p; }

private:
    QList<ForumParticipant> m_p;
};

class ParticipantiScreen : public QWidget {
    Q_OBJECT
public:
    ParticipantiScreen(AppContext &ctx, qint64 idTema, qint64 idClasa, qint64 anull, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<ForumParticipant> &participanti() const { return m_model->participanti(); }
    MessageBar *messageBar() const { return m_bar; }
    QString title() const;

    void _load() { loadTask(); }
    void _toggleActiv(const ForumParticipant &p) { toggleTask(p); }
    void _adaugaParticipant() { addTask(); }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> reloadAwaited(QString *failure);
    // Takes the participant by value because the coroutine can outlive the reference passed to
    // _toggleActiv(), for example when the model's list is replaced while it is suspended.
    QCoro::Task<void> toggleTask(ForumParticipant p);
    QCoro::Task<void> addTask();
    void showBody();

    AppContext &m_ctx;
    qint64 m_idTema;
    qint64 m_idClasa;
    qint64 m_anull;
    // Starts as true, so a screen that has not loaded yet does not pass for one with an empty
    // list.
    bool m_loading = true;
    RequestGeneration m_loads;
    ParticipantiModel *m_model;
    VelatroAppBar *m_appBar;
    MessageBar *m_bar;
    StatusView *m_status;
    QStackedWidget *m_pages;
    QListView *m_list;
    QLabel *m_empty;
    QPushButton *m_fab;
};
