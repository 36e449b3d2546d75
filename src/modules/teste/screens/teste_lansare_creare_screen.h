/*
 * Declares two widgets that work on the same kind of data from two sides: one gathers what a
 * launch needs and sends it, the other lists questionnaires and narrows them by text and
 * discipline. In the form, plain members hold the classes, the students fetched for them, the
 * chosen questionnaire and the time window, beside an item model that the tree view shows. Both
 * load through coroutines and keep a request generation for their list loads. Both also offer read
 * access to their state.
 */
#pragma once
// The launch form: one test or questionnaire of the library sent to chosen
// students of chosen classes for a time window, and the questionnaire
// picker it opens. Classes and their students are one model/view tree: a
// ticked class fetches its students and ticks them all, an unticked one
// forgets them. The form closes with true after a launch, so the list
// reloads.
#include "core/net/latest_request.h"
#include "modules/teste/teste_lansare.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QCheckBox;
class QTreeView;
class QProgressBar;
class QHBoxLayout;

class TesteLansareCreareScreen : public QWidget {
    Q_OBJECT
public:
    explicit TesteLansareCreareScreen(AppContext &ctx, QWidget *parent = nullptr);

    // The accessors that return references hand out the live member, so a caller that needs the
    // value past the next change must copy it.
    const QList<ClasaLansare> &clase() const { return m_clase; }
    const QHash<qint64, TesteLansare::EleviClasa> &elevi() const { return m_elevi; }
    const std::optional<Chestionar> &chestionar() const { return m_chestionar; }
    QDateTime start() const { return m_start; }
    QDateTime end() const { return m_end; }
    bool isLaunching() const { return m_launching; }
    MessageBar *messageBar() const { return m_bar; }
    QStandardItemModel *claseModel() const { return m_model; }

    void setChestionar(const Chestionar &c);
    void _selecteazaChestionar();
    void _onClasaToggle(int row, bool on);
    void setElevSelectat(int classRow, int studentRow, bool on);
    void _pickDateTime(bool isStart);
    void _lanseaza();
    // The returned task is dropped on purpose: a QCoro task starts at the call and runs on without
    // its handle.
    void _loadClase() { loadTask(); }

private:
    QCoro::Task<void> loadTask();
    // The class comes by value, so the coroutine keeps its own copy while it is suspended.
    QCoro::Task<void> eleviTask(ClasaLansare c);
    QCoro::Task<void> launchTask();
    void _msg(const QString &text, bool error = false);
    void rebuildTree();
    void syncClass(int row);
    void refreshSummary();
    void showChestionar();

    AppContext &m_ctx;
    QList<ClasaLansare> m_clase;
    QHash<qint64, TesteLansare::EleviClasa> m_elevi;
    QSet<qint64> m_fetching;
    std::optional<Chestionar> m_chestionar;
    QDateTime m_start;
    QDateTime m_end;
    bool m_launching = false;
    bool m_syncing = false;
    RequestGeneration m_classLoads;

    // These pointers have no default value, so the constructor must set them before a method reads
    // them.
    QStackedWidget *m_stack;
    MessageBar *m_bar;
    QPushButton *m_pick;
    QLineEdit *m_titlu;
    QPlainTextEdit *m_nota;
    QPushButton *m_startButton;
    QPushButton *m_endButton;
    QLineEdit *m_parola;
    QCheckBox *m_random;
    QProgressBar *m_progress;
    QLabel *m_noClasses;
    QWidget *m_classError;
    QLabel *m_classErrorText;
    QLabel *m_warning;
    QTreeView *m_tree;
    QStandardItemModel *m_model;
    QLabel *m_summary;
    QPushButton *m_launch;
};

class SelecteazaChestionarScreen : public QWidget {
    Q_OBJECT
public:
    explicit SelecteazaChestionarScreen(AppContext &ctx, QWidget *parent = nullptr);
    const QList<Chestionar> &all() const { return m_all; }
    const QList<int> &shown() const { return m_shown; }
    QStringList chips() const;
    void setSearch(const QString &text);
    // An empty optional and an optional holding an empty string are different arguments here.
    void tapDisciplina(const std::optional<QString> &d);
    void choose(int shownRow);

private:
    QCoro::Task<void> loadTask();
    void _applyFilters();
    void rebuildChips();

    AppContext &m_ctx;
    QList<Chestionar> m_all;
    QList<int> m_shown;
    std::optional<QString> m_disc;
    RequestGeneration m_loads;
    QStackedWidget *m_stack;
    QLineEdit *m_search;
    QHBoxLayout *m_chips;
    QLabel *m_count;
    QListView *m_list;
    QLabel *m_empty;
    QStandardItemModel *m_model;
};
