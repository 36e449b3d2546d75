/*
 * Declares the desk's widgets: a screen that holds one tab widget at a time, and a card list of
 * loans that two of the tabs embed. Public methods pick a record by its row number, while the
 * private coroutines take the record itself, so a list replaced during a wait does not change what
 * they work on. The tabs hold RequestGeneration members for their loads, separate from each other.
 * The application context is held by reference throughout, so it must outlive the screen and its
 * tabs.
 */
#pragma once
// The circulation desk: four tabs (loan and return, the loans, the sets of
// titles, the reservations), each made afresh when it is shown and dropped
// when another tab is.
#include "core/debounce_timer.h"
#include "core/net/latest_request.h"

#include <boost/json.hpp>

#include <QWidget>
#include <QCoroTask>
#include <functional>
#include <optional>

// Forward declarations are enough here, since these classes appear below only as pointers or
// references.
class AppContext;
class BiblioCardList;
class MessageBar;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace json = boost::json;

// The loans of a list as cards, with their extend, return and delete actions.
class BiblioImprumutList : public QWidget {
    Q_OBJECT
public:
    // The callback is taken by value and kept in m_onChanged, so whatever it captures must live as
    // long as this list.
    BiblioImprumutList(AppContext &ctx, MessageBar *message, bool fitContents, std::function<void()> onChanged,
                       QWidget *parent = nullptr);
    void setLoans(QList<json::object> loans);
    // Gives a reference to the member itself, so a caller that needs the rows to stay put must
    // copy them.
    const QList<json::object> &loans() const { return m_loans; }
    BiblioCardList *view() const { return m_view; }
    // The tile's actions: 0 extend, 1 return, 2 delete (returned loans: delete only).
    void act(int row, int action);

private:
    // The loan comes by value because a coroutine keeps its parameters in its own frame; a
    // reference into m_loans could dangle once the list is replaced during a wait.
    QCoro::Task<> _prelungeste(json::object loan);
    QCoro::Task<> _retur(json::object loan);
    QCoro::Task<> _sterge(json::object loan);
    AppContext &m_ctx;
    MessageBar *m_message;
    std::function<void()> m_onChanged;
    QList<json::object> m_loans;
    BiblioCardList *m_view;
};

// "Împrumut / Retur".
class BiblioTabImprumutRetur : public QWidget {
    Q_OBJECT
public:
    explicit BiblioTabImprumutRetur(AppContext &ctx, MessageBar *message, QWidget *parent = nullptr);
    // Returns a copy, empty while no reader is chosen, so check it before reading.
    std::optional<json::object> cititor() const { return m_cititor; }
    void setCititor(const json::object &c);
    bool isBusy() const { return m_busy; }
    int suggestionCount() const { return int(m_sugestii.size()); }
    void alegeSugestie(int row);
    BiblioImprumutList *loans() const { return m_loans; }

private:
    QCoro::Task<> _alegeCititor();
    QCoro::Task<> _reloadClient();
    void _cautaInventar(const QString &text);
    QCoro::Task<> _cautaCarte();
    QCoro::Task<> _imprumuta();
    QCoro::Task<> _returneaza();
    // The optional keeps "no number" apart from every real qint64, 0 included.
    QCoro::Task<std::optional<qint64>> _inventarDin(QString text);
    void setBusy(bool on);
    void showSugestii();
    AppContext &m_ctx;
    MessageBar *m_message;
    std::optional<json::object> m_cititor;
    bool m_busy = false;
    bool m_alegereAnulata = false;
    QList<json::object> m_sugestii;
    DebounceTimer m_timer{300};
    // Suggestions and loans have a counter each, so a newer lookup of titles does not count as a
    // newer load of loans.
    RequestGeneration m_sugLoads;
    RequestGeneration m_loanLoads;
    QLabel *m_nume;
    QPushButton *m_alege;
    QLineEdit *m_inventar;
    QPushButton *m_cauta;
    QPushButton *m_imprumuta;
    QPushButton *m_returneaza;
    QListWidget *m_sugList;
    QWidget *m_loansBox;
    QLabel *m_loansEmpty;
    BiblioImprumutList *m_loans;
};

// "Împrumuturi".
class BiblioTabImprumuturi : public QWidget {
    Q_OBJECT
public:
    explicit BiblioTabImprumuturi(AppContext &ctx, MessageBar *message, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    QString filtru() const { return m_filtru; }
    void setFiltru(const QString &value);
    BiblioImprumutList *loans() const { return m_loans; }

private:
    QCoro::Task<> _reload();
    void buildChips();
    AppContext &m_ctx;
    MessageBar *m_message;
    QString m_filtru = QStringLiteral("active");
    bool m_loading = false;
    QWidget *m_chips;
    QLineEdit *m_search;
    QStackedWidget *m_body;
    BiblioImprumutList *m_loans;
    DebounceTimer m_timer{350};
    RequestGeneration m_loads;
};

// "Seturi".
class BiblioTabSeturi : public QWidget {
    Q_OBJECT
public:
    explicit BiblioTabSeturi(AppContext &ctx, MessageBar *message, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    int setCount() const { return int(m_seturi.size()); }
    void imprumuta(int row);
    void edit(int row);
    void remove(int row);
    void add();

private:
    QCoro::Task<> _reload();
    // The optional lets one editor be opened with a set or without one.
    QCoro::Task<> _editorSet(std::optional<json::object> set);
    QCoro::Task<> _imprumutaSet(json::object set);
    QCoro::Task<> _sterge(json::object set);
    // Hides QWidget::show(), which is not virtual: inside this class show() means this method,
    // while a call through a QWidget pointer still reaches Qt's own.
    void show();
    AppContext &m_ctx;
    MessageBar *m_message;
    QList<json::object> m_seturi;
    bool m_loading = false;
    QStackedWidget *m_body;
    QVBoxLayout *m_list;
    RequestGeneration m_loads;
};

// "Rezervări".
class BiblioTabRezervari : public QWidget {
    Q_OBJECT
public:
    explicit BiblioTabRezervari(AppContext &ctx, MessageBar *message, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    int count() const { return int(m_rezervari.size()); }
    void setToate(bool toate);
    void onoreaza(int row);
    void anuleaza(int row);
    void add();
    BiblioCardList *view() const { return m_view; }

private:
    QCoro::Task<> _reload();
    QCoro::Task<> _onoreaza(json::object r);
    QCoro::Task<> _anuleaza(json::object r);
    QCoro::Task<> _adauga();
    void buildChips();
    // Hides QWidget::show() here too, so showing the widget itself from inside the class needs the
    // qualified name.
    void show();
    AppContext &m_ctx;
    MessageBar *m_message;
    QList<json::object> m_rezervari;
    bool m_loading = false;
    bool m_toate = false;
    QWidget *m_chips;
    QStackedWidget *m_body;
    BiblioCardList *m_view;
    RequestGeneration m_loads;
};

class BiblioCirculatieScreen : public QWidget {
    Q_OBJECT
public:
    explicit BiblioCirculatieScreen(AppContext &ctx, QWidget *parent = nullptr);
    void showTab(int index);
    // Null until a tab is made. Do not keep the pointer, since the widget goes away when another
    // tab is shown.
    QWidget *currentTab() const { return m_tab; }
    QTabBar *tabs() const { return m_tabs; }

private:
    AppContext &m_ctx;
    MessageBar *m_message;
    QTabBar *m_tabs;
    QVBoxLayout *m_host;
    QWidget *m_tab = nullptr;
};
