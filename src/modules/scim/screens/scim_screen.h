#pragma once
// The library of internal-control (SCIM) document templates: departments
// as chips, the categories of the chosen department, the templates ready
// for use of the chosen category, a search across all of them, a
// template's details and the opening of its DOCX in a word processor.
// Every load answers for the department, category or search that is
// current when it arrives; older answers are dropped.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"

#include <QCoroTask>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AppContext;
namespace Dialogs {
class BusyWait;
}
class ChoiceChip;
class DebounceTimer;
class MessageBar;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class ScimCategoriiModel;
class ScimTemplateModel;
namespace Scim {
class Api;
}
class StatusView;

class ScimScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString route = QStringLiteral("/scim");

    explicit ScimScreen(AppContext &ctx, QWidget *parent = nullptr);
    ~ScimScreen() override;

    bool loading() const { return m_loading; }
    bool templateLoading() const { return m_tplLoading; }
    bool searchMode() const { return m_searchMode; }
    bool searchLoading() const { return m_searchLoading; }
    QString errorText() const { return m_error; }
    std::optional<qint64> compartiment() const { return m_compartiment; }
    std::optional<qint64> categorie() const { return m_categorie; }
    std::optional<qint64> deschis() const { return m_deschis; }
    // An opening in a word processor not ended yet: from the download until
    // the editor's opener has ended or handed the file on (also after the
    // user stopped waiting for it).
    bool deschidereInCurs() const { return m_deschis.has_value() || m_editorRuleaza; }
    const QList<json::object> &templateuri() const { return m_templateuri; }
    ScimTemplateModel *templateModel() const { return m_tplModel; }
    ScimTemplateModel *rezultateModel() const { return m_rezModel; }
    // The guide's folder (the user's Documents when empty; tests).
    void setGhidFolder(const QString &folder) { m_ghidFolder = folder; }

    QCoro::Task<void> _loadCompartimente();
    QCoro::Task<void> _selectCompartiment(qint64 id);
    QCoro::Task<void> _selectCategorie(qint64 id);
    QCoro::Task<void> _runSearch(QString text);
    void _clearSearch();
    QCoro::Task<void> _showDetaliu(qint64 id);
    QCoro::Task<void> _deschideInWord(json::object t);
    QCoro::Task<void> _deschideGhidUtilizator();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void onTextChanged(const QString &text);
    void refresh();
    void rebuildChips();
    void showError(const QString &text);
    // Leaves the search: its answers dropped, the list of results emptied.
    void endSearch();
    // Asks for a list through `gen` and stores it in `into`; false when a
    // newer request or the screen's end dropped the answer, or when it failed
    // (the failure then shown). `loading`, when given, is set while it runs.
    QCoro::Task<bool> fetchList(RequestGeneration *gen, bool *loading, QList<json::object> *into,
                                std::function<QCoro::Task<json::array>(const Scim::Api &)> call);
    void templateActivat(QListView *view, ScimTemplateModel *model, const QModelIndex &i, bool click);

    AppContext &m_ctx;
    QList<json::object> m_compartimente;
    QList<json::object> m_categorii;
    QList<json::object> m_templateuri;
    QList<json::object> m_rezultate;
    std::optional<qint64> m_compartiment;
    std::optional<qint64> m_categorie;
    std::optional<qint64> m_deschis;
    bool m_editorRuleaza = false;
    // The wait for the word processor (the user may stop waiting) and the
    // number of the opening it belongs to.
    std::unique_ptr<Dialogs::BusyWait> m_editorWait;
    quint64 m_deschidere = 0;
    bool m_loading = true;
    bool m_tplLoading = false; // kept apart: an empty answer is not "still loading"
    bool m_searchMode = false;
    bool m_searchLoading = false;
    QString m_error;
    QString m_ghidFolder;
    RequestGeneration m_depGen, m_catGen, m_tplGen, m_searchGen;
    std::unique_ptr<DebounceTimer> m_debounce;
    QPoint m_lastPress;

    MessageBar *m_bar = nullptr;
    StatusView *m_status = nullptr;
    QLineEdit *m_search = nullptr;
    QWidget *m_chipsArea = nullptr;
    QWidget *m_chipsBar = nullptr;
    QHBoxLayout *m_chips = nullptr;
    QStackedWidget *m_mod = nullptr;
    QStackedWidget *m_catPane = nullptr;
    QListView *m_catView = nullptr;
    ScimCategoriiModel *m_catModel = nullptr;
    QStackedWidget *m_tplPane = nullptr;
    QListView *m_tplView = nullptr;
    ScimTemplateModel *m_tplModel = nullptr;
    QStackedWidget *m_rezPane = nullptr;
    QListView *m_rezView = nullptr;
    ScimTemplateModel *m_rezModel = nullptr;
    QLabel *m_rezNone = nullptr;
};
