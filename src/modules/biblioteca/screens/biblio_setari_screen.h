#pragma once
// The library's settings: loan periods and limits per kind of reader,
// reservation validity, the due-date notice, the librarian's name and
// address and the two alert e-mail templates. Nothing can be saved until
// the stored settings have been read.
#include "core/net/latest_request.h"
#include "ui/unsaved_changes.h"

#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class MessageBar;
class QPushButton;
class StatusView;

class BiblioSetariScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    explicit BiblioSetariScreen(AppContext &ctx, QWidget *parent = nullptr);
    // The texts differ from the settings as read or last saved.
    bool hasUnsavedChanges() const override { return m_stored && texts() != *m_stored; }
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }

private:
    QCoro::Task<> _load();
    QCoro::Task<> _save();
    QStringList texts() const;
    AppContext &m_ctx;
    bool m_loading = true;
    bool m_saving = false;
    std::optional<QStringList> m_stored;
    QList<QWidget *> m_fields;
    MessageBar *m_message;
    StatusView *m_status;
    QPushButton *m_save;
    QWidget *m_spinner;
    RequestGeneration m_loads;
};
