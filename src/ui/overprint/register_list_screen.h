#pragma once
// The frame the registers of overprint documents share (baccalaureate
// diplomas, professional certificates, competence certificates): the title
// bar with the family's actions and the reload (F5), the message bar, the
// list of the selected school year loaded through one request counter (the
// newest list wins; a refused list is reported, not shown as an empty
// register; a session that vanished from the server is dropped and the list
// asked again without it), the search text, the session filter, and the
// body's four states: loading, error, empty, and the cards of the rows the
// family's filters let through. While the screen is busy the title-bar
// actions and the card buttons wait.
//
// A family screen states its names and texts (Family), its list request,
// its top rows and its cards, and keeps its own flows; the flows two
// families share (the question before an import, the placed fields of a
// record, deletion, the print screen) are here as well.
#include "core/debounce_timer.h"
#include "core/json/json_read.h"
#include "core/net/latest_request.h"

#include <QColor>
#include <QCoroTask>
#include <QMargins>
#include <QPixmap>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ApiService;
class AppContext;
class MessageBar;
class QBoxLayout;
class QComboBox;
class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QToolButton;
class QVBoxLayout;
struct PickedFile;

class RegisterListScreen : public QWidget {
    Q_OBJECT
public:
    // The look of a card's buttons.
    enum class CardButtons {
        Labelled,        // the label under the icon
        LabelledOnDiscs, // the same, a little larger, the filled actions on a disc of their colour
        Round,           // icon only, round
    };

    // What a family states of the frame. Object names are the prefix and a
    // fixed part: Bar, Reincarca, Header, Sesiune, Cauta, Sesiuni, Eroare, Gol, Lista,
    // Carduri, Card, CardTitlu, CardSubtitlu, CnpOk, CnpRau, InainteImport,
    // ImportAlege<n>, CampuriElev, Grup, Camp_<column>.
    struct Family {
        QString screenName;
        QString prefix;
        QString title;
        QString reloadIcon;
        QString rowsKey;       // the list answer's array of records
        QString countNoun;     // the header's "• n diplome"; "" for no header
        QString countSingular; // "• 1 diplomă"
        QString emptyText;
        bool emptyWraps = false;
        // Cards of this height built as they scroll into view; 0: every card at once in a scrolling column.
        int rowHeight = 0;
        QString listCss; // the style sheet of the scrolled list
        CardButtons buttons = CardButtons::Labelled;
        // Title-bar and card buttons carry their tooltip, fields their caption, as accessible name.
        bool accessibleNames = false;
        // Long registers filter after this pause in typing (Enter filters at once); 0: on every key.
        int searchPauseMs = 0;
    };

    // --- state, for the screens' tests ---
    bool loading() const { return m_loading; }
    bool busy() const { return m_busy; }
    std::optional<QString> error() const { return m_error; }
    const QList<json::object> &rows() const { return m_rows; }
    const QStringList &sessions() const { return m_sessions; }
    std::optional<QString> sessionFilter() const { return m_sessionFilter; }
    MessageBar *bar() const { return m_bar; }
    // The indices of the rows the family's filters let through, in order.
    virtual QList<int> _filtrate() const = 0;

    QCoro::Task<void> _load();
    void setSessionFilter(const std::optional<QString> &s);

    static bool _cnpValid(const QString &cnp);
    // The record's id as a whole number (0 when it is none).
    static qint64 idIntreg(const json::object &row);
    static QString numeComplet(const json::object &row);

protected:
    RegisterListScreen(AppContext &ctx, Family family, QWidget *parent);

    // --- building, in the order the screen shows them ---
    struct BarAction {
        const char *name, *icon, *tip;
        std::function<void()> run;
    };
    // The title bar with these actions and the reload, then the message bar.
    void addTitleBar(const QList<BarAction> &actions);
    // The screen's column, for the family's top rows.
    QVBoxLayout *frame() const { return m_root; }
    // The column of the top rows inside `top`.
    static QVBoxLayout *topColumn(QWidget *top, int bottomMargin);
    // A caption over the field of the session new records get, added to `row`.
    QLineEdit *sessionField(QBoxLayout *row, const QString &caption, const QString &name, int width);
    // The family's main button (white icon, "success" role).
    static QPushButton *mainButton(const QString &icon, const QString &text, const QString &name);
    // The search box; `icon` "" for none.
    QLineEdit *searchBox(const QString &placeholder, const QString &icon);
    // The session filter behind `lead`; with a placeholder the combo shows
    // it while no session is chosen, else "Toate sesiunile".
    QWidget *sessionsBox(QWidget *lead, int minWidth, const QMargins &margins, const QString &placeholder,
                         std::function<void(const std::optional<QString> &)> choose);
    // The frame of a register by person (diplomas, professional
    // certificates) under its title bar: the header (school year and count)
    // with the session field and `main`, the search (name or CNP), the
    // session filter behind a calendar and the family's chips, a divider and
    // the body; the header follows the school year.
    void addPersonFrame(QPushButton *main, const QString &sessionHint, const QString &searchIcon, const QList<QWidget *> &chips);
    static QPushButton *chip(const QString &text, const QString &name, const QString &css);
    void addBody();

