#pragma once
// "Valori burse", the fifth tab: the year's national monthly amounts (read
// only; a change is asked of the administrator by message) and the local
// council's contributions of the unit, which are added, edited and deleted
// here, each for one type and a range of months.
#include "core/json/json_read.h"
#include "modules/burse/screens/burse_tab.h"
#include "modules/burse/screens/burse_widgets.h"

#include <QCoroTask>
#include <QDialog>
#include <QWidget>

class AppContext;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

class ValoriTab : public BurseTab {
    Q_OBJECT
public:
    explicit ValoriTab(BurseScreen &screen);
    void _editValoare(std::optional<json::object> v) { editTask(std::move(v)); }
    void _stergeValoare(json::object v) { stergeTask(std::move(v)); }
    void _mesajAdministrator();
    void refresh() override;

Q_SIGNALS:
    void dialogShown(QDialog *dialog);

private:
    QCoro::Task<void> loadTask() override;
    QCoro::Task<void> editTask(std::optional<json::object> v);
    QCoro::Task<void> stergeTask(json::object v);
    QWidget *card(const json::object &v, bool local, int index);

    QVBoxLayout *m_nationale;
    QVBoxLayout *m_locale;
};

// Adds or edits one local-council value; the server's refusal stays inside.
class ValoareDialog : public BurseSaveDialog {
    Q_OBJECT
public:
    ValoareDialog(AppContext &ctx, const std::optional<json::object> &v, const QList<json::object> &tipuri,
                  qint64 idAnul, QWidget *parent = nullptr);

private:
    QCoro::Task<void> saveTask() override;
    qint64 m_id;
    qint64 m_idAnul;
    QComboBox *m_tip, *m_start, *m_stop;
    QLineEdit *m_valoare;
};
