#pragma once
// The secretariat's register of baccalaureate diplomas for the selected
// school year: the ministry's results imported from their workbook, the
// year's common data, each diploma's printed fields (all or only the gaps),
// deletion, and the way to the overprint print screen. The list is a view
// whose cards are built as they scroll into view.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"

#include <QCoroTask>
#include <QWidget>
#include <optional>

class MessageBar;
class QDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;

class DiplomeBacScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString route = QStringLiteral("/diplome-bac");
    static inline const QString printKey = QStringLiteral("print");

    explicit DiplomeBacScreen(QWidget *parent = nullptr);

    bool loading() const { return m_loading; }
    bool importing() const { return m_importing; }
    const QList<json::object> &rows() const { return m_rows; }
    const QStringList &sessions() const { return m_sessions; }
    std::optional<QString> sessionFilter() const { return m_sessionFilter; }
    bool upperCase() const { return m_upper; }
    // The indices of the rows the filters let through, in order.
    QList<int> _filtrate() const;
    MessageBar *bar() const { return m_bar; }

    static bool _cnpValid(const QString &cnp);
    // The card's second line (CNP, average, result, series and number).
    static QString subtitlu(const json::object &row);

    // The actions of the row at this index of rows().
    void deschidePrint(int row);
    QCoro::Task<void> _editCampuriDiploma(int row, bool doarGoluri);
    QCoro::Task<void> _sterge(int row);
    // The record forms: "Manual" (what the workbook lacks) and "Din Excel"
    // (everything it brought). The dialog opens without blocking and is
    // returned; "Salvează" sends the form and reloads the register.
    QDialog *_editManual(int row);
    QDialog *_editComplet(int row);
    QCoro::Task<void> _import();
    QCoro::Task<bool> _editTemplate();
    QCoro::Task<void> _load();
    void setSessionFilter(const std::optional<QString> &s);

private:
    QDialog *_editForm(int row, bool complet);
    QCoro::Task<void> _saveForm(json::object map);
    void refresh();
    void refreshList();
    void buildVisibleCards();
    QWidget *card(int row);
    qint64 idAn() const;

    bool m_loading = true;
    bool m_importing = false;
    std::optional<QString> m_error;
    QList<json::object> m_rows;
    QStringList m_sessions;
    std::optional<QString> m_sessionFilter;
    QString m_search;
    bool m_doarPromovati = false;
    bool m_upper = false;
    QList<int> m_shown;
    RequestGeneration m_loads;

    MessageBar *m_bar = nullptr;
    QLabel *m_header = nullptr;
    QLineEdit *m_sesiune = nullptr;
    QPushButton *m_import = nullptr;
    QLineEdit *m_searchBox = nullptr;
    QWidget *m_sesiuniBox = nullptr;
    QComboBox *m_sesiuni = nullptr;
    QPushButton *m_promovati = nullptr;
    QPushButton *m_majuscule = nullptr;
    QStackedWidget *m_body = nullptr;
    QLabel *m_errorLabel = nullptr;
    QLabel *m_empty = nullptr;
    QListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
};