    // --- the family's parts ---
    virtual QCoro::Task<json::object> listRequest(ApiService &api, qint64 an, const std::optional<QString> &session) = 0;
    // The list answer of the filter asked (rows() holds its records).
    virtual void listLoaded(const json::object &) {}
    // The family's part of refresh(): its header, buttons and chips.
    virtual void refreshTop() {}
    // The card of rows()[row] (or of the family's own record at that index).
    virtual QWidget *card(int row) = 0;

    // --- shared pieces ---
    ApiService &api() const;
    qint64 idAn() const;
    const QString &searchText() const { return m_search; }
    // The session new records get, as typed (trimmed).
    QString sessionToWrite() const;
    void refresh();
    void refreshList();
    void setBusy(bool on);
    const json::object *rowAt(int row) const { return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr; }

    // One button of a card.
    struct CardAction {
        const char *label, *icon, *name, *tip;
        QColor color;
        bool filled;
        std::function<void()> run;
    };
    // A card frame of this name for the record at `row`; the card's row is `l`.
    static QFrame *cardFrame(int row, const QString &name, const QString &css, const QMargins &margins, QHBoxLayout *&l);
    void addCardActions(QHBoxLayout *l, const QList<CardAction> &actions);
    // A card of one person: the icon, the name in bold over the CNP's mark
    // (valid or not) and the family's second line, then the buttons.
    struct PersonCard {
        QString css;
        QMargins margins;
        QPixmap icon;
        QString subtitle;
        // A long second line is cut on narrow windows rather than widening the page; the tooltip keeps it whole.
        bool cutSubtitle = false;
    };
    QWidget *personCard(int row, const PersonCard &p, const QList<CardAction> &actions);

    // The question before an import: 0 "Renunță", 1 the common data, 2 on;
    // none when closed.
    std::optional<int> askBeforeImport(int width, const QString &text, const QString &commonData);
    // The picked file's bytes; none (with the message) when it cannot be read.
    std::optional<QByteArray> readPicked(const PickedFile &f);

    // The placed fields of a record (its printed positions), all or only the
    // gaps: none left is a notice; else the family's dialog and the update.
    struct PlacedFields {
        std::function<QCoro::Task<json::array>(ApiService &, qint64 id)> get;
        std::function<QCoro::Task<void>(ApiService &, json::object record)> update;
        QString gapsTitle, gapsNone; // the notice when no gap is left
        QString allTitle, allNone;   // the notice when no field is placed
        // Groups in the order the server lists them, else the fixed order first.
        bool serverOrder = false;
        // The dialog with `who` on top, its title and buttons; `fill` adds the groups to the form.
        std::function<QDialog *(bool doarGoluri, const QColor &color, QWidget *who, const std::function<void(QVBoxLayout *form)> &fill)> dialog;
    };
    QCoro::Task<void> editPlacedFields(int row, bool doarGoluri, PlacedFields p);
    // Sends the edited fields: the refusal's text, none once saved (or when
    // the screen went away).
    QCoro::Task<std::optional<QString>> sendPlacedFields(ApiService *api, json::object record,
                                                         std::function<QCoro::Task<void>(ApiService &, json::object)> update);
    // Applies the saved common data to the records already made (`call`
    // names the session, or none for all) and reloads: the number of records
    // it changed; none when it was refused (the failure shown) or the screen closed.
    QCoro::Task<std::optional<qint64>> applyCommonData(std::function<QCoro::Task<qint64>(ApiService &)> call,
                                                       LatestRequest::Texts texts);
    // Asks (the question, the person and the CNP), deletes and reloads.
    QCoro::Task<void> removeRecord(int row, QString question, std::function<QCoro::Task<void>(ApiService &, qint64 id)> call);
    // The application context the screen was made with.
    AppContext &context() const { return m_ctx; }
    // The print screen of a record.
    static void pushPrint(const QString &route, const QString &key, const json::object &row, QVariantMap extra = {});

private:
    void addDivider();
    void buildVisibleCards();

    AppContext &m_ctx;
    const Family m_family;
    bool m_loading = true;
    bool m_busy = false;
    std::optional<QString> m_error;
    QList<json::object> m_rows;
    QStringList m_sessions;
    std::optional<QString> m_sessionFilter;
    QString m_search;
    std::unique_ptr<DebounceTimer> m_searchPause;
    QList<int> m_shown;
    RequestGeneration m_loads;

    QVBoxLayout *m_root = nullptr;
    MessageBar *m_bar = nullptr;
    QList<QToolButton *> m_barActions;
    QLabel *m_header = nullptr;
    QLineEdit *m_sessionField = nullptr;
    QWidget *m_sessionsBox = nullptr;
    QComboBox *m_sessionsCombo = nullptr;
    bool m_sessionsPlaceholder = false;
    QStackedWidget *m_body = nullptr;
    QLabel *m_errorLabel = nullptr;
    QListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    QVBoxLayout *m_cards = nullptr;
};
