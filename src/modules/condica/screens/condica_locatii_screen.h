#pragma once
// The register's GPS locations and its two GPS settings: a full screen
// ("/condica-locatii") or, `embedded`, the content of a tab of the
// catalogue administration. It only stores what the phone application
// checks; it measures no position. Settings typed and not saved are asked
// about before they go (leaving, a reload asked for) and kept across the
// reload that follows a location's save or deletion.
#include "core/net/latest_request.h"
#include "modules/condica/condica_locatii.h"
#include "ui/unsaved_changes.h"

#include <QPointer>
#include <QWidget>
#include <QCoroTask>

class AppContext;
class LocatieFormDialog;
class MessageBar;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class StatusView;

class CondicaLocatiiScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    CondicaLocatiiScreen(AppContext &ctx, bool embedded, QWidget *parent = nullptr);

    // Loads everything again (the refresh buttons, after a save or a delete);
    // `keepTyped`: settings typed and not saved stay as typed.
    void _incarca(bool keepTyped = true);
    void _salveazaSetari();
    void _sterge(const json::object &locatie);
    // Opens the location form; none for a new location.
    LocatieFormDialog *_deschideFormular(const std::optional<json::object> &existing);

    bool loading() const { return m_loading; }
    bool hasUnsavedChanges() const override;
    const Condica::Setari &setari() const { return m_setari; }
    bool gps() const { return m_gps; }
    qint64 razaDefault() const { return m_raza; }
    MessageBar *messageBar() const { return m_bar; }
    StatusView *statusView() const { return m_status; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> loadTask(bool keepTyped);
    QCoro::Task<void> saveSetariTask();
    QCoro::Task<void> deleteTask(json::object locatie);
    void build();
    void redrawCards();
    void placeFab();
    QWidget *cardSetari();
    QWidget *cardLocatie(const json::object &l);

    AppContext &m_ctx;
    bool m_embedded;
    RequestGeneration m_loads;
    bool m_loading = true;
    Condica::Setari m_setari;
    bool m_gps = true;
    qint64 m_raza = 300;

    MessageBar *m_bar;
    StatusView *m_status;
    QWidget *m_content;
    QVBoxLayout *m_list;
    QWidget *m_cards = nullptr;
    QLabel *m_gpsSubtitle = nullptr;
    QList<QToolButton *> m_refresh;
    QPushButton *m_fab = nullptr;
    QPointer<LocatieFormDialog> m_form;
};
