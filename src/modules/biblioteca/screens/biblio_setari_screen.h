#pragma once
// The library's settings: loan periods and limits per kind of reader,
// reservation validity, the due-date notice, the librarian's name and
// address and the two alert e-mail templates. Nothing can be saved until
// the stored settings have been read.
#include "core/net/latest_request.h"

#include <QWidget>
#include <QCoroTask>

class AppContext;
class MessageBar;
class QPushButton;
class StatusView;

class BiblioSetariScreen : public QWidget {
    Q_OBJECT
public:
    explicit BiblioSetariScreen(AppContext &ctx, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }

private:
    QCoro::Task<> _load();
    QCoro::Task<> _save();
    QStringList texts() const;
    AppContext &m_ctx;
    bool m_loading = true;
    bool m_saving = false;
    QList<QWidget *> m_fields;
    MessageBar *m_message;
    StatusView *m_status;
    QPushButton *m_save;
    QWidget *m_spinner;
    RequestGeneration m_loads;
};
