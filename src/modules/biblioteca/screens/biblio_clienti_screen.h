#pragma once
// The library's readers: the list searched and filtered by type, the school
// year the enrolments are made for, enrolling students and staff from the
// school's roster of that year, and the form of a reader (outside readers
// are entered by hand; every reader's data is edited there).
#include "core/debounce_timer.h"
#include "core/net/latest_request.h"

#include <boost/json.hpp>

#include <QDialog>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class BiblioCardList;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace json = boost::json;

// The roster of one type and school year, searched; a tap enrols.
class BiblioRosterDialog : public QDialog {
    Q_OBJECT
public:
    BiblioRosterDialog(AppContext &ctx, QWidget *parent, QString tip, qint64 idAnScolar);
    ~BiblioRosterDialog() override;
    bool isSearching() const { return m_searching; }
    int resultCount() const { return int(m_results.size()); }
    void search();
    void enrol(int row);

Q_SIGNALS:
    void enrolled(const QString &numeComplet);

private:
    QCoro::Task<> _inroleaza(json::object person);
    void show();
    AppContext &m_ctx;
    QString m_tip;
    qint64 m_an;
    QLineEdit *m_field;
    QStackedWidget *m_body;
    QLabel *m_hint;
    QLabel *m_error;
    QListWidget *m_list;
    std::unique_ptr<DebounceTimer> m_timer;
    RequestGeneration m_searches;
    QList<json::object> m_results;
    bool m_searching = false;
    bool m_searched = false;
};

class BiblioClientiScreen : public QWidget {
    Q_OBJECT
public:
    explicit BiblioClientiScreen(AppContext &ctx, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    qint64 anSelectat() const { return m_an; }
    int rowCount() const { return int(m_rows.size()); }
    // The add chooser's three entries.
    void dinCatalog(const QString &tip);
    void edit(std::optional<json::object> record, const QString &tip = QString());
    void editRow(int row);

private:
    QCoro::Task<> _initAni();
    QCoro::Task<> _load();
    QCoro::Task<> _save(QDialog *dialog, std::optional<json::value> id, QComboBox *tip, QList<QLineEdit *> fields,
                        QLabel *error, class QPushButton *button);
    void adaugaChooser();
    AppContext &m_ctx;
    QList<json::object> m_rows;
    QList<json::object> m_ani;
    qint64 m_an = 0;
    bool m_loading = false;
    QString m_text;
    QString m_filtru;
    MessageBar *m_message;
    QWidget *m_anRow;
    QComboBox *m_anCombo;
    QLineEdit *m_search;
    QComboBox *m_tip;
    QStackedWidget *m_body;
    BiblioCardList *m_list;
    class QPushButton *m_add;
    DebounceTimer m_timer{350};
    RequestGeneration m_loads;
};
