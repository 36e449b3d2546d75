#pragma once
// The tabs of the catalogue administration: each is made when it is shown
// (and for each class), loads its data then, and goes when another tab or
// another class is chosen. The screen's message bar reports for them.
#include "core/net/latest_request.h"
#include "modules/administrare/admin_records.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AppContext;
class MessageBar;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class ToggleSwitch;

namespace Admin {

// What the screen gives a tab.
struct TabArgs {
    qint64 idAnScolar = 0;
    std::optional<qint64> idClasa; // none: no class chosen, or its id does not parse
    QString clasa;
    // The screen's class reload (the movements tab runs it after a movement).
    std::function<void()> reloadClase;
};

// The frame every tab shares: a prompt without a class, a progress circle
// while loading, else its content (rebuilt from its records).
class ClassTab : public QWidget {
    Q_OBJECT
public:
    ClassTab(AppContext &ctx, MessageBar *bar, TabArgs args, const QString &prompt, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    const TabArgs &args() const { return m_args; }
    const QList<Elev> &elevi() const { return m_elevi; }

protected:
    // The class's students, then render(); a failure says "Eroare: ".
    QCoro::Task<void> loadElevi();
    virtual void render() = 0;
    void showLoading();
    // The rows under a header: the empty text when there are no students
    // (null then), else the scrolling list's layout.
    QVBoxLayout *listArea(QVBoxLayout *content);
    // Row `i` of the list ("<name>_<i>"), its position already in it.
    QHBoxLayout *addRow(QVBoxLayout *list, int i, const QString &name);
    // Replaces the content; the layout it gives is the content's own.
    QVBoxLayout *newContent();
    AppContext &m_ctx;
    MessageBar *m_bar;
    TabArgs m_args;
    RequestGeneration m_loads;
    QList<Elev> m_elevi;
    bool m_loading = false;

private:
    QVBoxLayout *m_root;
    QPointer<QWidget> m_content;
};

// "Blocaj elevi"
class TabBlocaj : public ClassTab {
    Q_OBJECT
public:
    TabBlocaj(AppContext &ctx, MessageBar *bar, TabArgs args, QWidget *parent = nullptr);
    bool isBusy() const { return m_busy; }

    QCoro::Task<void> load() { return loadElevi(); }
    QCoro::Task<void> toggleElev(int row, bool blocat);
    void toggleClasa(bool blocat);

private:
    QCoro::Task<void> sendClasa(bool blocat);
    void render() override;
    void refreshCounter();
    QList<QPointer<ToggleSwitch>> m_switches;
    QList<QPointer<QLabel>> m_states;
    QList<QPointer<QLabel>> m_names;
    QLabel *m_counter = nullptr;
    QPushButton *m_block = nullptr;
    QPushButton *m_unblock = nullptr;
    bool m_busy = false;
};

// "Mișcări elevi"
class TabMiscari : public ClassTab {
    Q_OBJECT
public:
    TabMiscari(AppContext &ctx, MessageBar *bar, TabArgs args, QWidget *parent = nullptr);
    const QList<MotivIesire> &motive() const { return m_motive; }

    QCoro::Task<void> load();
    QDialog *intrare();
    QDialog *iesire(int row);

private:
    QCoro::Task<void> saveIntrare(QPointer<QDialog> d);
    QCoro::Task<void> saveIesire(QPointer<QDialog> d, qint64 idElev);
    QCoro::Task<void> afterMovement(QString message);
    void render() override;
    QList<MotivIesire> m_motive;
};

// "Date personale"
class TabDatePersonale : public ClassTab {
    Q_OBJECT
public:
    TabDatePersonale(AppContext &ctx, MessageBar *bar, TabArgs args, QWidget *parent = nullptr);

    QCoro::Task<void> load() { return loadElevi(); }
    QCoro::Task<void> editeaza(int row);

private:
    QDialog *editDialog(qint64 id, const json::object &detaliu);
    QCoro::Task<void> salveaza(QPointer<QDialog> d, qint64 id, bool cont);
    void reseteaza(QDialog *d, qint64 id);
    QCoro::Task<void> sendReset(QPointer<QDialog> d, qint64 id);
    void setParolaReset();
    void render() override;
};

// "Restricții absențe": the unit's absence-editing regime.
class TabRestrictii : public QWidget {
    Q_OBJECT
public:
    TabRestrictii(AppContext &ctx, MessageBar *bar, QWidget *parent = nullptr);
    // None until a read succeeded.
    std::optional<bool> nerestrictionat() const { return m_regim; }
    bool isBusy() const { return m_busy; }
    bool readFailed() const { return m_failed; }

    QCoro::Task<void> load();
    QCoro::Task<void> set(bool nerestrictionat);

private:
    void render();
    AppContext &m_ctx;
    MessageBar *m_bar;
    RequestGeneration m_loads;
    std::optional<bool> m_regim;
    bool m_busy = false;
    bool m_failed = false;
    QVBoxLayout *m_root;
    QPointer<QWidget> m_content;
};

} // namespace Admin
