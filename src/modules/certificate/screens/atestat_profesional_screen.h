#pragma once
// The secretariat's register of professional certificates ("atestat") for
// the selected school year: the students added from the school's own base
// for a session, the year's common data written into every certificate,
// each certificate's printed fields (all or only the gaps), deletion, and
// the way to the overprint print screen.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"

#include <QCoroTask>
#include <QDialog>
#include <QWidget>
#include <optional>

class DebounceTimer;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class AtestatProfesionalScreen;

// The add-student dialog: a search of the school's base (350 ms after the
// last keystroke, at once on Enter) whose results are added one by one to
// the session it was opened for. Only the newest search's answer is used.
class AtestatAdaugaDialog : public QDialog {
    Q_OBJECT
public:
    AtestatAdaugaDialog(AtestatProfesionalScreen *screen, QString sesiune);
    ~AtestatAdaugaDialog() override;

    const QString &sesiune() const { return m_sesiune; }
    const QList<json::object> &results() const { return m_results; }
    bool searching() const { return m_searching; }
    int added() const { return m_added; }
    QLineEdit *searchBox() const { return m_search; }

    void cautaDebounced();
    QCoro::Task<void> cauta();
    QCoro::Task<void> adauga(json::object elev);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();
    AtestatProfesionalScreen *m_screen;
    QString m_sesiune;
    QList<json::object> m_results;
    bool m_searching = false;
    int m_added = 0;
    RequestGeneration m_searches;
    std::unique_ptr<DebounceTimer> m_timer;
    QLineEdit *m_search = nullptr;
    QWidget *m_spinner = nullptr;
    QLabel *m_hint = nullptr;
    QVBoxLayout *m_list = nullptr;
};

class AtestatProfesionalScreen : public QWidget {
    Q_OBJECT
public:
    explicit AtestatProfesionalScreen(QWidget *parent = nullptr);

    bool loading() const { return m_loading; }
    std::optional<QString> error() const { return m_error; }
    const QList<json::object> &rows() const { return m_rows; }
    const QStringList &sessions() const { return m_sessions; }
    std::optional<QString> sessionFilter() const { return m_sessionFilter; }
    bool upperCase() const { return m_upper; }
    MessageBar *bar() const { return m_bar; }
    // The indices of the rows the search text lets through, in order.
    QList<int> _filtrate() const;

    static bool _cnpValid(const QString &cnp);
    static QString subtitlu(const json::object &row);
    // The third button of the common data.
    static QString applyLabel(const std::optional<QString> &filter);
    // The common data's keys and labels when the server lists none.
    static const QList<QPair<QString, QString>> &campuriImplicite();

    QCoro::Task<void> _load();
    void setSessionFilter(const std::optional<QString> &s);
    // Opens the add dialog (it does not block); null when a check stopped it.
    AtestatAdaugaDialog *_adaugaElev();
    QCoro::Task<void> _editTemplate();
    QCoro::Task<void> _editCampuri(int row, bool doarGoluri);
    QCoro::Task<void> _sterge(int row);
    void deschidePrint(int row);

private:
    friend class AtestatAdaugaDialog;
    void refresh();
    void refreshList();
    QWidget *card(int row);
    qint64 idAn() const;

    bool m_loading = true;
    std::optional<QString> m_error;
    QList<json::object> m_rows;
    QStringList m_sessions;
    std::optional<QString> m_sessionFilter;
    QString m_search;
    bool m_upper = false;
    RequestGeneration m_loads;

    MessageBar *m_bar = nullptr;
    QLabel *m_header = nullptr;
    QLineEdit *m_sesiune = nullptr;
    QLineEdit *m_searchBox = nullptr;
    QWidget *m_sesiuniBox = nullptr;
    QComboBox *m_sesiuni = nullptr;
    QPushButton *m_majuscule = nullptr;
    QStackedWidget *m_body = nullptr;
    QLabel *m_errorLabel = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_cards = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
};
