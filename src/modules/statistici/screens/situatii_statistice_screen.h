#pragma once
// The year-end statistical situations: the four national forms as tabs, each
// chapter as a card with its sources and, for the twelve chapters the server
// computes, the computed table and its export to a workbook. Every chapter
// table loads under its own key once the screen has been drawn; a key holds
// its reply or its error, and a newer load of the key (a structure change,
// "Reîncarcă") drops the answers of the older ones.
#include "core/net/latest_request.h"
#include "modules/statistici/situatii_statistice.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QCoroTask>
#include <map>
#include <memory>
#include <optional>

class AppContext;
class MessageBar;
class QComboBox;
class QLabel;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;
class QWidget;

class SituatiiStatisticeScreen : public QWidget {
    Q_OBJECT
public:
    explicit SituatiiStatisticeScreen(AppContext &ctx, QWidget *parent = nullptr);
    ~SituatiiStatisticeScreen() override;

    // What a chapter's key holds.
    struct KeyState {
        RequestGeneration gen;
        std::optional<json::object> reply;
        std::optional<QString> error;
    };
    const KeyState *keyState(const QString &key) const;
    QStringList structuri() const { return m_structuri; }
    std::optional<QString> structura() const { return m_structura; }
    QTabBar *tabs() const { return m_tabs; }
    MessageBar *messageBar() const { return m_bar; }

    void _schimbaStructura(std::optional<QString> structura);
    void _exportChapter(const Statistici::Form &form, const Statistici::Cap &cap);
    // Starts the load of the key at once ("Reîncarcă").
    void reload(const QString &key);

protected:
    void showEvent(QShowEvent *e) override;

private:
    struct Body;
    QWidget *legenda();
    QWidget *tabFormular(int formIndex);
    QWidget *cardCapitol(int formIndex, int capIndex);
    void refreshYear();
    void requestAll();
    void refreshKey(const QString &key);
    void fillBody(Body &b);
    QCoro::Task<void> _loadStructuri();
    QCoro::Task<void> load(QString key);
    // The path written, or none (cancelled, nothing to write, or failed with a message).
    std::optional<QString> _exportExcel(const QString &name, const Statistici::ExportRows &rows);
    QCoro::Task<void> openExported(QString path);
    KeyState &state(const QString &key);

    AppContext &m_ctx;
    QLabel *m_year = nullptr;
    QWidget *m_structRow = nullptr;
    QComboBox *m_structCombo = nullptr;
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    MessageBar *m_bar = nullptr;
    QStringList m_structuri;
    std::optional<QString> m_structura;
    QSet<QString> m_requested;
    std::map<QString, std::unique_ptr<KeyState>> m_keys;
    // Which form and chapter each key draws.
    QHash<QString, QPair<int, int>> m_chapterOf;
    QList<std::shared_ptr<Body>> m_bodies;
    RequestGeneration m_structLoad;
    bool m_started = false;
};
