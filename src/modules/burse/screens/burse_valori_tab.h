#pragma once
// "Valori burse", the fifth tab: the year's national monthly amounts (read
// only; a change is asked of the administrator by message) and the local
// council's contributions of the unit, which are added, edited and deleted
// here, each for one type and a range of months.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"

#include <QCoroTask>
#include <QDialog>
#include <QWidget>

class AppContext;
class BurseScreen;
class BurseState;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class ValoriTab : public QWidget {
    Q_OBJECT
public:
    explicit ValoriTab(BurseScreen &screen);
    void load() { loadTask(); }
    void _editValoare(std::optional<json::object> v) { editTask(std::move(v)); }
    void _stergeValoare(json::object v) { stergeTask(std::move(v)); }
    void _mesajAdministrator();
    void refresh();

Q_SIGNALS:
    void dialogShown(QDialog *dialog);
    void actionFinished();

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> editTask(std::optional<json::object> v);
    QCoro::Task<void> stergeTask(json::object v);
    QWidget *card(const json::object &v, bool local, int index);

    BurseScreen &m_screen;
    BurseState &m_state;
    RequestGeneration m_loads;
    QStackedWidget *m_pages;
    QVBoxLayout *m_nationale;
    QVBoxLayout *m_locale;
};

// Adds or edits one local-council value; the server's refusal stays inside.
class ValoareDialog : public QDialog {
    Q_OBJECT
public:
    ValoareDialog(AppContext &ctx, const std::optional<json::object> &v, const QList<json::object> &tipuri,
                  qint64 idAnul, QWidget *parent = nullptr);
    QString eroare() const;
    bool saving() const { return m_saving; }
    void _salveaza() { saveTask(); }

private:
    QCoro::Task<void> saveTask();
    AppContext &m_ctx;
    qint64 m_id = 0;
    qint64 m_idAnul;
    QComboBox *m_tip, *m_start, *m_stop;
    QLineEdit *m_valoare;
    QLabel *m_eroare;
    QPushButton *m_anuleaza, *m_salveaza;
    bool m_saving = false;
};
