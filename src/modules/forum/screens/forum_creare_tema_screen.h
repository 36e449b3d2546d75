#pragma once
// A new discussion topic for one of the teacher's classes: class, category,
// title and content, a confirmation, and the server's creation. On success
// it tells the topic list (temaCreata) and closes; a refusal stays on the
// form with everything typed.
#include "core/net/latest_request.h"
#include "core/records/cadre_models.h"
#include "modules/forum/forum_records.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StatusView;

class ForumCreareTemaScreen : public QWidget {
    Q_OBJECT
public:
    explicit ForumCreareTemaScreen(AppContext &ctx, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    const QList<ClassRoom> &clase() const { return m_clase; }
    const QList<ForumCategorie> &categorii() const { return m_categorii; }
    MessageBar *messageBar() const { return m_bar; }

    void _loadData() { loadTask(); }
    void _salveaza() { saveTask(); }

Q_SIGNALS:
    // The topic was created; `mesaj` is the server's confirmation.
    void temaCreata(const QString &mesaj);

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> saveTask();
    void setSaving(bool saving);

    AppContext &m_ctx;
    bool m_loading = true;
    bool m_saving = false;
    QList<ClassRoom> m_clase;
    QList<ForumCategorie> m_categorii;
    RequestGeneration m_loads;
    MessageBar *m_bar;
    StatusView *m_status;
    QComboBox *m_clasa;
    QComboBox *m_categorie;
    QLineEdit *m_titlu;
    QLabel *m_counter;
    QPlainTextEdit *m_continut;
    QPushButton *m_deschide;
};
