#pragma once
// One absence reason for many staff at once, in three steps: the staff
// (searched by name; the selection is kept in the order it was made, also
// for rows the search hides), the time (one period or separate days) and
// the reason with an optional document number and remark. One request,
// `motivari_bulk`; on success the page closes handing back true, on a
// failure it stays on the last step with every choice kept. Leaving it
// with something chosen or typed asks first.
#include <boost/json.hpp>

#include "ui/unsaved_changes.h"

#include <QDate>
#include <QWidget>
#include <QCoroTask>

#include <optional>

class AppContext;
class MessageBar;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStackedWidget;
class QStandardItemModel;
class FlowLayout;

class WizardCompletareScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    WizardCompletareScreen(AppContext &ctx, qint64 idAnScolar, boost::json::array cadre, QWidget *parent = nullptr);

    int pas() const { return m_pas; }
    bool _potContinua() const;
    const QStringList &selectate() const { return m_selectate; }
    QString mod() const { return m_mod; }
    QString tip() const { return m_tip; }
    QList<QDate> zile() const { return m_zile; }
    int vizibile() const;
    void comuta(const QString &cnp); // ticks or unticks a staff member
    void toate();                    // "Toate" / "Deselectează"
    void alegeMod(const QString &mod);
    void adaugaZi(const QDate &zi);
    void stergeZi(const QDate &zi);
    void alegePerioada();
    void alegeTip(const QString &tip);
    void inainte();
    void inapoi();
    QCoro::Task<void> _salveaza();
    QString sumar() const;
    bool hasUnsavedChanges() const override;

private:
    AppContext &m_ctx;
    qint64 m_an;
    QList<boost::json::object> m_cadre;
    int m_pas = 0;
    bool m_saving = false;
    bool m_saved = false;
    QStringList m_selectate;
    QString m_mod = QStringLiteral("perioada");
    std::optional<QDate> m_start;
    std::optional<QDate> m_stop;
    QList<QDate> m_zile;
    QString m_tip = QStringLiteral("invoire");

    QList<QLabel *> m_discuri;
    QList<QLabel *> m_etichete;
    QStackedWidget *m_pasi;
    QLineEdit *m_cautare;
    QPushButton *m_toate;
    QLabel *m_numar;
    QStandardItemModel *m_model;
    QSortFilterProxyModel *m_proxy;
    QListView *m_lista;
    QPushButton *m_segPerioada;
    QPushButton *m_segZile;
    QWidget *m_panouPerioada;
    QWidget *m_panouZile;
    QPushButton *m_perioadaBtn;
    QLabel *m_nrZile;
    QWidget *m_chipsBox;
    FlowLayout *m_chipsZile;
    QWidget *m_tipBox;
    FlowLayout *m_chipsTip;
    QLineEdit *m_nrDoc;
    QPlainTextEdit *m_obs;
    QLabel *m_sumar;
    QPushButton *m_inapoi;
    QPushButton *m_continua;
    QPushButton *m_completeaza;
    MessageBar *m_bar;

    void refresh();
    void refreshZile();
    void refreshTip();
};
