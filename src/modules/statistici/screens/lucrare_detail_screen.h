#pragma once
// One worksheet of the county authority as a grid: rows added, edited and
// deleted, the whole worksheet sent on every row change through one save
// queue, the final save after a whole-sheet validation, the XLSX export; a
// locked worksheet read-only. Leaving with changes not yet sent asks first.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "ui/router.h"
#include "ui/unsaved_changes.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <optional>

class AppContext;
class LucrareDelegate;
class LucrareGridView;
class LucrareModel;
class LucrareSalvare;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

// The floating dark red note of a bad cell: 5 s, with an optional "OK".
class LucrareNota : public QFrame {
    Q_OBJECT
public:
    explicit LucrareNota(QWidget *parent);
    void arata(const QString &text, std::function<void()> ok);
    void ascunde();
    QString text() const;
    bool hasAction() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void place();
    QLabel *m_text;
    QPushButton *m_ok;
    QTimer *m_timer;
    std::function<void()> m_action;
};

class LucrareDetailScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    LucrareDetailScreen(AppContext &ctx, RouteArgs::Lucrare args, QWidget *parent = nullptr);
    ~LucrareDetailScreen() override;

    bool hasUnsavedChanges() const override;

    LucrareModel *model() const { return m_model; }
    LucrareGridView *grid() const { return m_grid; }
    LucrareSalvare *salvare() const { return m_salvare; }
    LucrareNota *nota() const { return m_nota; }
    bool loading() const { return m_loading; }
    int currentColumn() const { return m_col; }

    void _selectRowSafe(int row);
    bool _handleGridKey(QKeyEvent *e);
    void _moveFocusToRowCol(int row, int col);
    void _moveToNextCell(int row, int col);
    void _autoSaveRow();
    void _adaugaRand();
    void _stergeRand();
    void _salvareSiIesire();
    void _iesire();
    QCoro::Task<void> _exportXls();

private:
    QCoro::Task<void> _load();
    void _showValidationErrors(const QStringList &probleme);
    void _showError(const QString &title, const QString &details);
    void refresh();
    void refreshBanner();
    void select(std::optional<int> row);
    void inchide();
    void cellSubmitted(QWidget *editor, const QModelIndex &i);
    void badLeave(const QModelIndex &i, const QString &mesaj);
    json::array snapshot();

    AppContext &m_ctx;
    RouteArgs::Lucrare m_args;
    qint64 m_idUnitate = 0;
    RequestGeneration m_loads;
    bool m_loading = true;
    bool m_saving = false;
    bool m_closing = false;
    bool m_guard = false;
    QString m_error;
    int m_col = 0;
    // The rows' revision last handed to the server: a later one is unsent.
    quint64 m_sentRevision = 0;
    LucrareModel *m_model;
    LucrareDelegate *m_delegate;
    LucrareGridView *m_grid;
    LucrareSalvare *m_salvare = nullptr;
    QStackedWidget *m_stack;
    QLabel *m_errorLabel;
    QStackedWidget *m_gridStack;
    QLabel *m_status;
    QLabel *m_autoSave;
    QWidget *m_autoSpin;
    QLabel *m_nesalvat;
    QFrame *m_banner;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QStackedWidget *m_saveStack = nullptr;
    LucrareNota *m_nota;
};
