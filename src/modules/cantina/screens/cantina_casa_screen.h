#pragma once
// "Casă & încasări": the collections and the cash register book, one tab
// each. A tab is made anew each time it is shown, so its filter or period
// starts again and its data loads then; a reply for a tab that went is
// dropped with it.
#include "core/net/latest_request.h"

#include <boost/json.hpp>

#include <QCoroTask>
#include <QWidget>

class AppContext;
class CantinaCasaLista;
class CantinaCasaModel;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QVBoxLayout;

// The collections: filtered by channel ("Toate" sends none); a row opens
// its form, its delete button asks first; "Încasare" opens a new form.
class CantinaIncasariTab : public QWidget {
    Q_OBJECT
public:
    explicit CantinaIncasariTab(AppContext &ctx, QWidget *parent = nullptr);
    CantinaCasaModel *model() const { return m_model; }
    bool loading() const { return m_loading; }
    void setCanal(const QString &canal);

    QCoro::Task<> _load();
    void _form(std::optional<boost::json::object> record);
    void _sterge(const boost::json::object &record);
    void _msg(const QString &text);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<> sterge(qint64 id);
    void setLoading(bool on);
    AppContext &m_ctx;
    QString m_canal;
    bool m_loading = false;
    RequestGeneration m_loads;
    MessageBar *m_message;
    QComboBox *m_filtru;
    QProgressBar *m_progress;
    QLabel *m_empty;
    CantinaCasaModel *m_model;
    CantinaCasaLista *m_list;
    QPushButton *m_nou;
};

// The cash register book of the period typed in the two fields (loaded on
// the refresh button, not while typing), its summary and movements as the
// server computed them, and the cash paid out of the till.
class CantinaRegistruTab : public QWidget {
    Q_OBJECT
public:
    explicit CantinaRegistruTab(AppContext &ctx, QWidget *parent = nullptr);
    CantinaCasaModel *model() const { return m_model; }
    bool loading() const { return m_loading; }
    const boost::json::object &registru() const { return m_registru; }

    QCoro::Task<> _load();
    void _sumar();
    QCoro::Task<> _adaugaPlata();
    void _msg(const QString &text);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void setLoading(bool on);
    AppContext &m_ctx;
    boost::json::object m_registru;
    bool m_loading = false;
    RequestGeneration m_loads;
    MessageBar *m_message;
    QLineEdit *m_deLa;
    QLineEdit *m_panaLa;
    QProgressBar *m_progress;
    QList<QLabel *> m_sumar; // label and amount of each summary line
    QLabel *m_empty;
    CantinaCasaModel *m_model;
    CantinaCasaLista *m_list;
    QPushButton *m_plata;
};

class CantinaCasaScreen : public QWidget {
    Q_OBJECT
public:
    explicit CantinaCasaScreen(AppContext &ctx, QWidget *parent = nullptr);
    QTabBar *tabs() const { return m_tabs; }
    // The tab on screen.
    QWidget *tab() const { return m_tab; }

private:
    void arata(int index);
    AppContext &m_ctx;
    QTabBar *m_tabs;
    QVBoxLayout *m_holder;
    QWidget *m_tab = nullptr;
};
